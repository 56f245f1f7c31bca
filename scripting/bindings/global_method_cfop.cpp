#include <stdexcept>

#include "cfop/facelets.h"
#include "scripting/bindings/global_method.h"

namespace scripting {
namespace {

void Warn(const WarningSink& warn, std::string_view entry, const std::string& text) {
  if (warn) warn(std::string(entry) + ": " + text);
}

// Runs `solve`, turning a short facelet string into a warning plus the error.
template <typename Solve>
auto Guarded(std::string_view entry, const WarningSink& warn, Solve&& solve) {
  try {
    return solve();
  } catch (const std::invalid_argument& e) {
    Warn(warn, entry, e.what());
    throw;
  }
}

}  // namespace

std::string GlobalMethod::GetCFOPSlover(std::string_view formular, const WarningSink& warn) {
  constexpr std::string_view kEntry = "GetCFOPSlover";
  const Brevik::FaceletSolution result =
      Guarded(kEntry, warn, [&] { return Brevik::SolveFacelets(formular); });
  if (result.IsSolved) return result.Solution;
  Warn(warn, kEntry, "cube not solved, ErrorCode " + std::to_string(result.ErrorCode));
  return {};
}

void GlobalMethod::GetCFOPSloverByStep(std::string_view formular, std::string& Cross,
                                       std::string& F2L, std::string& OLL, std::string& PLL,
                                       const WarningSink& warn) {
  constexpr std::string_view kEntry = "GetCFOPSloverByStep";
  Cross.clear();
  F2L.clear();
  OLL.clear();
  PLL.clear();
  Brevik::FaceletStepSolution result =
      Guarded(kEntry, warn, [&] { return Brevik::SolveFaceletsByStep(formular); });
  if (!result.IsSolved) {
    Warn(warn, kEntry, "cube not solved, ErrorCode " + std::to_string(result.ErrorCode));
    return;
  }
  Cross = std::move(result.Cross);
  F2L = std::move(result.F2L);
  OLL = std::move(result.OLL);
  PLL = std::move(result.PLL);
}

}  // namespace scripting
