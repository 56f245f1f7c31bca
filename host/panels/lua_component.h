#pragma once
// A script "class" (a table with a "New" function) living on a scene object:
// the instance that "New" makes gets the object's creation, start and
// per-frame steps as calls of its own "Awake", "Start" and "Update", each
// with (instance, object) and each looked up anew on every call, so an
// instance may gain or drop them at any time.

#include <string>

#include "engine/component.h"
#include "engine/scene_object.h"
#include "scripting/stack.h"
#include "scripting/state.h"

namespace host {

class LuaComponent : public engine::Component {
 public:
  // The instance table bound by Add; scripts may read and replace it.
  scripting::LuaRef table;

  // Calls tableClass.New(tableClass). Exactly one table result becomes the
  // instance of a new LuaComponent on `go`, whose "Awake" then runs (after
  // the add; the creation callback calls nothing). No "New", or "New"
  // giving no value or several, adds nothing and answers nullptr; a single
  // value that is no table throws ScriptError, nothing added. Errors of the
  // script functions are thrown as LuaError.
  static LuaComponent* Add(scripting::State& state, engine::SceneObject& go,
                           const scripting::LuaRef& tableClass);
  // The first LuaComponent on `go` whose instance's metatable is
  // `tableClass` (by identity); instances without a metatable, or that are
  // no table, are skipped.
  static LuaComponent* Get(scripting::State& state, engine::SceneObject& go,
                           const scripting::LuaRef& tableClass);

  std::string TypeName() const override { return "LuaComponent"; }

 protected:
  void Start() override;
  void Update() override;

 private:
  // Calls the instance's function `name` with (instance, object) when it has one.
  void CallOwn(const char* name);

  // function(instance, go, name): the call above, as one script function
  // (no raw stack work in the host).
  scripting::LuaRef caller_;
};

}  // namespace host
