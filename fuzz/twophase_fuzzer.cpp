// The two-phase solver: an answer stays within its move limit and solves
// the cube in the independent simulator. Time runs on a clock that moves
// per reading, so a replay takes the same path.
#include <cstdint>
#include <string>

#include "fuzz/cube_input.h"
#include "testing/cube_simulator.h"
#include "twophase/search.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::FuzzInput input(data, size);
  const int maxDepth = static_cast<int>(input.Below(24));
  const std::string facelets = fuzz::FaceletsFrom(input);
  const fuzz::SteppingClock clock;
  const Tessel::MoveList answer =
      Tessel::Search::solution(facelets, maxDepth, 1, false, std::stop_token{}, clock);
  if (answer.empty()) return 0;
  const std::string moves(answer.begin(), answer.end());
  // The solver also reads the digits 0-5 as the faces U R F D L B.
  std::string letters = facelets;
  for (char& c : letters)
    if (c >= '0' && c <= '5') c = "URFDLB"[c - '0'];
  if (!testkit::Solves(letters, moves)) fuzz::Fail("a two-phase answer does not solve", moves);
  int turns = 0;
  for (std::size_t i = 0; i < moves.size(); ++i, ++turns)
    if (i + 1 < moves.size() && moves[i + 1] == moves[i]) ++i;  // a half turn
  if (turns > maxDepth) fuzz::Fail("a two-phase answer passes its limit", moves);
  return 0;
}
