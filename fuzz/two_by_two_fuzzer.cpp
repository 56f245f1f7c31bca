// The 2x2x2 entry points: never a crash, and an answer of the facelet-order
// layout solves the corners in the independent simulator.
#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>

#include "fuzz/fuzz_input.h"
#include "scramble/entry_points.h"
#include "testing/corner_view.h"
#include "testing/cube_simulator.h"

namespace {

// The colours the entry points read: a byte that is not a face letter
// repeats the one before it, R at the start.
std::string AsFaceLetters(std::string_view text) {
  std::string letters;
  char previous = 'R';
  for (char c : text.substr(0, 24)) {
    if (std::string_view("URFDLB").find(c) != std::string_view::npos) previous = c;
    letters.push_back(previous);
  }
  return letters;
}

// The facelets after `moves` on a cube whose corners are `corners`.
std::string TurnCorners(std::string_view corners, std::string_view moves) {
  std::string facelets(testkit::kSolvedFacelets);
  for (int face = 0; face < 6; ++face)
    for (int k = 0; k < 4; ++k)
      facelets[9 * face + std::array{0, 2, 6, 8}[k]] = corners[4 * face + k];
  testkit::CubeSimulator cube(facelets);
  cube.Apply(moves);
  return cube.Facelets();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::FuzzInput input(data, size);
  std::string text;
  if (input.Below(2) == 0) {
    text = std::string(input.RestText().substr(0, 30));
  } else {
    text = testkit::CornerFacelets(fuzz::ScrambledFacelets(input, input.Below(30)));
  }
  try {
    for (auto solve : {Skarn::NewGetCubeSulotionBy222ByWhite, Skarn::GetCubeSulotionBy222ByYellow,
                       Skarn::NewGetCubeSulotionBy222ByYellow})
      (void)solve(text);
    const std::string answer = Skarn::GetCubeSulotionBy222ByWhite(text);
    if (answer == "NoSolution") return 0;
    const std::string letters = AsFaceLetters(text);
    if (!testkit::CornersSolved(TurnCorners(letters, answer == "Solved" ? "" : answer)))
      fuzz::Fail("a 2x2x2 answer does not solve", letters + " " + answer);
  } catch (const std::invalid_argument&) {
    if (text.size() >= 24) fuzz::Fail("a full 2x2x2 text was refused", text);
  }
  return 0;
}
