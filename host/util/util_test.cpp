#include "host/util/util.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <concepts>
#include <fstream>
#include <functional>
#include <limits>
#include <map>
#include <stdexcept>

#include "testing/host_runtime.h"

namespace host {
namespace {

constexpr char kInvalid[] = "<invalid>";
constexpr char kRange[] = "<out of range>";
constexpr char kNone[] = "<none>";
constexpr char kKey16[] = "0123456789abcdef";

template <std::integral T>
std::string Show(T value) {
  return std::to_string(value);
}
std::string Show(float value) {
  char text[32];
  return std::string(text, std::to_chars(text, text + sizeof text, value).ptr);
}
std::string Show(const std::string& value) { return value; }
std::string Show(const std::optional<std::string>& value) { return value ? *value : kNone; }

struct UtilCase {
  const char* call;
  std::function<std::string()> run;
  std::string expected;
};

class UtilTable : public testing::TestWithParam<UtilCase> {};

TEST_P(UtilTable, GivesResultOrError) {
  std::string got;
  try {
    got = GetParam().run();
  } catch (const std::out_of_range&) {
    got = kRange;
  } catch (const std::invalid_argument&) {
    got = kInvalid;
  }
  EXPECT_EQ(got, GetParam().expected) << GetParam().call;
}

const double kNaN = std::numeric_limits<double>::quiet_NaN();

#define CASE(expr, expected)                   \
  UtilCase {                                   \
#expr, [] { return Show(expr); }, expected \
  }

INSTANTIATE_TEST_SUITE_P(
    Conversions, UtilTable,
    testing::Values(CASE(Util::Int(2.5), "2"), CASE(Util::Int(-2.5), "-2"),
                    CASE(Util::Int(3.5), "4"), CASE(Util::Int(2.4999), "2"),
                    CASE(Util::Int(-0.7), "-1"), CASE(Util::Int(2147483647.4), "2147483647"),
                    CASE(Util::Int(2147483647.5), kRange),
                    CASE(Util::Int(-2147483648.5), "-2147483648"), CASE(Util::Int(kNaN), kInvalid),
                    CASE(Util::Int(std::numeric_limits<double>::infinity()), kRange),
                    CASE(Util::Int(std::int64_t{1} << 31), kRange), CASE(Util::Int("42"), "42"),
                    CASE(Util::Int("-7"), "-7"), CASE(Util::Int("+7"), "7"),
                    CASE(Util::Int("4.2"), kInvalid), CASE(Util::Int(""), kInvalid),
                    CASE(Util::Int("-"), kInvalid), CASE(Util::Int(" 4"), kInvalid),
                    CASE(Util::Int("4 "), kInvalid), CASE(Util::Int("+-4"), kInvalid),
                    CASE(Util::Int("0x10"), kInvalid), CASE(Util::Int("2147483648"), kRange),
                    CASE(Util::Long(-3.5), "-4"), CASE(Util::Long(9223372036854775808.0), kRange),
                    CASE(Util::Long(-9223372036854775808.0), "-9223372036854775808"),
                    CASE(Util::Long("9223372036854775807"), "9223372036854775807"),
                    CASE(Util::Long("9223372036854775808"), kRange),
                    CASE(Util::Long(kNaN), kInvalid), CASE(Util::Float(0.375), "0.38"),
                    CASE(Util::Float(-0.375), "-0.38"),
                    CASE(Util::Float(0.125000005), "0.12"),  // float32 first: exactly 0.125
                    CASE(Util::Float(1.005), "1"),           // the float lies below 1.005
                    CASE(Util::Float(2.0), "2"), CASE(Util::Float("0.375"), "0.38"),
                    CASE(Util::Float("abc"), kInvalid), CASE(Util::Float("nan"), kInvalid),
                    CASE(Util::Float(1e300), kRange)));

INSTANTIATE_TEST_SUITE_P(
    Texts, UtilTable,
    testing::Values(
        CASE(Util::Uid("a_b_c"), "c"), CASE(Util::Uid("abc_"), ""), CASE(Util::Uid("abc"), "abc"),
        CASE(Util::AesEncrypt("hello", kKey16), "Z0x+8454yr2c7JwSWCOmOQ=="),
        CASE(Util::AesEncrypt("", kKey16), kNone),
        CASE(Util::AesEncrypt(std::nullopt, kKey16), kNone),
        CASE(Util::AesDecrypt("Z0x+8454yr2c7JwSWCOmOQ==", kKey16), "hello"),
        CASE(Util::AesDecrypt("", kKey16), kNone),
        CASE(Util::AesEncrypt("hello", "0123456789abcde"), kInvalid),
        CASE(Util::AesDecrypt("Z0x+8454yr2c7JwSWCOmOQ==", "0123456789abcde"), kInvalid),
        CASE(Util::AesDecrypt("not base64!", kKey16), kInvalid),
        CASE(Util::AesDecrypt("Z0x+8454yr2c7JwSWCOmOQ==", "fedcba9876543210"), kInvalid),
        CASE(Util::AesDecrypt("Z0x+8454yr2c7Jw=", kKey16), kInvalid),  // not a whole block
        CASE(Util::md5("abc"), "900150983cd24fb0d6963f7d28e17f72"),
        CASE(Util::md5(""), "d41d8cd98f00b204e9800998ecf8427e")));

#undef CASE

TEST(UtilAes, RoundTripsWithEveryKeyLength) {
  constexpr char kText[] = "x\0y \xC3\xA9 sixteen+ bytes of text";
  const std::string text(kText, sizeof kText - 1);
  for (const std::string& key : {std::string(16, 'k'), std::string(24, 'k'), std::string(32, 'k'),
                                 std::string("\xC3\xA9") + std::string(14, 'k')}) {
    const auto cipher = Util::AesEncrypt(text, key);
    ASSERT_TRUE(cipher) << key.size();
    EXPECT_EQ(Util::AesDecrypt(*cipher, key), text) << key.size();
  }
  EXPECT_NE(Util::AesEncrypt(text, std::string(24, 'k')),
            Util::AesEncrypt(text, std::string(32, 'k')));
}

TEST(UtilMd5, FileAgreesWithTextAndReportsFailures) {
  testkit::HostRuntime host({.memoryFiles = true});
  const std::string dir = "/d";
  const std::string file = dir + "/abc.bin";
  host.memory().CreateDirectories(dir);
  host.memory().WriteFile(file, "abc");
  EXPECT_EQ(Util::md5file(file), Util::md5("abc"));
  EXPECT_EQ(Util::GetFileText(file), "abc");
  EXPECT_THROW(Util::GetFileText(file + ".missing"), std::runtime_error);
  EXPECT_THROW(Util::GetFileText(dir), std::runtime_error);

  const std::map<std::string, std::string> failures = {
      {dir + "/missing", "md5file() fail, error:No such file or directory"},
      {dir, "md5file() fail, error:Is a directory"}};
  for (const auto& [path, message] : failures) {
    try {
      Util::md5file(path);
      ADD_FAILURE() << path;
    } catch (const std::runtime_error& error) {
      EXPECT_EQ(error.what(), message);
    }
  }
}

TEST(UtilRandom, OneSeedGivesOneSequence) {
  base::RandomSource first(7), second(7);
  for (int i = 0; i < 100; ++i) {
    ASSERT_EQ(Util::Random(-1000, 1000, first), Util::Random(-1000, 1000, second));
    ASSERT_EQ(Util::Random(-1.0f, 1.0f, first), Util::Random(-1.0f, 1.0f, second));
  }
}

TEST(UtilRandom, IntegerDrawsAreUniformAndExcludeMax) {
  base::RandomSource source(12345);
  constexpr int kDraws = 30000;
  int counts[3] = {};
  for (int i = 0; i < kDraws; ++i) {
    const int value = Util::Random(0, 3, source);
    ASSERT_GE(value, 0);
    ASSERT_LT(value, 3);
    ++counts[value];
  }
  for (int count : counts) EXPECT_NEAR(count / double{kDraws}, 1.0 / 3, 0.02);
}

TEST(UtilRandom, DegenerateRangesGiveTheirEnd) {
  base::RandomSource source(1);
  EXPECT_EQ(Util::Random(5, 5, source), 5);
  EXPECT_EQ(Util::Random(5, 2, source), 5);
  EXPECT_EQ(Util::Random(1.0f, 1.0f, source), 1.0f);
  for (int i = 0; i < 1000; ++i) {
    const float value = Util::Random(2.0f, -3.0f, source);
    ASSERT_GE(value, -3.0f);
    ASSERT_LE(value, 2.0f);
  }
}

TEST(UtilTime, GetTimeIsWallClockMilliseconds) {
  const auto before = std::chrono::duration_cast<std::chrono::milliseconds>(
                          std::chrono::system_clock::now().time_since_epoch())
                          .count();
  const std::int64_t now = Util::GetTime();
  EXPECT_GE(now, before);
  EXPECT_LT(now - before, 60'000);
}

}  // namespace
}  // namespace host
