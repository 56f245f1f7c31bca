#pragma once
// The engine's boxed values and objects on the Lua side.
//
//   nil, bool          <-> nil, boolean
//   int, double        <-> number (back as double: exact to 2^53)
//   string             <-> string
//   bytes              --> Tessel.ByteArray object (back as bytes)
//   list               --> Tessel.List object (back as a list)
//   object             <-> userdata of its registered class (weak)
//   boxed              <-> Tessel.Boxed userdata holding the same pointer
//   table, function    --> ScriptValue: a boxed reference (pushed back as itself)
#include <concepts>
#include <span>
#include <string>
#include <string_view>

#include "engine/object.h"
#include "engine/routine.h"
#include "engine/value.h"
#include "scripting/state.h"

namespace engine {
class Component;
}

namespace scripting {

// A script table or function held from C++.
class ScriptValue final : public engine::Boxed {
 public:
  ScriptValue(LuaRef ref, bool isFunction) : ref_(std::move(ref)), function_(isFunction) {}
  const LuaRef& ref() const { return ref_; }
  std::string ToString() const override { return function_ ? "function" : "table"; }

 private:
  LuaRef ref_;
  bool function_;
};

void PushValue(Stack& stack, const engine::Value& value);
engine::Value ReadValue(const Stack& stack, int i);
// Calls a function with boxed arguments; its results as boxed values.
engine::Value::List CallWithValues(const LuaRef& function, std::span<const engine::Value> args);

// Makes engine objects of class T (and classes derived from it, unless they
// are registered themselves) cross as the script class `className`. Register
// base classes first: the latest matching registration wins.
void AddEngineType(State& state, std::string className, void* (*cast)(engine::Object*));
template <std::derived_from<engine::Object> T>
void RegisterEngineType(State& state, std::string className) {
  AddEngineType(state, std::move(className),
                [](engine::Object* object) -> void* { return dynamic_cast<T*>(object); });
}
// Makes boxed values of kind T cross as the script class `className`
// (owned by the userdata) instead of as plain Tessel.Boxed.
void AddBoxedType(State& state, std::string className, bool (*matches)(const engine::Boxed*));
template <std::derived_from<engine::Boxed> T>
void RegisterBoxedType(State& state, std::string className) {
  AddBoxedType(state, std::move(className),
               [](const engine::Boxed* boxed) { return dynamic_cast<const T*>(boxed) != nullptr; });
}
// Pushes a boxed value as its registered class, else as Tessel.Boxed; the
// userdata shares ownership. One value always yields the same userdata.
void PushBoxed(Stack& stack, engine::Value::BoxedRef boxed);
// The boxed value of a userdata argument, or null when it holds none.
engine::Value::BoxedRef BoxedAt(const Stack& stack, int i);

// Pushes a live engine object as its registered class (nil when absent or
// of no registered class). One object always yields the same userdata.
void PushEngineObject(Stack& stack, engine::Object* object);
// The engine object of a userdata argument, or nullptr when it is none.
engine::Object* EngineObjectAt(const Stack& stack, int i);
// The full name of the registered class whose class table is value i
// ("Tessel.Button" for Tessel.Button itself), or empty for any other value.
std::string ClassOfClassTable(const Stack& stack, int i);
// Whether a live `object` crosses as the script class `className` or one
// derived from it.
bool CrossesAs(const Stack& stack, const engine::Object* object, std::string_view className);

// Drives script routines as routines of `owner`: they end with it.
State::RoutineDriver RoutineDriverFor(engine::Component& owner);

}  // namespace scripting
