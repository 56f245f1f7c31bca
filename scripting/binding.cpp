// Class registration, the trampoline through which Lua calls bound C++
// functions, and the metamethods of objects, arrays, lists and class tables.
//
// Functions here that Lua calls directly (the metamethods) are written in
// plain C style: they hold no C++ objects with destructors, because Lua's
// errors longjmp through them.
#include <cstring>
#include <set>

#include "scripting/internal.h"

namespace scripting {
namespace detail {

// Only the address counts: MarkClass uses it as a light userdata key, which no string key can
// equal. The extern is needed because a const at namespace scope is otherwise private to its
// source file.
extern const char kClassKey = 0;

namespace {

// Size in bytes of the buffer in Trampoline; a longer message is cut to this length.
constexpr size_t kMaxMessage = 2048;

// Runs the bound function; on failure copies the message into `message`
// and returns -1. All C++ objects live and die inside this function.
int InvokeEntry(lua_State* L, FunctionEntry* entry, char* message, size_t* length) noexcept {
  auto fail = [&](const char* text) {
    *length = std::min(std::strlen(text), kMaxMessage);
    // No closing zero is written. The length goes back separately, and lua_pushlstring takes
    // exactly that many bytes.
    std::memcpy(message, text, *length);
    return -1;
  };
  try {
    const int top = lua_gettop(L);
    // A method's receiver occupies slot 1, so its arguments start one slot later. For obj:Name(a,
    // b) top is 3 and base is 1, which gives Count() 2; a static call with two arguments has top 2
    // and base 0.
    CallContext context(*entry->core, L, entry->self ? 1 : 0, top, entry);
    entry->fn(context);
    // Whatever lies above the old top is a result, so a bound function has to remove its
    // temporaries. It must not shrink the stack below the old top either, as Trampoline reads a
    // negative count as failure.
    return lua_gettop(L) - top;
  } catch (const LuaError& e) {
    return fail(e.message().c_str());
  } catch (const std::exception& e) {
    return fail(e.what());
  } catch (...) {
    return fail("unknown C++ exception");
  }
}

// Upvalue 1 is the FunctionEntry that Core::PushFunction stored. InvokeEntry reports failure by
// return value, so the context and the caught exception are already destroyed when lua_error jumps
// out; the text survives in a plain array.
int Trampoline(lua_State* L) {
  auto* entry = static_cast<FunctionEntry*>(lua_touserdata(L, lua_upvalueindex(1)));
  char message[kMaxMessage];
  size_t length = 0;
  const int results = InvokeEntry(L, entry, message, &length);
  if (results < 0) {
    lua_pushlstring(L, message, length);
    return lua_error(L);  // no C++ object is alive in this frame
  }
  return results;
}

const ClassInfo* UpvalueClass(lua_State* L, int n) {
  return static_cast<const ClassInfo*>(lua_touserdata(L, lua_upvalueindex(n)));
}

// Tells whether number keys mean elements. On a plain object a number key goes through the member
// lookup like any other key.
bool IsSequence(const ClassInfo* cls) { return cls->kind != ClassKind::kObject; }

// Checks a 0-based index of a sequence; returns it, or raises an index error.
int SequenceIndex(lua_State* L, const Box* box, int keyIdx) {
  const lua_Number key = lua_tonumber(L, keyIdx);
  // Range first: casting a huge or NaN key to int is undefined.
  const bool inRange = key >= 0 && key < static_cast<lua_Number>(box->length);
  const int index = inRange ? static_cast<int>(key) : -1;
  if (!inRange || static_cast<lua_Number>(index) != key) {
    lua_pushfstring(L, "%s%s index %s out of range (length %d)", kIndexErrorPrefix.data(),
                    box->cls->fullName.c_str(), lua_tostring(L, keyIdx),
                    static_cast<int>(box->length));
    lua_error(L);
  }
  return index;
}

// Elements live in the userdata's environment table. A byte array keeps one Lua string in slot 1
// and indexes into its bytes; the other kinds keep element i in slot i + 1, so script index 0
// reads slot 1.
int SequenceGet(lua_State* L, Box* box) {
  const int index = SequenceIndex(L, box, 2);
  lua_getfenv(L, 1);
  if (box->cls->kind == ClassKind::kByteArray) {
    lua_rawgeti(L, -1, 1);
    const unsigned char* bytes = reinterpret_cast<const unsigned char*>(lua_tostring(L, -1));
    lua_pushnumber(L, bytes[index]);
  } else {
    lua_rawgeti(L, -1, index + 1);
  }
  return 1;
}

int SequenceSet(lua_State* L, Box* box) {
  const int index = SequenceIndex(L, box, 2);
  if (box->cls->kind == ClassKind::kByteArray)
    return luaL_error(L, "Tessel.ByteArray is read-only");
  if (box->cls->kind == ClassKind::kIntArray && lua_type(L, 3) != LUA_TNUMBER)
    return luaL_error(L, "%sTessel.IntArray element must be a number", kArgumentErrorPrefix.data());
  lua_getfenv(L, 1);
  lua_pushvalue(L, 3);
  lua_rawseti(L, -2, index + 1);
  return 0;
}

// Looks key (at 2) up in the upvalue tables: member tables hold values,
// getter tables functions to call with the receiver (instance side) or
// nothing (class side).
int IndexThrough(lua_State* L, int members, int getters, bool instance) {
  lua_pushvalue(L, 2);
  lua_rawget(L, lua_upvalueindex(members));
  // Members win over getters. The lookups are raw, so they run no metamethods.
  if (!lua_isnil(L, -1)) return 1;
  lua_pop(L, 1);
  lua_pushvalue(L, 2);
  lua_rawget(L, lua_upvalueindex(getters));
  // An unknown name reads as nil without an error, while assigning to one on an instance raises.
  if (lua_isnil(L, -1)) return 1;
  if (instance) lua_pushvalue(L, 1);
  lua_call(L, instance ? 1 : 0, 1);
  return 1;
}

// Upvalues: 1 methods, 2 getters, 3 class.
int InstanceIndex(lua_State* L) {
  Box* box = static_cast<Box*>(lua_touserdata(L, 1));
  // Only true number keys count as indexes: list["0"] is looked up as a member name.
  if (lua_type(L, 2) == LUA_TNUMBER && IsSequence(UpvalueClass(L, 3))) return SequenceGet(L, box);
  return IndexThrough(L, 1, 2, true);
}

// Upvalues: 1 setters, 2 methods, 3 getters, 4 class. `instance` false marks the class side.
int AssignThrough(lua_State* L, bool instance) {
  const int valueIdx = 3;
  // Setters come first, because a writable property is also in the getter table and would
  // otherwise be reported as read-only.
  lua_pushvalue(L, 2);
  lua_rawget(L, lua_upvalueindex(1));
  if (!lua_isnil(L, -1)) {
    if (instance) lua_pushvalue(L, 1);
    lua_pushvalue(L, valueIdx);
    lua_call(L, instance ? 2 : 1, 0);
    return 0;
  }
  lua_pop(L, 1);
  const char* owner = UpvalueClass(L, 4)->fullName.c_str();
  // Finds names that exist but have no setter. Assigning Count on a List misses the setters and
  // the methods, hits the getters in upvalue 3 and raises "Tessel.List.Count is read-only".
  for (int table = 2; table <= 3; ++table) {
    lua_pushvalue(L, 2);
    lua_rawget(L, lua_upvalueindex(table));
    if (!lua_isnil(L, -1)) return luaL_error(L, "%s.%s is read-only", owner, lua_tostring(L, 2));
    lua_pop(L, 1);
  }
  if (instance) return luaL_error(L, "%s has no member '%s'", owner, lua_tostring(L, 2));
  // Key and value are the top two slots again after the pops, as lua_rawset expects. A plain set
  // would call this same __newindex again. The new field then sits in the class table itself, so
  // later accesses to it bypass the metamethods.
  lua_rawset(L, 1);  // scripts may add their own fields to a class table
  return 0;
}

int InstanceNewIndex(lua_State* L) {
  Box* box = static_cast<Box*>(lua_touserdata(L, 1));
  if (lua_type(L, 2) == LUA_TNUMBER && IsSequence(UpvalueClass(L, 4))) return SequenceSet(L, box);
  return AssignThrough(L, true);
}

int ClassIndex(lua_State* L) { return IndexThrough(L, 1, 2, false); }
int ClassNewIndex(lua_State* L) { return AssignThrough(L, false); }

int ToString(lua_State* L) {
  lua_pushstring(L, UpvalueClass(L, 1)->fullName.c_str());
  return 1;
}

// Two boxes are equal when they share an identity and the object still exists. Once it is
// destroyed, separate boxes for it compare unequal. Lua does not call __eq for a userdata compared
// with itself.
int SameObject(lua_State* L) {
  Box* a = BoxAt(L, 1);
  Box* b = BoxAt(L, 2);
  lua_pushboolean(L, a && b && a->identity == b->identity && a->handle && a->handle->Get());
  return 1;
}

// Ends the Box by an explicit destructor call, because Lua owns the memory and frees it
// afterwards; a delete here would free it twice.
int Collect(lua_State* L) {
  static_cast<Box*>(lua_touserdata(L, 1))->~Box();
  return 0;
}

// ---- registration helpers (C++ side, outside any Lua call) ----

void CheckUnique(std::set<std::string>& names, const std::string& name, const std::string& owner) {
  if (name.empty()) throw std::logic_error(owner + ": empty member name");
  if (!names.insert(name).second)
    throw std::logic_error(owner + ": member registered twice: " + name);
}

// Returns a registry reference to a new table, filled with a copy of the inherited one if given.
// Copying keeps each member lookup to a single table, but entries added to the base later do not
// reach classes derived before.
int NewTableRef(lua_State* L, int inheritFrom) {
  lua_newtable(L);
  const int table = lua_gettop(L);
  if (inheritFrom != LUA_NOREF) {
    lua_rawgeti(L, LUA_REGISTRYINDEX, inheritFrom);
    const int base = lua_gettop(L);
    for (lua_pushnil(L); lua_next(L, base); lua_pop(L, 1)) {
      // With key and value on top, the first push copies the key and the second, now one slot
      // further, the value. lua_rawset consumes both copies, the loop's pop drops the value, and
      // the key stays for lua_next.
      lua_pushvalue(L, -2);
      lua_pushvalue(L, -2);
      lua_rawset(L, table);
    }
    lua_pop(L, 1);
  }
  return luaL_ref(L, LUA_REGISTRYINDEX);
}

// Stores a closure under the name, with a null self for statics. When a derived class copies the
// closure it keeps its entry, so messages still name the base class and the receiver is checked
// against the base.
void SetFunction(Core& core, int tableRef, const std::string& name, const NativeFunction& fn,
                 const std::string& fullName, const ClassInfo* self) {
  lua_State* L = core.L;
  lua_rawgeti(L, LUA_REGISTRYINDEX, tableRef);
  core.PushFunction(fn, fullName + "." + name, self);
  lua_setfield(L, -2, name.c_str());
  lua_pop(L, 1);
}

// Expects the table to be filled at the top of the stack. The referenced tables become upvalues 1,
// 2 and so on in list order and the class comes last, so the order of refs must match the upvalue
// numbers in the metamethods.
void SetClosure(lua_State* L, const char* name, lua_CFunction fn, std::initializer_list<int> refs,
                const ClassInfo* cls) {
  for (int ref : refs) lua_rawgeti(L, LUA_REGISTRYINDEX, ref);
  lua_pushlightuserdata(L, const_cast<ClassInfo*>(cls));
  lua_pushcclosure(L, fn, static_cast<int>(refs.size()) + 1);
  lua_setfield(L, -2, name);
}

void MarkClass(lua_State* L, const ClassInfo* cls) {
  lua_pushlightuserdata(L, const_cast<char*>(&kClassKey));
  lua_pushlightuserdata(L, const_cast<ClassInfo*>(cls));
  lua_rawset(L, -3);
}

// The module table for "Tessel.Sub" (created as needed) at the top.
void PushModule(lua_State* L, const std::string& module) {
  lua_pushvalue(L, LUA_GLOBALSINDEX);
  size_t start = 0;
  while (!module.empty() && start <= module.size()) {
    // For "Tessel.Sub" the first round finds the dot at 6 and takes "Tessel"; the second finds
    // none, is capped to the size 10 and takes "Sub". Start is then 11 and the loop ends. An empty
    // name leaves the globals table at the top.
    const size_t dot = std::min(module.find('.', start), module.size());
    const std::string part = module.substr(start, dot - start);
    lua_pushstring(L, part.c_str());
    lua_rawget(L, -2);
    if (!lua_isnil(L, -1) && !lua_istable(L, -1))
      throw std::logic_error("module name taken by a non-table: " + module);
    if (lua_isnil(L, -1)) {
      lua_pop(L, 1);
      lua_newtable(L);
      lua_pushstring(L, part.c_str());
      lua_pushvalue(L, -2);
      lua_rawset(L, -4);
    }
    // Drops the parent table, so one table is on the stack at the start of each round.
    lua_remove(L, -2);
    start = dot + 1;
  }
}

}  // namespace

// The closure holds a bare pointer to the entry, and the functions list owns it. Entries are
// allocated one by one, so their addresses hold when the list grows; removing one while Lua can
// still call its closure would leave a dangling pointer.
void Core::PushFunction(NativeFunction fn, std::string fullName, const ClassInfo* self) {
  auto entry = std::make_unique<FunctionEntry>();
  entry->core = this;
  entry->fn = std::move(fn);
  entry->fullName = std::move(fullName);
  entry->self = self;
  lua_pushlightuserdata(L, entry.get());
  lua_pushcclosure(L, Trampoline, 1);
  functions.push_back(std::move(entry));
}

}  // namespace detail

using detail::ClassInfo;
using detail::Core;

void* CallContext::SelfPointer() const {
  const auto* entry = static_cast<const detail::FunctionEntry*>(entry_);
  if (!entry->self) throw std::logic_error(entry->fullName + " is not a method");
  detail::Box* box = detail::BoxAt(L_, 1);
  if (!box || !box->cls->IsA(entry->self))
    throw ArgumentError(entry->fullName + ": called without its " + entry->self->fullName +
                        " object (use ':')");
  if (box->cls->kind != detail::ClassKind::kObject) return box;  // arrays and lists
  void* object = box->handle ? box->handle->Get() : nullptr;
  if (!object)
    throw ScriptError(entry->fullName + ": the " + box->cls->fullName + " object is destroyed");
  return object;
}

const std::string& CallContext::FunctionName() const {
  return static_cast<const detail::FunctionEntry*>(entry_)->fullName;
}

std::string CallContext::Describe(int i) const {
  if (i == 0) return FunctionName();
  return FunctionName() + ": argument #" + std::to_string(i);
}

int CallContext::ResultCount() const { return lua_gettop(L_) - top_; }
State& CallContext::state() const {
  if (!core_.owner) throw LuaError(std::string(kStateClosedMessage), "");
  return *core_.owner;
}

void State::Register(const ClassDef& classDef) {
  lua_State* L = raw();
  Core& core = *core_;
  const std::string fullName =
      classDef.module.empty() ? classDef.name : classDef.module + "." + classDef.name;
  if (classDef.name.empty()) throw std::logic_error("class without a name");
  if (core.FindClass(fullName)) throw std::logic_error("class registered twice: " + fullName);
  const ClassInfo* base = classDef.base.empty() ? nullptr : &core.RequireClass(classDef.base);
  std::set<std::string> instanceNames, staticNames;
  for (const auto& m : classDef.methods) detail::CheckUnique(instanceNames, m.name, fullName);
  for (const auto& p : classDef.properties) detail::CheckUnique(instanceNames, p.name, fullName);
  for (const auto& f : classDef.statics) detail::CheckUnique(staticNames, f.name, fullName);
  for (const auto& p : classDef.staticProperties)
    detail::CheckUnique(staticNames, p.name, fullName);
  for (const auto& c : classDef.constants) detail::CheckUnique(staticNames, c.name, fullName);

  auto info = std::make_unique<ClassInfo>();
  ClassInfo* cls = info.get();
  cls->fullName = fullName;
  cls->base = base;
  cls->kind = base ? base->kind : detail::ClassKind::kObject;
  cls->component = classDef.component || (base && base->component);
  core.classes.emplace(fullName, std::move(info));

  detail::TopGuard guard(L);
  cls->methods = detail::NewTableRef(L, base ? base->methods : LUA_NOREF);
  cls->getters = detail::NewTableRef(L, base ? base->getters : LUA_NOREF);
  cls->setters = detail::NewTableRef(L, base ? base->setters : LUA_NOREF);
  cls->statics = detail::NewTableRef(L, LUA_NOREF);
  cls->staticGetters = detail::NewTableRef(L, LUA_NOREF);
  cls->staticSetters = detail::NewTableRef(L, LUA_NOREF);
  for (const auto& m : classDef.methods)
    detail::SetFunction(core, cls->methods, m.name, m.fn, fullName, cls);
  for (const auto& p : classDef.properties) {
    detail::SetFunction(core, cls->getters, p.name, p.get, fullName, cls);
    if (p.set) detail::SetFunction(core, cls->setters, p.name, p.set, fullName, cls);
  }
  for (const auto& f : classDef.statics)
    detail::SetFunction(core, cls->statics, f.name, f.fn, fullName, nullptr);
  for (const auto& p : classDef.staticProperties) {
    detail::SetFunction(core, cls->staticGetters, p.name, p.get, fullName, nullptr);
    if (p.set) detail::SetFunction(core, cls->staticSetters, p.name, p.set, fullName, nullptr);
  }
  lua_rawgeti(L, LUA_REGISTRYINDEX, cls->statics);
  for (const auto& c : classDef.constants) {
    if (const double* number = std::get_if<double>(&c.value))
      lua_pushnumber(L, *number);
    else
      lua_pushstring(L, std::get<std::string>(c.value).c_str());
    lua_setfield(L, -2, c.name.c_str());
  }
  lua_pop(L, 1);

  lua_newtable(L);  // instance metatable
  detail::MarkClass(L, cls);
  detail::SetClosure(L, "__index", detail::InstanceIndex, {cls->methods, cls->getters}, cls);
  detail::SetClosure(L, "__newindex", detail::InstanceNewIndex,
                     {cls->setters, cls->methods, cls->getters}, cls);
  detail::SetClosure(L, "__tostring", detail::ToString, {}, cls);
  lua_pushcfunction(L, detail::Collect);
  lua_setfield(L, -2, "__gc");
  if (cls->component) {
    lua_pushcfunction(L, detail::SameObject);
    lua_setfield(L, -2, "__eq");
  }
  cls->instanceMeta = luaL_ref(L, LUA_REGISTRYINDEX);

  lua_newtable(L);  // the class table and its metatable
  lua_newtable(L);
  detail::MarkClass(L, cls);
  detail::SetClosure(L, "__index", detail::ClassIndex, {cls->statics, cls->staticGetters}, cls);
  detail::SetClosure(L, "__newindex", detail::ClassNewIndex,
                     {cls->staticSetters, cls->statics, cls->staticGetters}, cls);
  detail::SetClosure(L, "__tostring", detail::ToString, {}, cls);
  lua_setmetatable(L, -2);
  lua_pushvalue(L, -1);
  cls->classTable = luaL_ref(L, LUA_REGISTRYINDEX);
  detail::PushModule(L, classDef.module);
  lua_insert(L, -2);
  lua_setfield(L, -2, classDef.name.c_str());
}

}  // namespace scripting
