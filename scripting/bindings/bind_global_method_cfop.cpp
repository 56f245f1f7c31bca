#include "scripting/bindings/bindings.h"
#include "scripting/bindings/global_method.h"
#include "scripting/state.h"

namespace scripting {
namespace {

WarningSink WarningsOf(CallContext& c) {
  return [&state = c.state()](std::string_view line) {
    state.Log(LogLevel::kWarning, std::string(line));
  };
}

// GetCFOPSlover(formular) -> solution
void GetCFOPSlover(CallContext& c) {
  c.ExpectCount(1, 1);
  c.PushString(GlobalMethod::GetCFOPSlover(c.String(1), WarningsOf(c)));
}

// GetCFOPSloverByStep(formular, nil, nil, nil, nil) -> cross, f2l, oll, pll;
// the four nils stand for the out values and are not read.
void GetCFOPSloverByStep(CallContext& c) {
  c.ExpectCount(5, 5);
  std::string cross, f2l, oll, pll;
  GlobalMethod::GetCFOPSloverByStep(c.String(1), cross, f2l, oll, pll, WarningsOf(c));
  for (const std::string* s : {&cross, &f2l, &oll, &pll}) c.PushString(*s);
}

}  // namespace

std::vector<FunctionDef> GlobalMethodCfopRows() {
  return {{"GetCFOPSlover", GetCFOPSlover}, {"GetCFOPSloverByStep", GetCFOPSloverByStep}};
}

}  // namespace scripting
