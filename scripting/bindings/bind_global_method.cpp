#include <array>

#include "scripting/bindings/bindings.h"
#include "scripting/state.h"

namespace scripting {
namespace {

using RowList = std::vector<FunctionDef> (*)();

// One entry per subsystem; a new subsystem adds its list here.
constexpr std::array<RowList, 3> kRowLists = {GlobalMethodCfopRows, GlobalMethodScrambleRows,
                                              GlobalMethodPlatformRows};

}  // namespace

void BindGlobalMethod(State& state) {
  ClassDef classDef{.module = "Tessel", .name = "GlobalMethod"};
  // The class's own member: an instance carries nothing.
  classDef.statics.push_back(
      {"New", [](CallContext& c) { c.PushEmptyInstance("Tessel.GlobalMethod"); }});
  for (RowList rows : kRowLists) {
    for (FunctionDef& row : rows()) classDef.statics.push_back(std::move(row));
  }
  state.Register(classDef);
}

}  // namespace scripting
