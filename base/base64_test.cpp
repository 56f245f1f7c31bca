#include "base/base64.h"

#include <gtest/gtest.h>

namespace base {
namespace {

struct DecodeCase {
  const char* text;
  std::vector<std::uint8_t> bytes;  // empty with ok=false means an error
  bool ok;
};

TEST(Base64Test, DecodesStrictlyAndRejectsMalformedText) {
  const DecodeCase cases[] = {
      {"AQID", {1, 2, 3}, true},
      {"AQ==", {1}, true},
      {"AR==", {}, false},
      {"Tw==", {0x4F}, true},
      {"T9==", {}, false},
      {"AQI=", {1, 2}, true},
      {"AQJ=", {}, false},
      {"AQID\n", {1, 2, 3}, true},
      {" A Q I D ", {1, 2, 3}, true},
      {"", {}, true},
      {"AQI", {}, false},
      {"A===", {}, false},
      {"AQ==AQID", {}, false},
      {"AQ-_", {}, false},
      {"AQ=D", {}, false},
  };
  for (const auto& c : cases) {
    const auto result = Base64Decode(c.text);
    if (c.ok) {
      ASSERT_TRUE(std::holds_alternative<std::vector<std::uint8_t>>(result)) << c.text;
      EXPECT_EQ(std::get<std::vector<std::uint8_t>>(result), c.bytes) << c.text;
    } else {
      ASSERT_TRUE(std::holds_alternative<Base64Error>(result)) << c.text;
      EXPECT_FALSE(std::get<Base64Error>(result).message.empty());
    }
  }
}

TEST(Base64Test, RoundTripsEveryLengthUpToSixteen) {
  std::vector<std::uint8_t> bytes;
  // The first pass tests the empty input, and a byte is added after each check, so every remainder
  // modulo 3, and with it each amount of padding, occurs.
  for (int n = 0; n <= 16; ++n) {
    const auto text = Base64Encode(bytes);
    const auto back = Base64Decode(text);
    ASSERT_TRUE(std::holds_alternative<std::vector<std::uint8_t>>(back));
    EXPECT_EQ(std::get<std::vector<std::uint8_t>>(back), bytes);
    // The cast wraps values past 255: n = 2 gives 274, stored as 18.
    bytes.push_back(static_cast<std::uint8_t>(n * 37 + 200));
  }
  EXPECT_EQ(Base64Encode(std::string_view("hello")), "aGVsbG8=");
}

}  // namespace
}  // namespace base
