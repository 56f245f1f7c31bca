#pragma once
// Utilities shared by the host and the scripts: paths, conversions, time,
// text helpers, AES and MD5, scene lookups, clean-up and logging.
//
// Conversions and crypto report bad input by throwing std::invalid_argument
// (or std::out_of_range for numbers that do not fit); no message ever holds
// an AES key or text.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/random.h"

namespace host {

class Util {
 public:
  // Paths; each ends in "/".
  static const std::string& DataPath();
  static const std::string& AppContentPath();
  static std::string GetRelativePath();  // "file:///" + DataPath()
  static std::string GetFileText(const std::string& path);

  // Numbers round to the nearest integer, halves to even; texts must be
  // decimal integers ("-12", "+7"). NaN, out-of-range values and other texts
  // throw.
  static std::int32_t Int(double value);
  static std::int32_t Int(std::int64_t value);
  static std::int32_t Int(std::string_view text);
  static std::int64_t Long(double value);
  static std::int64_t Long(std::int64_t value) { return value; }
  static std::int64_t Long(std::string_view text);
  // To float32 first, then two decimal places, halves to even. Texts are
  // decimal numbers.
  static float Float(double value);
  static float Float(std::string_view text);

  // [min, max) for integers (min when max <= min); [min, max] for floats.
  static std::int32_t Random(std::int32_t min, std::int32_t max,
                             base::RandomSource& source = base::ProcessRandom());
  static float Random(float min, float max, base::RandomSource& source = base::ProcessRandom());

  // The part after the last "_", or the whole text.
  static std::string Uid(std::string_view text);
  // Whole milliseconds since 1970-01-01 00:00 UTC.
  static std::int64_t GetTime();

  // AES-ECB with PKCS#7 padding; the key's bytes must number 16, 24 or 32.
  // An absent or empty text gives none.
  static std::optional<std::string> AesEncrypt(std::optional<std::string_view> text,
                                               std::string_view key);
  static std::optional<std::string> AesDecrypt(std::optional<std::string_view> text,
                                               std::string_view key);
  // 32 lower-case hex digits.
  static std::string md5(std::string_view text);
  // Throws std::runtime_error("md5file() fail, error:" + cause).
  static std::string md5file(const std::string& path);

  static bool CheckEnvironment() { return true; }
  static int CheckRuntimeFile() { return 0; }
};

}  // namespace host
