// The scramble package's 3x3x3 solver: an answer solves the cube in the
// independent simulator (or, asked for the inverse, its inverse does).
#include <cstdint>
#include <optional>
#include <string>

#include "fuzz/cube_input.h"
#include "scramble/solvers/cube333/search.h"
#include "testing/cube_simulator.h"

namespace {

std::optional<std::string> Restriction(fuzz::FuzzInput& input) {
  static constexpr std::string_view kChoices = "URFDLBx";
  const unsigned pick = input.Below(static_cast<unsigned>(kChoices.size() + 1));
  if (pick == kChoices.size()) return std::nullopt;
  return std::string(1, kChoices[pick]);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using Skarn::Solvers::Cube333::Search;
  fuzz::FuzzInput input(data, size);
  const int maxDepth = static_cast<int>(input.Below(32));
  const bool inverse = input.Below(2) == 1;
  const std::optional<std::string> first = Restriction(input);
  const std::optional<std::string> last = Restriction(input);
  const std::string facelets = fuzz::FaceletsFrom(input);
  const fuzz::SteppingClock clock;
  Search search(clock);
  const std::string answer = search.Solution(facelets, maxDepth, 200, 0,
                                             inverse ? Search::INVERSE_SOLUTION : 0, first, last);
  if (answer.starts_with("Error")) return 0;
  // The solver reads the first 54 letters, and takes the centres' letters
  // for the faces' colours, as the simulator does.
  const std::string cube = facelets.substr(0, 54);
  const bool ok = testkit::Solves(cube, inverse ? testkit::InvertMoves(answer) : answer);
  if (!ok) fuzz::Fail("a 3x3x3 answer does not hold", cube + " " + answer);
  return 0;
}
