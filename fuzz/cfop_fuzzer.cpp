// The CFOP solver's facelet entry points: a cube they call solved must be
// solved by their moves in the independent simulator.
#include <cstdint>
#include <stdexcept>
#include <string>

#include "cfop/facelets.h"
#include "fuzz/cube_input.h"
#include "testing/cube_simulator.h"

namespace {

// The colours the solver reads: a byte that is not a face letter repeats
// the one before it.
std::string AsFaceLetters(std::string_view facelets) {
  std::string letters;
  char previous = '?';
  for (char c : facelets.substr(0, 54)) {
    if (std::string_view("URFDLB").find(c) != std::string_view::npos) previous = c;
    letters.push_back(previous);
  }
  return letters;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::FuzzInput input(data, size);
  const std::string facelets = fuzz::FaceletsFrom(input);
  try {
    const Brevik::FaceletSolution whole = Brevik::SolveFacelets(facelets);
    const std::string letters = AsFaceLetters(facelets);
    if (whole.IsSolved && !testkit::Solves(letters, whole.Solution))
      fuzz::Fail("a CFOP solution does not solve", letters + " " + whole.Solution);
    const Brevik::FaceletStepSolution steps = Brevik::SolveFaceletsByStep(facelets);
    const std::string all = steps.Cross + " " + steps.F2L + " " + steps.OLL + " " + steps.PLL;
    if (steps.IsSolved && !testkit::Solves(letters, all))
      fuzz::Fail("CFOP steps do not solve", letters + " " + all);
  } catch (const std::invalid_argument&) {
    if (facelets.size() >= 54) fuzz::Fail("a full facelet string was refused", facelets);
  }
  return 0;
}
