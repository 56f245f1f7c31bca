#pragma once
// Strict standard Base64 (RFC 4648 alphabet, '=' padding required). ASCII
// white space is skipped; a bad length, misplaced padding, non-zero bits
// before the padding or any other character is rejected with a message saying
// which.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace base {

std::string Base64Encode(std::span<const std::uint8_t> bytes);
std::string Base64Encode(std::string_view bytes);

struct Base64Error {
  std::string message;
};

// The decoded bytes, or why the text is not Base64.
using Base64Result = std::variant<std::vector<std::uint8_t>, Base64Error>;
Base64Result Base64Decode(std::string_view text);

}  // namespace base
