#pragma once
// GlobalMethod, seen by scripts in module "Tessel": the static services that
// scripts call by name. Each subsystem defines its members in a source file of
// its own (global_method_<subsystem>.cpp) and lists their script rows in
// bind_global_method_<subsystem>.cpp; bind_global_method.cpp registers all the
// lists as one class. No Lua header here.

#include <functional>
#include <string>
#include <string_view>

namespace scripting {

// Receives one warning line.
using WarningSink = std::function<void(std::string_view)>;

class GlobalMethod {
 public:
  // ---- CFOP step solver ----
  // The whole solution of a 54-letter facelet string, or "" when the cube
  // does not end solved (one warning line then). Fewer than 54 characters:
  // a warning line and std::invalid_argument.
  static std::string GetCFOPSlover(std::string_view formular, const WarningSink& warn = {});
  // The cross, F2L, OLL and PLL moves, or four "" when the cube does not end
  // solved; warns and throws like GetCFOPSlover.
  static void GetCFOPSloverByStep(std::string_view formular, std::string& Cross, std::string& F2L,
                                  std::string& OLL, std::string& PLL, const WarningSink& warn = {});
};

}  // namespace scripting
