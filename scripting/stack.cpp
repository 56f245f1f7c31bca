#include <cmath>
#include <limits>

#include "scripting/internal.h"

namespace scripting {
namespace {

using detail::Box;
using detail::ClassInfo;
using detail::ClassKind;

const char* TypeName(lua_State* L, int idx) {
  if (const ClassInfo* cls = detail::ClassOfValue(L, idx)) return cls->fullName.c_str();
  return luaL_typename(L, idx);
}

// Pushes the environment table of a sequence userdata.
void PushElements(lua_State* L, int idx) { lua_getfenv(L, idx); }

// Pushes a new userdata of class `cls`; its metatable's "__gc" destroys the Box.
Box& PushBox(lua_State* L, const ClassInfo& cls) {
  // Lua owns this memory and runs the destructor only through __gc, so until the metatable is set
  // a Box must hold nothing that needs destroying; PushObject moves the handle in afterwards.
  Box* box = new (lua_newuserdata(L, sizeof(Box))) Box;
  box->cls = &cls;
  lua_rawgeti(L, LUA_REGISTRYINDEX, cls.instanceMeta);
  lua_setmetatable(L, -2);
  return *box;
}

// A new array or list userdata whose environment table is at the top; pops it.
void PushSequence(detail::Core& core, lua_State* L, std::string_view className, int64_t length) {
  // The userdata lands above the elements, so [table, userdata] is swapped to [userdata, table],
  // and lua_setfenv then pops the table into the userdata at -2.
  PushBox(L, core.RequireClass(className)).length = length;
  lua_insert(L, -2);
  lua_setfenv(L, -2);
}

// The most slots any one push or read below uses, its result included.
constexpr int kWorkSlots = 4;

}  // namespace

namespace detail {

void ReserveStack(lua_State* L, int slots) {
  // Lua checks no push: a C function has only LUA_MINSTACK free slots.
  if (!lua_checkstack(L, slots)) throw LuaError("Lua stack overflow", "");
}

const ClassInfo* ClassOfValue(lua_State* L, int idx) {
  Box* box = BoxAt(L, idx);
  return box ? box->cls : nullptr;
}

Box* BoxAt(lua_State* L, int idx) {
  if (lua_type(L, idx) != LUA_TUSERDATA || !lua_checkstack(L, 2) || !lua_getmetatable(L, idx))
    return nullptr;
  lua_pushlightuserdata(L, const_cast<char*>(&kClassKey));
  lua_rawget(L, -2);
  const bool ours = lua_islightuserdata(L, -1);
  lua_pop(L, 2);
  return ours ? static_cast<Box*>(lua_touserdata(L, idx)) : nullptr;
}

}  // namespace detail

std::string Stack::Describe(int i) const { return "value #" + std::to_string(i); }

int Stack::Count() const { return lua_gettop(L_) - base_; }

ValueKind Stack::Kind(int i) const {
  if (i < 1 || i > Count()) return ValueKind::kNone;
  switch (lua_type(L_, Abs(i))) {
    case LUA_TNIL:
      return ValueKind::kNil;
    case LUA_TBOOLEAN:
      return ValueKind::kBoolean;
    case LUA_TNUMBER:
      return ValueKind::kNumber;
    case LUA_TSTRING:
      return ValueKind::kString;
    case LUA_TTABLE:
      return ValueKind::kTable;
    case LUA_TFUNCTION:
      return ValueKind::kFunction;
    case LUA_TUSERDATA:
      return detail::BoxAt(L_, Abs(i)) ? ValueKind::kObject : ValueKind::kOther;
    default:
      return ValueKind::kOther;
  }
}

bool Stack::IsNil(int i) const {
  const ValueKind kind = Kind(i);
  return kind == ValueKind::kNone || kind == ValueKind::kNil;
}

void Stack::ExpectCount(int min, int max) const {
  const int count = Count();
  // A negative max means no upper limit. On failure, bounds (1, -1) are reported as "1 or more",
  // (1, 3) as "1 to 3" and (2, 2) as just "2".
  if (count >= min && (max < 0 || count <= max)) return;
  std::string expected = std::to_string(min);
  if (max != min) expected += max < 0 ? " or more" : " to " + std::to_string(max);
  throw ArgumentError(Describe(0) + ": expected " + expected + " arguments, got " +
                      std::to_string(count));
}

namespace {

[[noreturn]] void WrongType(const Stack& s, int i, const char* expected, lua_State* L, int idx) {
  // Nil and missing values leave here, so TypeName below sees only a slot that exists. Callers
  // must pass idx as the absolute form of i.
  if (s.IsNil(i)) throw NullArgumentError(s.Describe(i) + " is nil, " + expected + " expected");
  throw ArgumentError(s.Describe(i) + ": " + expected + " expected, got " + TypeName(L, idx));
}

}  // namespace

bool Stack::Bool(int i) const {
  if (Kind(i) != ValueKind::kBoolean) WrongType(*this, i, "boolean", L_, Abs(i));
  return lua_toboolean(L_, Abs(i));
}

double Stack::Number(int i) const {
  if (Kind(i) == ValueKind::kNone || !lua_isnumber(L_, Abs(i)))
    WrongType(*this, i, "number", L_, Abs(i));
  return lua_tonumber(L_, Abs(i));
}

int64_t Stack::Integer(int i) const {
  const double value = Number(i);
  constexpr double kLimit = 9223372036854775808.0;  // 2^63
  // The range is tested on the double because casting one outside int64_t is undefined. -2^63 fits
  // and passes, 2^63 does not, hence < on one side and >= on the other. NaN differs from itself
  // and fails the first test; infinity fails the range.
  if (std::trunc(value) != value || value < -kLimit || value >= kLimit)
    throw ArgumentError(Describe(i) + ": integer expected, got " + std::to_string(value));
  return static_cast<int64_t>(value);
}

int32_t Stack::Int32(int i) const {
  const int64_t value = Integer(i);
  if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max())
    throw ArgumentError(Describe(i) + ": " + std::to_string(value) + " is out of the 32-bit range");
  return static_cast<int32_t>(value);
}

std::string Stack::String(int i) const {
  detail::ReserveStack(L_, kWorkSlots);
  const ValueKind kind = Kind(i);
  if (kind != ValueKind::kString && kind != ValueKind::kNumber)
    WrongType(*this, i, "string", L_, Abs(i));
  lua_pushvalue(L_, Abs(i));  // convert a copy: numbers stay numbers
  size_t size = 0;
  const char* data = lua_tolstring(L_, -1, &size);
  std::string text(data, size);
  lua_pop(L_, 1);
  return text;
}

std::optional<std::string> Stack::OptString(int i) const {
  if (IsNil(i)) return std::nullopt;
  return String(i);
}

std::string_view Stack::BytesView(int i) const {
  detail::ReserveStack(L_, kWorkSlots);
  const int idx = Abs(i);
  size_t size = 0;
  if (Kind(i) == ValueKind::kString) {
    const char* data = lua_tolstring(L_, idx, &size);
    return {data, size};
  }
  Box* box = Kind(i) == ValueKind::kObject ? detail::BoxAt(L_, idx) : nullptr;
  if (!box || box->cls->kind != ClassKind::kByteArray)
    WrongType(*this, i, "string or byte array", L_, idx);
  PushElements(L_, idx);
  lua_rawgeti(L_, -1, 1);
  const char* data = lua_tolstring(L_, -1, &size);  // kept alive by the array's environment
  lua_pop(L_, 2);
  return {data, size};
}

std::vector<uint8_t> Stack::Bytes(int i) const {
  const std::string_view view = BytesView(i);
  return {view.begin(), view.end()};
}

std::vector<int32_t> Stack::IntArray(int i) const {
  detail::ReserveStack(L_, kWorkSlots);
  const int idx = Abs(i);
  detail::TopGuard guard(L_);  // drops the elements table, also on errors
  int64_t length = 0;
  if (Kind(i) == ValueKind::kTable) {
    length = static_cast<int64_t>(lua_objlen(L_, idx));
    lua_pushvalue(L_, idx);
  } else {
    Box* box = Kind(i) == ValueKind::kObject ? detail::BoxAt(L_, idx) : nullptr;
    if (!box || box->cls->kind != ClassKind::kIntArray)
      WrongType(*this, i, "table or int array", L_, idx);
    length = box->length;
    PushElements(L_, idx);
  }
  std::vector<int32_t> values;
  values.reserve(static_cast<size_t>(length));
  for (int64_t k = 1; k <= length; ++k) {
    lua_rawgeti(L_, -1, static_cast<int>(k));
    const double value = lua_tonumber(L_, -1);
    const bool integral = lua_type(L_, -1) == LUA_TNUMBER && std::trunc(value) == value &&
                          value >= std::numeric_limits<int32_t>::min() &&
                          value <= std::numeric_limits<int32_t>::max();
    lua_pop(L_, 1);
    if (!integral)
      throw ArgumentError(Describe(i) + ": element " + std::to_string(k - 1) +
                          " is not a 32-bit integer");
    values.push_back(static_cast<int32_t>(value));
  }
  return values;
}

std::optional<std::vector<std::string>> Stack::StringTable(int i) const {
  detail::ReserveStack(L_, kWorkSlots);
  if (Kind(i) != ValueKind::kTable) WrongType(*this, i, "table", L_, Abs(i));
  const int idx = Abs(i);
  detail::TopGuard guard(L_);
  const auto length = static_cast<int64_t>(lua_objlen(L_, idx));
  std::vector<std::string> texts;
  texts.reserve(static_cast<size_t>(length));
  for (int64_t k = 1; k <= length; ++k) {
    lua_rawgeti(L_, idx, static_cast<int>(k));
    if (lua_type(L_, -1) != LUA_TSTRING) return std::nullopt;
    size_t size = 0;
    const char* data = lua_tolstring(L_, -1, &size);
    texts.emplace_back(data, size);
    lua_pop(L_, 1);
  }
  return texts;
}

void Stack::StoreIntArray(int i, std::span<const int32_t> values) {
  detail::ReserveStack(L_, kWorkSlots);
  const int idx = Abs(i);
  if (Kind(i) == ValueKind::kTable) return;
  Box* box = Kind(i) == ValueKind::kObject ? detail::BoxAt(L_, idx) : nullptr;
  if (!box || box->cls->kind != ClassKind::kIntArray)
    WrongType(*this, i, "table or int array", L_, idx);
  if (box->length != static_cast<int64_t>(values.size()))
    throw IndexError(Describe(i) + ": " + std::to_string(values.size()) +
                     " values for an int array of " + std::to_string(box->length));
  detail::TopGuard guard(L_);
  PushElements(L_, idx);
  for (size_t k = 0; k < values.size(); ++k) {
    lua_pushnumber(L_, values[k]);
    lua_rawseti(L_, -2, static_cast<int>(k + 1));
  }
}

LuaRef Stack::Ref(int i) const {
  if (IsNil(i)) throw NullArgumentError(Describe(i) + " is nil, a value expected");
  return core_.MakeRef(Abs(i));
}

LuaRef Stack::Function(int i) const {
  if (Kind(i) != ValueKind::kFunction) WrongType(*this, i, "function", L_, Abs(i));
  return core_.MakeRef(Abs(i));
}

std::optional<LuaRef> Stack::OptFunction(int i) const {
  if (IsNil(i)) return std::nullopt;
  return Function(i);
}

void* Stack::ObjectPointer(int i, std::string_view className) const {
  const ClassInfo& cls = core_.RequireClass(className);
  const int idx = Abs(i);
  Box* box = Kind(i) == ValueKind::kObject ? detail::BoxAt(L_, idx) : nullptr;
  if (!box || !box->cls->IsA(&cls)) WrongType(*this, i, cls.fullName.c_str(), L_, idx);
  void* object = box->handle ? box->handle->Get() : nullptr;
  if (!object)
    throw ScriptError(Describe(i) + ": the " + box->cls->fullName + " object is destroyed");
  return object;
}

const ObjectHandle* Stack::HandleAt(int i) const {
  if (Kind(i) != ValueKind::kObject) return nullptr;
  return detail::BoxAt(L_, Abs(i))->handle.get();
}

std::string Stack::ClassOf(int i) const {
  if (Kind(i) != ValueKind::kObject) return {};
  return detail::ClassOfValue(L_, Abs(i))->fullName;
}

void Stack::PushNil() {
  detail::ReserveStack(L_, 1);
  lua_pushnil(L_);
}
void Stack::PushBool(bool value) {
  detail::ReserveStack(L_, 1);
  lua_pushboolean(L_, value);
}
void Stack::PushNumber(double value) {
  detail::ReserveStack(L_, 1);
  lua_pushnumber(L_, value);
}
void Stack::PushString(std::string_view value) {
  detail::ReserveStack(L_, 1);
  lua_pushlstring(L_, value.data(), value.size());
}
void Stack::PushCopy(int i) {
  detail::ReserveStack(L_, 1);
  lua_pushvalue(L_, Abs(i));
}

void Stack::PushRef(const LuaRef& ref) {
  detail::ReserveStack(L_, kWorkSlots);
  if (!ref.IsSet()) {
    lua_pushnil(L_);
    return;
  }
  // Registry slots are numbered per state, so the same number elsewhere would fetch an unrelated
  // value. Lock throws first if the reference's state is closed.
  if (ref.Lock().get() != &core_) throw std::logic_error("reference of another Lua state");
  lua_rawgeti(L_, LUA_REGISTRYINDEX, ref.ref_);
}

void Stack::PushObject(std::string_view className, std::unique_ptr<ObjectHandle> handle) {
  detail::ReserveStack(L_, kWorkSlots);
  const ClassInfo& cls = core_.RequireClass(className);
  void* identity = handle ? handle->Get() : nullptr;
  if (!identity) {
    lua_pushnil(L_);
    return;
  }
  lua_rawgeti(L_, LUA_REGISTRYINDEX, core_.objectCache);
  lua_pushlightuserdata(L_, identity);
  lua_rawget(L_, -2);
  // A cached userdata is reused only if its handle still resolves to this address, since a new
  // object can occupy the address of a destroyed one, and only if its class is cls or derived from
  // it. Otherwise a new userdata replaces the entry. On a hit the passed handle is simply
  // destroyed.
  if (Box* cached = detail::BoxAt(L_, -1);
      cached && cached->handle && cached->handle->Get() == identity && cached->cls->IsA(&cls)) {
    lua_remove(L_, -2);
    return;
  }
  lua_pop(L_, 1);
  Box& box = PushBox(L_, cls);
  box.handle = std::move(handle);
  box.identity = identity;
  lua_pushlightuserdata(L_, identity);
  lua_pushvalue(L_, -2);
  lua_rawset(L_, -4);
  lua_remove(L_, -2);
}

void Stack::PushEmptyInstance(std::string_view className) {
  detail::ReserveStack(L_, kWorkSlots);
  PushBox(L_, core_.RequireClass(className));
}

void Stack::PushClass(std::string_view fullName) {
  detail::ReserveStack(L_, kWorkSlots);
  const ClassInfo* cls = core_.FindClass(fullName);
  if (cls)
    lua_rawgeti(L_, LUA_REGISTRYINDEX, cls->classTable);
  else
    lua_pushnil(L_);
}

void Stack::PushByteArray(std::span<const uint8_t> bytes) {
  detail::ReserveStack(L_, kWorkSlots);
  lua_createtable(L_, 1, 0);
  // All bytes go into one Lua string at key 1, the layout BytesView reads; the Box's length counts
  // bytes, not table entries.
  lua_pushlstring(L_, reinterpret_cast<const char*>(bytes.data()), bytes.size());
  lua_rawseti(L_, -2, 1);
  PushSequence(core_, L_, "Tessel.ByteArray", static_cast<int64_t>(bytes.size()));
}

void Stack::PushIntArray(std::span<const int32_t> values) {
  detail::ReserveStack(L_, kWorkSlots);
  lua_createtable(L_, static_cast<int>(values.size()), 0);
  for (size_t k = 0; k < values.size(); ++k) {
    lua_pushnumber(L_, values[k]);
    lua_rawseti(L_, -2, static_cast<int>(k + 1));
  }
  PushSequence(core_, L_, "Tessel.IntArray", static_cast<int64_t>(values.size()));
}

void Stack::WrapList(int count) {
  detail::ReserveStack(L_, kWorkSlots);
  lua_createtable(L_, count, 0);
  // For values a, b the table goes beneath them: [t, a, b]. k = 2 stores b with t at -3, then k =
  // 1 stores a with t at -2, each store popping one value. A nil leaves a hole, yet the Box's
  // length is still count.
  lua_insert(L_, -count - 1);
  for (int k = count; k >= 1; --k) lua_rawseti(L_, -k - 1, k);
  PushSequence(core_, L_, "Tessel.List", count);
}

}  // namespace scripting
