#pragma once
// Private to the scripting core: the Lua headers and the per-state data.
#include <lua.hpp>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "scripting/state.h"

namespace engine {
class Boxed;
class Object;
}  // namespace engine

namespace scripting::detail {

enum class ClassKind { kObject, kByteArray, kIntArray, kList };

struct ClassInfo {
  std::string fullName;
  const ClassInfo* base = nullptr;
  ClassKind kind = ClassKind::kObject;
  bool component = false;
  int instanceMeta = LUA_NOREF;  // metatable of instances
  int classTable = LUA_NOREF;    // the table scripts see as the class
  int methods = LUA_NOREF;       // name -> function (inherited included)
  int getters = LUA_NOREF;
  int setters = LUA_NOREF;
  int statics = LUA_NOREF;  // name -> function or constant
  int staticGetters = LUA_NOREF;
  int staticSetters = LUA_NOREF;
  bool IsA(const ClassInfo* other) const {
    for (const ClassInfo* c = this; c; c = c->base)
      if (c == other) return true;
    return false;
  }
};

struct Core;

// One bound C++ function, reached from Lua through a trampoline closure.
struct FunctionEntry {
  Core* core = nullptr;
  NativeFunction fn;
  std::string fullName;
  const ClassInfo* self = nullptr;  // set for methods and instance properties
};

// The userdata of every object, array and list.
struct Box {
  const ClassInfo* cls = nullptr;
  std::unique_ptr<ObjectHandle> handle;  // objects only
  void* identity = nullptr;
  int64_t length = 0;  // arrays and lists: element count (elements in the environment table)
};

struct LoopHandler {
  int event;
  LuaRef function;
};

// How engine objects of one class cross (see values.h).
struct EngineType {
  std::string className;
  void* (*cast)(engine::Object* object);  // the class's pointer, or null
};

// How boxed values of one kind cross (see values.h).
struct BoxedType {
  std::string className;
  bool (*matches)(const engine::Boxed* boxed);
};

struct Core {
  lua_State* L = nullptr;
  State* owner = nullptr;
  Logger logger;
  std::unordered_map<std::string, std::unique_ptr<ClassInfo>> classes;
  std::vector<std::unique_ptr<FunctionEntry>> functions;
  int objectCache = LUA_NOREF;  // lightuserdata identity -> userdata (weak values)
  State::RoutineDriver routines;
  std::map<uint64_t, LoopHandler> loopHandlers;  // id order = registration order
  uint64_t nextLoopId = 1;
  std::vector<EngineType> engineTypes;
  std::vector<BoxedType> boxedTypes;
  // Calls in progress from C++ into Lua. A Close during a call (a script
  // closing its own state) makes the state absent at once and disposes of it
  // when the outermost call returns.
  int depth = 0;
  lua_State* closing = nullptr;
  std::function<bool()> interrupted;  // see State::SetInterruptCheck

  const ClassInfo* FindClass(std::string_view fullName) const;
  const ClassInfo& RequireClass(std::string_view fullName) const;  // throws logic_error
  // Pushes a trampoline closure for fn.
  void PushFunction(NativeFunction fn, std::string fullName, const ClassInfo* self);
  LuaRef MakeRef(int index);  // a reference to the value at index (not popped)
  std::weak_ptr<Core> weak;
};

// Marks one entry from C++ into Lua (see Core::depth). Holds the core alive.
class Entry {
 public:
  explicit Entry(std::shared_ptr<Core> core);
  ~Entry();
  Entry(const Entry&) = delete;
  Entry& operator=(const Entry&) = delete;
  lua_State* L() const { return L_; }

 private:
  std::shared_ptr<Core> core_;
  lua_State* L_;
};

// Restores the stack top when a C++ scope ends, whatever happened inside.
struct TopGuard {
  lua_State* L;
  int top;
  explicit TopGuard(lua_State* state) : L(state), top(lua_gettop(state)) {}
  ~TopGuard() { lua_settop(L, top); }
};

void PushCoroutineTraceback(lua_State* L, lua_State* co);

// Every metatable of ours maps this key's address to its ClassInfo.
extern const char kClassKey;

// The class of the userdata at idx, or nullptr when it is not one of ours.
const ClassInfo* ClassOfValue(lua_State* L, int idx);
Box* BoxAt(lua_State* L, int idx);  // nullptr when not ours
// Makes room for `slots` more values on L's stack; throws LuaError when it cannot.
void ReserveStack(lua_State* L, int slots);

// A protected call of the function below nargs arguments at the top; on
// failure pops everything it pushed and throws LuaError. Results stay.
void ProtectedCall(lua_State* L, int nargs, int nresults);
// Pushes the message and traceback of a failure, as the handler formats them.
std::string Traceback(lua_State* L, int level);

// Registration of the core's own classes (arrays, lists, looper, routines).
void RegisterCoreClasses(State& state);
void RegisterValueClasses(State& state);  // Tessel.Boxed
void OpenBundledModules(lua_State* L);
void InstallSearcher(Core& core);

}  // namespace scripting::detail
