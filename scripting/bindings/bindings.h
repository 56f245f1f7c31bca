#pragma once
// Every subsystem's script classes, one registration function (a Binder)
// each, and the one list of them that app/ hands the Lua host. A new
// subsystem adds its binder here and one row to AllBinders(); each binder
// lives in its own scripting/bindings/bind_*.cpp.

#include <span>
#include <vector>

#include "scripting/binding.h"

namespace scripting {

// Base, Manager, View (global); Tessel.LuaManager, LuaHelper, Util,
// AppConst, SceneObject, Transform.
void BindHost(State& state);
// After BindHost: Tessel.LuaComponent, LuaBehaviour, PanelManager, Button,
// SoundManager, AudioClip, Vector3, TimerManager and Preferences.
void BindHostServices(State& state);

// Tessel.GlobalMethod. The class is registered once, from the script rows
// that each subsystem lists in its own file; a member name listed twice
// makes the registration throw std::logic_error.
void BindGlobalMethod(State& state);
// Per-subsystem row lists of GlobalMethod (bind_global_method_<subsystem>.cpp).
std::vector<FunctionDef> GlobalMethodCfopRows();
std::vector<FunctionDef> GlobalMethodScrambleRows();
std::vector<FunctionDef> GlobalMethodPlatformRows();

// The device bridge: Tessel.BluetoothDecoder and Tessel.MixerDecoder (the
// state-packet codec) and Tessel.VeSDK (the SDK's calls and callbacks).
void BindDevice(State& state);

// The phone's stand-ins: Tessel.VirtualCube, Tessel.HashTable, Tessel.Camera.
void BindPlatform(State& state);

// The two-phase solver: Tessel.CubeSolutionInterface.
void BindTwophase(State& state);

// The UI widgets: RichText (global), Tessel.LinkImageText and its
// HrefClickEvent, Tessel.PointerEventData.
void BindWidgets(State& state);
// The lists, pager and pointer events: Tessel.UIWarpContent,
// UIWarpContentItem, ScrollPage, EventTriggerListener, ScrollView,
// RectNode and PointerEvent.
void BindWidgetLists(State& state);

// Every binder above, in registration order.
std::span<const Binder> AllBinders();

}  // namespace scripting
