#pragma once
// Registration of GlobalMethod in module "Tessel". The class is registered
// once, from the script rows that each subsystem lists in its own file; a
// member name listed twice makes the registration throw std::logic_error.

#include <vector>

#include "scripting/binding.h"

namespace scripting {

// Per-subsystem row lists (bind_global_method_<subsystem>.cpp).
std::vector<FunctionDef> GlobalMethodCfopRows();
std::vector<FunctionDef> GlobalMethodScrambleRows();

// Registers "Tessel.GlobalMethod" with every row list; a Binder.
void BindGlobalMethod(State& state);

}  // namespace scripting
