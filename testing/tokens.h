#pragma once
// The words of a move text, for tests that count or compare moves.

#include <string>
#include <vector>

namespace testkit {

// The text's words, split at any run of white space.
std::vector<std::string> Tokens(const std::string& text);

}  // namespace testkit
