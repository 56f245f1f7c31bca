#include "scripting/bindings/bindings.h"
#include "scripting/bindings/global_method.h"
#include "scripting/state.h"

namespace scripting {
namespace {

using Scramble = std::string (*)();
using Solution = std::string (*)(std::optional<std::string_view>);

// Name() -> scramble
template <Scramble scramble>
void ScrambleRow(CallContext& c) {
  c.ExpectCount(0, 0);
  c.PushString(scramble());
}

// Name(formular) -> solution; nil reaches the member as no text.
template <Solution solution>
void SolutionRow(CallContext& c) {
  c.ExpectCount(1, 1);
  const std::optional<std::string> formular = c.OptString(1);
  c.PushString(solution(formular ? std::optional<std::string_view>(*formular) : std::nullopt));
}

}  // namespace

std::vector<FunctionDef> GlobalMethodScrambleRows() {
  return {
      {"GetWCAFormula3", ScrambleRow<GlobalMethod::GetWCAFormula3>},
      {"GetWCAFormula2", ScrambleRow<GlobalMethod::GetWCAFormula2>},
      {"GetCubeSulotionBy222ByWhite", SolutionRow<GlobalMethod::GetCubeSulotionBy222ByWhite>},
      {"NewGetCubeSulotionBy222ByWhite", SolutionRow<GlobalMethod::NewGetCubeSulotionBy222ByWhite>},
      {"GetCubeSulotionBy222ByYellow", SolutionRow<GlobalMethod::GetCubeSulotionBy222ByYellow>},
      {"NewGetCubeSulotionBy222ByYellow",
       SolutionRow<GlobalMethod::NewGetCubeSulotionBy222ByYellow>},
  };
}

}  // namespace scripting
