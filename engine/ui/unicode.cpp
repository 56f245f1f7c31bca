#include "engine/ui/unicode.h"

#include <unicode/regex.h>
#include <unicode/unistr.h>
#include <unicode/utf16.h>
#include <unicode/utf8.h>

#include <charconv>
#include <cmath>

#include "engine/log.h"

namespace engine::ui {

std::u16string ToUtf16(std::string_view utf8) {
  std::u16string out;
  out.reserve(utf8.size());
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(utf8.data());
  const auto length = static_cast<std::int32_t>(utf8.size());
  std::int32_t i = 0;
  while (i < length) {
    UChar32 c;
    U8_NEXT(bytes, i, length, c);
    if (c < 0) c = 0xFFFD;
    if (c > 0xFFFF) {
      out.push_back(static_cast<char16_t>(U16_LEAD(c)));
      out.push_back(static_cast<char16_t>(U16_TRAIL(c)));
    } else {
      out.push_back(static_cast<char16_t>(c));
    }
  }
  return out;
}

std::string ToUtf8(std::u16string_view utf16) {
  std::string out;
  out.reserve(utf16.size());
  const auto length = static_cast<std::int32_t>(utf16.size());
  std::int32_t i = 0;
  while (i < length) {
    UChar32 c;
    U16_NEXT(utf16.data(), i, length, c);
    if (U_IS_SURROGATE(c)) c = 0xFFFD;
    char buffer[4];
    std::int32_t n = 0;
    U8_APPEND_UNSAFE(buffer, n, c);
    out.append(buffer, static_cast<std::size_t>(n));
  }
  return out;
}

namespace {

void ReportIcuError(Log* log, const std::string& what) {
  const std::string line = "regular expression failed: " + what;
  if (log != nullptr) {
    log->Error(line);
  } else {
    WriteToConsole(LogLevel::kError, line);
  }
}

}  // namespace

struct Regex::Compiled {
  std::unique_ptr<icu::RegexPattern> pattern;
};

Regex::Regex(std::u16string_view pattern, std::uint32_t flags)
    : compiled_(std::make_unique<Compiled>()) {
  UErrorCode status = U_ZERO_ERROR;
  UParseError parseError;
  const icu::UnicodeString source(false, pattern.data(), static_cast<std::int32_t>(pattern.size()));
  const std::uint32_t icuFlags = (flags & kDotAll) ? UREGEX_DOTALL : 0;
  compiled_->pattern.reset(icu::RegexPattern::compile(source, icuFlags, parseError, status));
  if (U_FAILURE(status)) {
    error_ = u_errorName(status);
    compiled_->pattern.reset();
  }
}

Regex::~Regex() = default;

bool Regex::Run(std::u16string_view text, std::int32_t from, bool anchored, RegexMatch& match,
                Log* log) const {
  if (!compiled_->pattern) {
    ReportIcuError(log, error_);
    return false;
  }
  const auto length = static_cast<std::int32_t>(text.size());
  if (from < 0 || from > length) return false;
  UErrorCode status = U_ZERO_ERROR;
  // A read-only alias: no copy of the text.
  const icu::UnicodeString subject(false, text.data(), length);
  std::unique_ptr<icu::RegexMatcher> matcher(compiled_->pattern->matcher(subject, status));
  if (U_FAILURE(status)) {
    ReportIcuError(log, u_errorName(status));
    return false;
  }
  bool found = false;
  if (anchored) {
    matcher->region(from, length, status);
    if (U_SUCCESS(status)) found = matcher->lookingAt(status);
  } else {
    found = matcher->find(from, status);
  }
  if (U_FAILURE(status)) {
    ReportIcuError(log, u_errorName(status));
    return false;
  }
  if (!found) return false;
  match.start = matcher->start(status);
  match.end = matcher->end(status);
  const std::int32_t groups = matcher->groupCount();
  match.groups.resize(static_cast<std::size_t>(groups));
  for (std::int32_t g = 1; g <= groups; ++g) {
    match.groups[static_cast<std::size_t>(g - 1)] = {matcher->start(g, status),
                                                     matcher->end(g, status)};
  }
  if (U_FAILURE(status)) {
    ReportIcuError(log, u_errorName(status));
    return false;
  }
  return true;
}

bool Regex::Find(std::u16string_view text, std::int32_t from, RegexMatch& match, Log* log) const {
  return Run(text, from, false, match, log);
}

bool Regex::MatchAt(std::u16string_view text, std::int32_t at, RegexMatch& match, Log* log) const {
  return Run(text, at, true, match, log);
}

std::vector<RegexMatch> Regex::FindAll(std::u16string_view text, Log* log) const {
  std::vector<RegexMatch> matches;
  RegexMatch match;
  std::int32_t from = 0;
  while (from <= static_cast<std::int32_t>(text.size()) && Find(text, from, match, log)) {
    matches.push_back(match);
    from = match.end > match.start ? match.end : match.end + 1;
  }
  return matches;
}

namespace {

// ASCII only: anything else is not a number here.
bool ToAscii(std::u16string_view text, std::string& out) {
  out.clear();
  for (const char16_t c : text) {
    if (c > 0x7F) return false;
    out.push_back(static_cast<char>(c));
  }
  return !out.empty();
}

}  // namespace

bool ParseDecimal(std::u16string_view text, double& value) {
  std::string ascii;
  if (!ToAscii(text, ascii)) return false;
  const char* begin = ascii.data();
  if (*begin == '+') ++begin;
  double parsed = 0;
  const auto [end, error] =
      std::from_chars(begin, ascii.data() + ascii.size(), parsed, std::chars_format::general);
  if (error != std::errc() || end != ascii.data() + ascii.size() || !std::isfinite(parsed)) {
    return false;
  }
  value = parsed;
  return true;
}

bool ParseInteger(std::u16string_view text, std::int64_t& value) {
  std::string ascii;
  if (!ToAscii(text, ascii)) return false;
  const char* begin = ascii.data();
  if (*begin == '+') ++begin;
  std::int64_t parsed = 0;
  const auto [end, error] = std::from_chars(begin, ascii.data() + ascii.size(), parsed);
  if (error != std::errc() || end != ascii.data() + ascii.size()) return false;
  value = parsed;
  return true;
}

}  // namespace engine::ui
