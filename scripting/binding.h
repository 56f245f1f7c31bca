#pragma once
// Table-driven registration of C++ classes and static libraries, in the
// spirit of luaL_Reg: a subsystem's binder fills one ClassDef per class and
// hands it to State::Register.
//
//   void BindUtil(scripting::State& state) {
//     state.Register({.module = "Tessel", .name = "Util",
//                     .statics = {{"Uid", [](scripting::CallContext& c) {
//                                   c.PushString(Uid(c.String(1))); }}},
//                     .staticProperties = {{"DataPath", GetDataPath, nullptr}}});
//   }
//
// Rules every bound function relies on:
// - It may throw anything. The layer catches it and raises the Lua error only
//   after the function's locals are destroyed; bound code never calls
//   lua_error, luaL_error or luaL_check* itself.
// - Readers (CallContext::String, ::Object, ...) throw ArgumentError,
//   NullArgumentError or IndexError with clear messages; let them escape.
// - Results are the values pushed, in order.
// - A method's receiver is Self<T>(); argument 1 is the first one after it.
// - Calling back into Lua from a bound function uses LuaRef::Call or
//   State::CallFunction (protected calls); never a raw lua_call.
//
// Engine objects (components, scene objects) and boxed values cross through
// scripting/values.h: RegisterEngineType<T>(state, "Tessel.X") after the
// class, then PushEngineObject / PushValue / ReadValue.
//
// Every class and library gets "__tostring" (its full name, "Tessel.Util");
// component classes get "__eq" (same object). Registering a full name twice,
// or a member twice within one class, throws std::logic_error. A class names
// its base by full name; members are looked up along the chain and a derived
// object is accepted where the base is expected (base at offset 0: single
// inheritance).
#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "scripting/stack.h"

namespace scripting {

class State;

class CallContext : public Stack {
 public:
  CallContext(detail::Core& core, lua_State* L, int base, int top, const void* entry)
      : Stack(core, L, base), top_(top), entry_(entry) {}

  int Count() const override { return top_ - base_; }
  // The receiver of a method, checked against the method's class.
  void* SelfPointer() const;
  template <class T>
  T* Self() const {
    return static_cast<T*>(SelfPointer());
  }
  // "Tessel.Util.Uid": for messages.
  const std::string& FunctionName() const;
  int ResultCount() const;
  std::string Describe(int i) const override;
  // The state the call runs in (for the looper, routines and loader).
  State& state() const;

 private:
  int top_;
  const void* entry_;
};

using NativeFunction = std::function<void(CallContext&)>;

struct FunctionDef {
  std::string name;
  NativeFunction fn;
};

// get pushes the value; set reads it as argument 1. No setter: read-only (an
// assignment raises a script error).
struct PropertyDef {
  std::string name;
  NativeFunction get;
  NativeFunction set = {};
};

// A read-only value of a class table (numbers and texts).
struct ConstantDef {
  std::string name;
  std::variant<double, std::string> value;
};

struct ClassDef {
  std::string module = {};  // "Tessel", "Tessel.Sub", or "" for the global module
  std::string name = {};
  std::string base = {};                           // full name of the base class, or ""
  std::vector<FunctionDef> methods = {};           // called as obj:Name(...)
  std::vector<PropertyDef> properties = {};        // obj.Name
  std::vector<FunctionDef> statics = {};           // Class.Name(...), "New" among them
  std::vector<PropertyDef> staticProperties = {};  // Class.Name
  std::vector<ConstantDef> constants = {};         // Class.Name, read-only
  bool component = false;                          // adds "__eq"
};

// A subsystem's registration function. app/ and tests hand lists of these to
// the Lua host (static self-registration would be dropped by the linker).
using Binder = void (*)(State&);

}  // namespace scripting
