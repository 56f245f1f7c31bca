#pragma once
// The scramble package's entry points: random-state scrambles of the 3x3x3
// and 2x2x2, and shortest 2x2x2 solutions of a 24-letter sticker text.
//
// The sticker texts hold six blocks of four face letters (R U F L D B,
// case-sensitive); each function reads them in its own layout. Only bytes
// count: anything that is not a face letter, a byte of a multi-byte
// character included, repeats the previous letter's colour (R at the start).
// The answer uses U, R and F turns and keeps the corner placed at DBL fixed;
// it is "Solved" for a solved cube and "NoSolution" for stickers that no
// cube shows.

#include <optional>
#include <string>
#include <string_view>

namespace base {
class RandomSource;
}

namespace Skarn {

// At most 21 moves of U R F D L B with "2" and "'" suffixes.
std::string GetWCAFormula3(base::RandomSource& random);
// Exactly 11 moves of U R F; never a position within three moves of solved.
std::string GetWCAFormula2(base::RandomSource& random);
// Both draw from base::ProcessRandom().
std::string GetWCAFormula3();
std::string GetWCAFormula2();

// Each throws std::invalid_argument for no text or one of fewer than 24
// bytes; bytes after the 24th are ignored.
// Blocks U R F D L B as read (the facelet-string order).
std::string GetCubeSulotionBy222ByWhite(std::optional<std::string_view> formular);
// Blocks U (turned clockwise), F, L, D (turned counter-clockwise), B, R.
std::string NewGetCubeSulotionBy222ByWhite(std::optional<std::string_view> formular);
// Blocks D L F U R B, each turned half.
std::string GetCubeSulotionBy222ByYellow(std::optional<std::string_view> formular);
// Blocks D (turned clockwise), B, L (both turned half), U (turned
// counter-clockwise), F, R (both turned half).
std::string NewGetCubeSulotionBy222ByYellow(std::optional<std::string_view> formular);

}  // namespace Skarn
