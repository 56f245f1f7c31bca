#pragma once
// Strict UTF-8 (RFC 3629): no overlong forms, no surrogates, nothing past
// U+10FFFF, no truncated sequence.

#include <string_view>

namespace base {

bool IsUtf8(std::string_view text);

}  // namespace base
