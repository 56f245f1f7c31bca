#pragma once
// SHA-256 digests as lower-case hex.

#include <cstdint>
#include <span>
#include <string>

namespace base {

std::string Sha256Hex(std::span<const std::uint8_t> bytes);

}  // namespace base
