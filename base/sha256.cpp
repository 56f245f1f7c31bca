/*
 * Hashes bytes with OpenSSL's SHA256 and spells the digest as 64 lower-case hex digits; the text
 * overload views its characters as bytes and forwards.
 */
#include "base/sha256.h"

#include <openssl/sha.h>

namespace base {

std::string Sha256Hex(std::span<const std::uint8_t> bytes) {
  unsigned char digest[SHA256_DIGEST_LENGTH];
  SHA256(bytes.data(), bytes.size(), digest);
  static constexpr char kHex[] = "0123456789abcdef";
  std::string text;
  text.reserve(2 * sizeof digest);
  for (unsigned char byte : digest) {
    // High nibble first: 0xBA gives "ba".
    text += kHex[byte >> 4];
    text += kHex[byte & 15];
  }
  return text;
}

std::string Sha256Hex(std::string_view bytes) {
  return Sha256Hex({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()});
}

}  // namespace base
