#pragma once
// UTF-8 <-> UTF-16 conversion and ICU regular expressions, compiled once.
// Layout and markup work in UTF-16 so that character indices count UTF-16
// units.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Log;
}

namespace engine::ui {

// Bad bytes become U+FFFD.
std::u16string ToUtf16(std::string_view utf8);
// Unpaired surrogates become U+FFFD.
std::string ToUtf8(std::u16string_view utf16);

// Pieces for patterns: ICU's own \s and \w differ from the classes the
// markup was written for, so patterns spell these out.
#define TESSEL_SPACE_CLASS u"\\t\\n\\x0B\\f\\r\\x85\\p{Z}"
#define TESSEL_WORD_CLASS u"\\p{L}\\p{Mn}\\p{Nd}\\p{Pc}"

struct RegexMatch {
  std::int32_t start = 0;  // UTF-16 index
  std::int32_t end = 0;    // one past the match
  // Group g (1-based) as [begin, end); {-1, -1} when it took no part.
  std::vector<std::pair<std::int32_t, std::int32_t>> groups;
  std::int32_t length() const { return end - start; }
  std::u16string_view Group(std::u16string_view text, int g) const {
    const auto& [b, e] = groups.at(static_cast<std::size_t>(g - 1));
    return b < 0 ? std::u16string_view()
                 : text.substr(static_cast<std::size_t>(b), static_cast<std::size_t>(e - b));
  }
};

// One compiled pattern, shared and read-only after construction.
class Regex {
 public:
  enum Flags : std::uint32_t { kNone = 0, kDotAll = 1 };
  // A pattern that does not compile matches nothing (and logs at each use).
  explicit Regex(std::u16string_view pattern, std::uint32_t flags = kNone);
  ~Regex();
  Regex(const Regex&) = delete;
  Regex& operator=(const Regex&) = delete;

  // The first match at or after `from`. An ICU error is no match and an
  // error line (to `log`, or the console without one).
  bool Find(std::u16string_view text, std::int32_t from, RegexMatch& match,
            Log* log = nullptr) const;
  // A match starting exactly at `at`.
  bool MatchAt(std::u16string_view text, std::int32_t at, RegexMatch& match,
               Log* log = nullptr) const;
  std::vector<RegexMatch> FindAll(std::u16string_view text, Log* log = nullptr) const;

 private:
  bool Run(std::u16string_view text, std::int32_t from, bool anchored, RegexMatch& match,
           Log* log) const;
  struct Compiled;
  std::unique_ptr<Compiled> compiled_;
  std::string error_;
};

// Reads a finite decimal number the way the markup writes it (digits,
// optional sign, point and exponent; no locale), or nullopt.
bool ParseDecimal(std::u16string_view text, double& value);
bool ParseInteger(std::u16string_view text, std::int64_t& value);

}  // namespace engine::ui
