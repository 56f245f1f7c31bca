/*
 * Links the simulator's facelet strings to the solver's cube and judges solution texts and states
 * for the solver's tests. The state checks compare chosen facelets with the solved string, so
 * callers must pass all 54.
 */
#include "cfop/test_util.h"

#include "cfop/facelets.h"
#include "testing/cube_simulator.h"

namespace Brevik::testutil {
namespace {

bool Shows(std::string_view facelets, int index) {
  return facelets[index] == testkit::kSolvedFacelets[index];
}

}  // namespace

std::string CubeAfter(std::string_view moves) { return FaceletsToCube(testkit::ApplyMoves(moves)); }

// A probe has a single U among D's, and the map counts on the converter turning that U into the
// one 'y'; where it lands is the sticker fed by facelet k. Built once, on the first call.
const std::array<int, 54>& FaceletOfSticker() {
  static const std::array<int, 54> map = [] {
    std::array<int, 54> out{};
    for (int k = 0; k < 54; ++k) {
      std::string probe(54, 'D');
      probe[k] = 'U';
      out[FaceletsToCube(probe).find('y')] = k;
    }
    return out;
  }();
  return map;
}

bool WellFormed(std::string_view solution) {
  if (solution.empty()) return true;
  char previous = 0;
  std::size_t i = 0;
  while (true) {
    const char face = solution[i];
    if (std::string_view("URFDLB").find(face) == std::string_view::npos || face == previous) {
      return false;
    }
    previous = face;
    ++i;
    if (i < solution.size() && (solution[i] == '\'' || solution[i] == '2')) ++i;
    if (i == solution.size()) return true;
    // A blank must be followed by another token, which also keeps solution[i] in range at the top
    // of the loop.
    if (solution[i] != ' ' || i + 1 == solution.size()) return false;
    ++i;
  }
}

bool CrossHome(std::string_view f) {
  // D2, D4, D6, D8 and the bottom middle of F, R, B, L.
  for (int i : {28, 30, 32, 34, 25, 16, 52, 43}) {
    if (!Shows(f, i)) return false;
  }
  return true;
}

bool FirstTwoLayersHome(std::string_view f) {
  for (int i = 27; i < 36; ++i) {
    if (!Shows(f, i)) return false;
  }
  for (int face : {9, 18, 36, 45}) {
    for (int i = 3; i < 9; ++i) {
      if (!Shows(f, face + i)) return false;
    }
  }
  return true;
}

bool TopFaceDone(std::string_view f) {
  for (int i = 0; i < 9; ++i) {
    if (!Shows(f, i)) return false;
  }
  return true;
}

}  // namespace Brevik::testutil
