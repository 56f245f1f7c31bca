#pragma once
// Test support: a FullCube drawn as the 96 stickers of testkit's 4x4x4
// model, so solver answers can be checked on the independent model.

#include <string>
#include <string_view>

#include "scramble/solvers/cube444/full_cube.h"

namespace cube444_test {

// Position i of the edges shows piece e's colour edgeColor[e % 12][e / 12]
// on the first (clockwise, seen from outside) of the two 4x4x4 stickers on
// the 3x3x3 facelet EdgeMap[i], the other colour on that wing's second
// sticker; centres 4f..4f+3 lie clockwise from the top left of face f;
// corners go by the 3x3x3 corner facelets.
std::string Render(Skarn::Solvers::Cube444::FullCube cube);

// Move2str texts without their padding ("Uw2", "R").
std::string Trimmed(std::string_view name);

}  // namespace cube444_test
