#pragma once
// The registration functions of each subsystem's script classes. The Lua
// host runs the list that app/ (or a test) hands it; each binder lives in
// its own scripting/bind_*.cpp.
#include "scripting/state.h"

namespace scripting {

// Base, Manager, View (global); Tessel.LuaManager, LuaHelper, Util,
// AppConst, SceneObject, Transform.
void BindHost(State& state);

}  // namespace scripting
