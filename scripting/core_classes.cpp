// The classes every state has: arrays and lists, the script looper's
// registry, routine support, and the package-mode searcher of `require`.
#include <array>

#include "scripting/internal.h"
#include "scripting/routine.h"

namespace scripting::detail {
namespace {

// Works only for sequence classes, where SelfPointer returns the Box and not an engine object.
Box& SequenceSelf(CallContext& c) { return *static_cast<Box*>(c.SelfPointer()); }

// ToTable: a plain 1-based table of the elements.
void SequenceToTable(CallContext& c) {
  Box& box = SequenceSelf(c);
  lua_State* L = c.raw();
  lua_getfenv(L, 1);
  if (box.cls->kind != ClassKind::kByteArray) {
    lua_createtable(L, static_cast<int>(box.length), 0);
    // The environment table already counts from 1, so slots are copied unchanged. The script gets
    // a separate table, and storing into it leaves the sequence as it was.
    for (int k = 1; k <= box.length; ++k) {
      lua_rawgeti(L, -2, k);
      lua_rawseti(L, -2, k);
    }
  } else {
    // All bytes are in one Lua string, which is spread out here: byte 0 goes to slot 1.
    lua_rawgeti(L, -1, 1);
    size_t size = 0;
    const auto* bytes = reinterpret_cast<const unsigned char*>(lua_tolstring(L, -1, &size));
    lua_createtable(L, static_cast<int>(size), 0);
    for (size_t k = 0; k < size; ++k) {
      lua_pushnumber(L, bytes[k]);
      lua_rawseti(L, -2, static_cast<int>(k + 1));
    }
  }
  lua_replace(L, 2);
  lua_settop(L, 2);
}

void SequenceLength(CallContext& c) { c.PushNumber(static_cast<double>(SequenceSelf(c).length)); }

void RegisterSequence(State& state, const char* name, ClassKind kind, const char* lengthName,
                      std::vector<FunctionDef> statics) {
  state.Register({.module = "Tessel",
                  .name = name,
                  .methods = {{"ToTable", SequenceToTable}},
                  .properties = {{lengthName, SequenceLength, nullptr}},
                  .statics = std::move(statics)});
  ClassInfo& cls = *state.core().classes.at(std::string("Tessel.") + name);
  // Register gave the class the kind kObject, as it has no base. The metamethods read the kind at
  // each call, so setting it now is enough, but it must happen before the first instance is used.
  cls.kind = kind;
  lua_State* L = state.raw();
  lua_rawgeti(L, LUA_REGISTRYINDEX, cls.instanceMeta);
  lua_pushcfunction(L, [](lua_State* S) -> int {
    lua_pushnumber(S, static_cast<lua_Number>(static_cast<Box*>(lua_touserdata(S, 1))->length));
    return 1;
  });
  lua_setfield(L, -2, "__len");
  lua_pop(L, 1);
}

// The position is the kind stored in LoopHandler: Frame 0, LateFrame 1, FixedStep 2. Reordering
// the names changes those numbers.
constexpr std::array<const char*, 3> kLoopEvents = {"Frame", "LateFrame", "FixedStep"};

void LooperAdd(CallContext& c) {
  c.ExpectCount(2, 2);
  const std::string event = c.String(1);
  int kind = -1;
  for (size_t k = 0; k < kLoopEvents.size(); ++k)
    if (event == kLoopEvents[k]) kind = static_cast<int>(k);
  if (kind < 0)
    throw ArgumentError(c.Describe(1) + ": unknown event '" + event +
                        "' (Frame, LateFrame or FixedStep)");
  Core& core = c.core();
  const uint64_t id = core.nextLoopId++;
  core.loopHandlers.emplace(id, LoopHandler{kind, c.Function(2)});
  c.PushNumber(static_cast<double>(id));
}

// Returns whether the id was still registered, so removing a handler twice gives true and then
// false.
void LooperRemove(CallContext& c) {
  const auto id = static_cast<uint64_t>(c.Integer(1));
  c.PushBool(c.core().loopHandlers.erase(id) > 0);
}

void RoutineStart(CallContext& c) {
  Core& core = c.core();
  LuaRef function = c.Function(1);
  if (!core.routines.start) throw ScriptError(c.FunctionName() + ": no routine owner");
  lua_State* L = c.raw();
  lua_State* co = lua_newthread(L);
  // The reference keeps the new coroutine from being collected once it is popped from the stack.
  LuaRef thread = core.MakeRef(-1);
  lua_pop(L, 1);
  lua_pushvalue(L, 1);
  // Moves the copy of the function onto the coroutine's own stack, where a first resume expects
  // it.
  lua_xmove(L, co, 1);
  lua_createtable(L, c.Count() - 1, 1);
  for (int k = 2; k <= c.Count(); ++k) {
    lua_pushvalue(L, k);
    lua_rawseti(L, -2, k - 1);
  }
  // The count is stored because nil arguments leave holes that the length operator cannot be
  // trusted with. Start(f, 7, nil) gives slot 1 = 7, an empty slot 2 and n = 2.
  lua_pushnumber(L, c.Count() - 1);
  lua_setfield(L, -2, "n");
  LuaRef args = core.MakeRef(-1);
  lua_pop(L, 1);
  auto coroutine = std::make_shared<Coroutine>(std::move(thread), std::move(args));
  const uint64_t id = core.routines.start(coroutine);
  c.PushNumber(static_cast<double>(id));
}

void RoutineStop(CallContext& c) {
  Core& core = c.core();
  const auto id = static_cast<uint64_t>(c.Integer(1));
  // Without a routine owner this does nothing, whereas Start raises an error.
  if (core.routines.stop) core.routines.stop(id);
}

// The waits yield (kind, parameter) to the driver; C style, since they yield.
int YieldWait(lua_State* L, const char* kind, int nargs) {
  lua_pushstring(L, kind);
  lua_insert(L, 1);
  return lua_yield(L, nargs + 1);
}
int WaitSeconds(lua_State* L) {
  if (lua_type(L, 1) != LUA_TNUMBER)
    return luaL_error(L, "%sTessel.Routine.WaitSeconds: number expected",
                      kArgumentErrorPrefix.data());
  lua_settop(L, 1);
  return YieldWait(L, "seconds", 1);
}
int NextFrame(lua_State* L) {
  lua_settop(L, 0);
  return YieldWait(L, "frame", 0);
}
int EndOfFrame(lua_State* L) {
  lua_settop(L, 0);
  return YieldWait(L, "endofframe", 0);
}
int Await(lua_State* L) {
  if (lua_isnoneornil(L, 1))
    return luaL_error(L, "%sTessel.Routine.Await: operation is nil",
                      kNullArgumentErrorPrefix.data());
  lua_settop(L, 1);
  return YieldWait(L, "await", 1);
}

void RegisterRoutines(State& state) {
  state.Register({.module = "Tessel",
                  .name = "Routine",
                  .statics = {{"Start", RoutineStart}, {"Stop", RoutineStop}}});
  lua_State* L = state.raw();
  const ClassInfo& cls = state.core().RequireClass("Tessel.Routine");
  lua_rawgeti(L, LUA_REGISTRYINDEX, cls.statics);
  const std::pair<const char*, lua_CFunction> waits[] = {{"WaitSeconds", WaitSeconds},
                                                         {"NextFrame", NextFrame},
                                                         {"EndOfFrame", EndOfFrame},
                                                         {"Await", Await}};
  for (const auto& [name, fn] : waits) {
    lua_pushcfunction(L, fn);
    lua_setfield(L, -2, name);
  }
  lua_pop(L, 1);
}

// require's searcher in package mode: "Logic.Network" reads "Logic/Network".
void Searcher(CallContext& c) {
  std::string name = c.String(1);
  for (char& ch : name)
    if (ch == '.') ch = '/';
  FileLoader* loader = ProcessLoader();
  auto bytes = loader ? loader->ReadFile(name) : std::nullopt;
  if (!bytes) {
    c.PushString("\n\tno script '" + name + "' in the script packages");
    return;
  }
  lua_State* L = c.raw();
  const std::string chunk = "@" + name;
  if (luaL_loadbuffer(L, reinterpret_cast<const char*>(bytes->data()), bytes->size(),
                      chunk.c_str()) != 0) {
    std::string message = lua_tostring(L, -1);
    lua_pop(L, 1);
    throw ScriptError("error loading module '" + name + "': " + message);
  }
}

}  // namespace

void RegisterCoreClasses(State& state) {
  RegisterSequence(
      state, "ByteArray", ClassKind::kByteArray, "Length",
      {{"New", [](CallContext& c) {
          const std::string_view bytes = c.BytesView(1);
          c.PushByteArray({reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()});
        }}});
  RegisterSequence(state, "IntArray", ClassKind::kIntArray, "Length",
                   {{"New", [](CallContext& c) { c.PushIntArray(c.IntArray(1)); }}});
  RegisterSequence(state, "List", ClassKind::kList, "Count", {});
  state.Register({.module = "Tessel",
                  .name = "Looper",
                  .statics = {{"Add", LooperAdd}, {"Remove", LooperRemove}}});
  RegisterRoutines(state);
  RegisterValueClasses(state);
}

// Replaces package.loaders with two searchers, preload and Searcher, so the standard searches for
// Lua files and C libraries no longer run. The package library must be open by then, or a LuaError
// is thrown.
void InstallSearcher(Core& core) {
  lua_State* L = core.L;
  TopGuard guard(L);
  // Raw access only: this runs outside any protected call.
  lua_pushliteral(L, "package");
  lua_rawget(L, LUA_GLOBALSINDEX);
  if (!lua_istable(L, -1)) throw LuaError("the package library is missing", "");
  lua_pushliteral(L, "loaders");
  lua_rawget(L, -2);
  if (!lua_istable(L, -1)) throw LuaError("package.loaders is missing", "");
  lua_pushliteral(L, "loaders");
  lua_createtable(L, 2, 0);
  lua_rawgeti(L, -3, 1);  // the preload searcher
  lua_rawseti(L, -2, 1);
  core.PushFunction(Searcher, "package.searcher", nullptr);
  lua_rawseti(L, -2, 2);
  // The stack holds package, the old loaders, the key and the new table, so -4 is package.
  lua_rawset(L, -4);
}

}  // namespace scripting::detail
