#pragma once
// Script exposure of the two-phase solver: class CubeSolutionInterface of
// module "Tessel".

namespace scripting {

class State;

void BindTwophase(State& state);

}  // namespace scripting
