// Strict Base64: text that decodes re-encodes to itself (white space
// aside), and any bytes survive an encode and decode.
#include <cstdint>
#include <string>
#include <variant>

#include "base/base64.h"
#include "fuzz/fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const base::Base64Result decoded = base::Base64Decode(text);
  if (const auto* bytes = std::get_if<std::vector<std::uint8_t>>(&decoded)) {
    std::string compact;
    for (char c : text)
      if (c != ' ' && c != '\t' && c != '\n' && c != '\r' && c != '\f' && c != '\v')
        compact.push_back(c);
    if (base::Base64Encode(*bytes) != compact) fuzz::Fail("decoded text does not re-encode", text);
  }
  const auto back = base::Base64Decode(base::Base64Encode(std::span(data, size)));
  const auto* bytes = std::get_if<std::vector<std::uint8_t>>(&back);
  if (!bytes || *bytes != std::vector<std::uint8_t>(data, data + size))
    fuzz::Fail("encoded bytes do not decode to themselves");
  return 0;
}
