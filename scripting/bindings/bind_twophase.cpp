#include <string>

#include "scripting/bindings/bindings.h"
#include "scripting/state.h"
#include "twophase/cube_solution_interface.h"

namespace scripting {
namespace {

// The moves as a list object of one-character strings; nil gives the empty
// list, anything but one string argument an argument error.
void Solution(CallContext& c) {
  c.ExpectCount(1, 1);
  Tessel::MoveList moves;
  if (!c.IsNil(1)) {
    if (c.Kind(1) != ValueKind::kString) {
      throw ArgumentError(c.Describe(1) + ": a facelet string expected");
    }
    moves = Tessel::CubeSolutionInterface::Solution(c.String(1));
  }
  for (char move : moves) c.PushString(std::string(1, move));
  c.WrapList(static_cast<int>(moves.size()));
}

}  // namespace

void BindTwophase(State& state) {
  state.Register(
      {.module = "Tessel",
       .name = "CubeSolutionInterface",
       .statics = {
           {"New", [](CallContext& c) { c.PushEmptyInstance("Tessel.CubeSolutionInterface"); }},
           {"Solution", Solution}}});
}

}  // namespace scripting
