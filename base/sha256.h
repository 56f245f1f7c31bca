#pragma once
// SHA-256 digests as lower-case hex.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace base {

std::string Sha256Hex(std::span<const std::uint8_t> bytes);
std::string Sha256Hex(std::string_view bytes);

}  // namespace base
