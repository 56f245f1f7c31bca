// Conversions, random draws, text and time helpers of Util.

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <system_error>

#include "host/util/util.h"

namespace host {
namespace {

// Nearest integer, halves to the even neighbour; independent of the
// floating-point rounding mode.
double RoundHalfEven(double value) {
  const double lower = std::floor(value);
  const double fraction = value - lower;
  if (fraction > 0.5) return lower + 1;
  if (fraction < 0.5) return lower;
  return std::fmod(lower, 2.0) == 0 ? lower : lower + 1;
}

// `value` rounded and checked to fit T; 2^63 is exactly representable, so the
// upper bound is exclusive for 64 bits.
template <typename T>
T RoundedTo(double value, const char* what) {
  if (std::isnan(value)) throw std::invalid_argument(std::string(what) + ": NaN is not a number");
  const double rounded = RoundHalfEven(value);
  constexpr double kLow = static_cast<double>(std::numeric_limits<T>::min());
  constexpr double kHighExclusive = -kLow;
  if (!(rounded >= kLow && rounded < kHighExclusive)) {
    throw std::out_of_range(std::string(what) + ": value out of range");
  }
  return static_cast<T>(rounded);
}

// A whole decimal integer text: optional sign, then digits, nothing else.
template <typename T>
T ParseDecimal(std::string_view text, const char* what) {
  std::string_view digits = text;
  const bool plus = !digits.empty() && digits.front() == '+';
  if (plus) digits.remove_prefix(1);
  // from_chars takes a leading '-' itself; "+-5" is not a number.
  if (digits.empty() || digits.front() == '+' || (plus && digits.front() == '-')) {
    throw std::invalid_argument(std::string(what) + ": not a decimal integer");
  }
  T result{};
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), result);
  if (error == std::errc::result_out_of_range) {
    throw std::out_of_range(std::string(what) + ": value out of range");
  }
  if (error != std::errc() || end != digits.data() + digits.size()) {
    throw std::invalid_argument(std::string(what) + ": not a decimal integer");
  }
  return result;
}

}  // namespace

std::int32_t Util::Int(double value) { return RoundedTo<std::int32_t>(value, "Int"); }

std::int32_t Util::Int(std::int64_t value) {
  if (value < std::numeric_limits<std::int32_t>::min() ||
      value > std::numeric_limits<std::int32_t>::max()) {
    throw std::out_of_range("Int: value out of range");
  }
  return static_cast<std::int32_t>(value);
}

std::int32_t Util::Int(std::string_view text) { return ParseDecimal<std::int32_t>(text, "Int"); }

std::int64_t Util::Long(double value) { return RoundedTo<std::int64_t>(value, "Long"); }

std::int64_t Util::Long(std::string_view text) { return ParseDecimal<std::int64_t>(text, "Long"); }

float Util::Float(double value) {
  if (std::isfinite(value) && std::fabs(value) > std::numeric_limits<float>::max()) {
    throw std::out_of_range("Float: value out of range");
  }
  const float single = static_cast<float>(value);
  if (!std::isfinite(single)) return single;
  // A float times 100 is exact in a double (24 + 7 significant bits).
  const double hundredths = RoundHalfEven(static_cast<double>(single) * 100.0);
  return static_cast<float>(hundredths / 100.0);
}

float Util::Float(std::string_view text) {
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) {
    throw std::invalid_argument("Float: not a decimal number");
  }
  return Float(value);
}

std::int32_t Util::Random(std::int32_t min, std::int32_t max, base::RandomSource& source) {
  if (max <= min) return min;
  const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
  return static_cast<std::int32_t>(min + static_cast<std::int64_t>(source.Next(span)));
}

float Util::Random(float min, float max, base::RandomSource& source) {
  const double draw = min + (static_cast<double>(max) - min) * source.NextDoubleClosed();
  const float low = std::fmin(min, max);
  const float high = std::fmax(min, max);
  return std::clamp(static_cast<float>(draw), low, high);
}

std::string Util::Uid(std::string_view text) {
  const auto last = text.rfind('_');
  return std::string(last == std::string_view::npos ? text : text.substr(last + 1));
}

std::int64_t Util::GetTime() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

}  // namespace host
