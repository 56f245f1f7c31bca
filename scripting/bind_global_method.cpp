#include "scripting/bind_global_method.h"

#include <array>

#include "scripting/state.h"

namespace scripting {
namespace {

using RowList = std::vector<FunctionSpec> (*)();

// One entry per subsystem; a new subsystem adds its list here.
constexpr std::array<RowList, 1> kRowLists = {GlobalMethodCfopRows};

}  // namespace

void BindGlobalMethod(State& state) {
  ClassSpec spec{.module = "Tessel", .name = "GlobalMethod"};
  for (RowList rows : kRowLists) {
    for (FunctionSpec& row : rows()) spec.statics.push_back(std::move(row));
  }
  state.Register(spec);
}

}  // namespace scripting
