#pragma once
// Helpers shared by the solver's tests. Facelet strings are checked with the
// independent simulator in testing/; the link between facelets and solver
// stickers is read off the public converter, not copied.

#include <array>
#include <string>
#include <string_view>

namespace Brevik::testutil {

// The solver's colour cube of the simulator state after `moves`.
std::string CubeAfter(std::string_view moves);
// Facelet index that feeds each solver sticker, probed through FaceletsToCube.
const std::array<int, 54>& FaceletOfSticker();
// Moves separated by single blanks, no blank at either end, every token a
// face letter with an optional "'" or "2", no two neighbours on one face.
bool WellFormed(std::string_view solution);
// Facelet checks by the simulator's layout (U R F D L B, nine each).
bool CrossHome(std::string_view facelets);           // D edges with their side stickers
bool FirstTwoLayersHome(std::string_view facelets);  // D face, lower two rows of the sides
bool TopFaceDone(std::string_view facelets);         // U face all U

}  // namespace Brevik::testutil
