#pragma once
// The twelve Megaminx faces. Faces 0..5 form the upper half (U and the ring
// around it), 6..11 the lower half; a face's text is its enumerator name.
// Kept apart from the puzzle so that the shared helpers can name faces.

#include <array>
#include <string_view>

namespace Skarn::Puzzles {

enum class MegaminxFace { U = 0, Bl, Br, R, F, L, D, Dr, Dbr, B, Dbl, Dl };

inline constexpr int kMegaminxFaceCount = 12;

inline constexpr std::array<std::string_view, kMegaminxFaceCount> kMegaminxFaceNames{
    "U", "Bl", "Br", "R", "F", "L", "D", "Dr", "Dbr", "B", "Dbl", "Dl"};

}  // namespace Skarn::Puzzles
