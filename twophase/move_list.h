#pragma once

#include <vector>

namespace Tessel {

// A solution, one character per quarter turn: "U" clockwise, "u"
// counter-clockwise, "UU" a half turn. Empty means no solution.
using MoveList = std::vector<char>;

}  // namespace Tessel
