#include "base/base64.h"

#include <openssl/evp.h>

namespace base {
namespace {

bool IsAsciiSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

bool IsAlphabet(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' ||
         c == '/';
}

Base64Error Fail(std::string why) { return Base64Error{"invalid Base64: " + std::move(why)}; }

int AlphabetValue(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  return c == '+' ? 62 : 63;
}

// The bits of the last character that fall past the final byte must be zero,
// or two different texts would decode to the same bytes.
bool PadBitsAreZero(std::string_view compact, std::size_t padding) {
  if (padding == 0) return true;
  const int unused_mask = padding == 2 ? 0x0F : 0x03;
  return (AlphabetValue(compact[compact.size() - padding - 1]) & unused_mask) == 0;
}

}  // namespace

std::string Base64Encode(std::span<const std::uint8_t> bytes) {
  // Four characters for each started group of three bytes: 5 bytes give 4 * (7 / 3) = 8. The NUL
  // that EVP_EncodeBlock adds lands on the string's own terminator.
  std::string out(4 * ((bytes.size() + 2) / 3), '\0');
  if (!bytes.empty()) {
    EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), bytes.data(),
                    static_cast<int>(bytes.size()));
  }
  return out;
}

std::string Base64Encode(std::string_view bytes) {
  return Base64Encode(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
}

Base64Result Base64Decode(std::string_view text) {
  std::string compact;
  compact.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (IsAsciiSpace(c)) continue;
    if (!IsAlphabet(c) && c != '=') {
      return Fail("unexpected character at offset " + std::to_string(i));
    }
    compact.push_back(c);
  }
  if (compact.size() % 4 != 0) return Fail("length is not a multiple of 4");
  const std::size_t firstPad = compact.find('=');
  std::size_t padding = 0;
  if (firstPad != std::string::npos) {
    padding = compact.size() - firstPad;
    if (padding > 2 || compact.find_first_not_of('=', firstPad) != std::string::npos) {
      return Fail("misplaced padding");
    }
    if (!PadBitsAreZero(compact, padding)) return Fail("non-zero bits before the padding");
  }
  std::vector<std::uint8_t> out(compact.size() / 4 * 3);
  if (!compact.empty()) {
    const int written =
        EVP_DecodeBlock(out.data(), reinterpret_cast<const unsigned char*>(compact.data()),
                        static_cast<int>(compact.size()));
    if (written < 0) return Fail("rejected by decoder");
  }
  out.resize(out.size() - padding);
  return out;
}

}  // namespace base
