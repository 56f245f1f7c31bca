#pragma once
// Scripts that ask for two-phase solutions through the game manager and
// keep the answers: Solve(facelets), Count(), Solution(i).

namespace testkit {

inline constexpr const char* kSolveScripts = R"(
  solutions = {}
  Game = { OnSolution = function(moves) solutions[#solutions + 1] = moves end }
  function Solve(facelets) Tessel.LuaHelper.GetGameManager():GetSolution(facelets) end
  function Count() return #solutions end
  function Solution(i) return solutions[i] end
)";

}  // namespace testkit
