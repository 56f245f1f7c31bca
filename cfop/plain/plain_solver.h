#pragma once
// A plain build of the CFOP solve, for same-answer tests and side-by-side
// benchmarks; SolveFacelets in cfop/facelets.h is the one to use.

#include <string>
#include <string_view>

#include "cfop/facelets.h"

namespace Brevik::Plain {

// As Brevik::FaceletsToCube, SolveFacelets and SolveFaceletsByStep.
std::string FaceletsToCube(std::string_view formular);
FaceletSolution SolveFacelets(std::string_view formular);
FaceletStepSolution SolveFaceletsByStep(std::string_view formular);

}  // namespace Brevik::Plain
