#include "base/sha256.h"

#include <gtest/gtest.h>

#include <vector>

namespace base {
namespace {

// Published test vectors; the 56-byte one needs a second block for its
// padding, where a hand-made digest goes wrong first.
TEST(Sha256Test, MatchesPublishedVectors) {
  const struct {
    std::string input;
    const char* hex;
  } cases[] = {
      {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
      {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
      {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
       "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
      {std::string(1000000, 'a'),
       "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Sha256Hex(c.input), c.hex) << c.input.substr(0, 16);
    const std::vector<std::uint8_t> bytes(c.input.begin(), c.input.end());
    EXPECT_EQ(Sha256Hex(bytes), c.hex) << c.input.substr(0, 16);
  }
}

}  // namespace
}  // namespace base
