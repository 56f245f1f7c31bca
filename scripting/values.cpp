#include "scripting/values.h"

#include <map>

#include "engine/component.h"
#include "scripting/internal.h"
#include "scripting/routine.h"

namespace scripting {
namespace {

// Must equal the module and name given in RegisterValueClasses, since PushBoxed falls back to this
// string.
constexpr const char* kBoxedClass = "Tessel.Boxed";

class EngineObjectHandle final : public ObjectHandle {
 public:
  EngineObjectHandle(engine::Object* object, void* (*cast)(engine::Object*))
      : object_(object), cast_(cast) {}
  void* Get() const override {
    engine::Object* object = object_.get();
    return object ? cast_(object) : nullptr;
  }
  engine::Object* object() const { return object_.get(); }

 private:
  engine::Handle<engine::Object> object_;
  void* (*cast_)(engine::Object*);
};

class BoxedHandle final : public ObjectHandle {
 public:
  explicit BoxedHandle(engine::Value::BoxedRef boxed) : boxed_(std::move(boxed)) {}
  // The interface returns a plain void*, so const is dropped here; BoxedToString puts it back.
  void* Get() const override { return const_cast<engine::Boxed*>(boxed_.get()); }
  const engine::Value::BoxedRef& boxed() const { return boxed_; }

 private:
  engine::Value::BoxedRef boxed_;
};

// Lists nest by reference, so a script can make one hold itself.
constexpr int kMaxListNesting = 100;

engine::Value ReadNested(const Stack& stack, int i, int depth);

// Reads the elements of a list or int-array object into a list.
engine::Value::List ReadElements(const Stack& stack, int i, int64_t length, int depth) {
  if (depth > kMaxListNesting)
    throw ArgumentError(stack.Describe(i) + ": lists nested more than " +
                        std::to_string(kMaxListNesting) + " deep (does a list hold itself?)");
  lua_State* L = stack.raw();
  detail::ReserveStack(L, 2);
  detail::TopGuard guard(L);
  lua_getfenv(L, stack.AbsoluteIndex(i));
  const int elements = lua_gettop(L);
  engine::Value::List list;
  for (int64_t k = 1; k <= length; ++k) {
    lua_rawgeti(L, elements, static_cast<int>(k));
    Stack element(stack.core(), L, lua_gettop(L) - 1);
    list.push_back(ReadNested(element, 1, depth));
    lua_pop(L, 1);
  }
  return list;
}

engine::Value ReadObject(const Stack& stack, int i, int depth) {
  const std::string cls = stack.ClassOf(i);
  if (cls == "Tessel.ByteArray") return engine::Bytes(stack.Bytes(i));
  lua_State* L = stack.raw();
  const int index = stack.AbsoluteIndex(i);
  if (cls == "Tessel.List" || cls == "Tessel.IntArray")
    return ReadElements(stack, i, detail::BoxAt(L, index)->length, depth + 1);
  const ObjectHandle* handle = stack.HandleAt(i);
  // After the object's destruction this is still an object reference, but to null.
  if (auto* engineObject = dynamic_cast<const EngineObjectHandle*>(handle))
    return engine::Value::ObjectRef(engineObject->object());
  if (auto* boxed = dynamic_cast<const BoxedHandle*>(handle)) return boxed->boxed();
  // Userdata of other classes stays a script reference and is pushed back as itself; its ToString
  // says "table".
  return engine::Value::BoxedRef(std::make_shared<ScriptValue>(stack.Ref(i), false));
}

void BoxedToString(CallContext& c) { c.PushString(c.Self<const engine::Boxed>()->ToString()); }

}  // namespace

void PushValue(Stack& stack, const engine::Value& value) {
  using Kind = engine::Value::Kind;
  switch (value.kind()) {
    case Kind::kNil:
      return stack.PushNil();
    case Kind::kBool:
      return stack.PushBool(*value.Get<bool>());
    case Kind::kInt:
      return stack.PushNumber(static_cast<double>(*value.Get<std::int64_t>()));
    case Kind::kDouble:
      return stack.PushNumber(*value.Get<double>());
    case Kind::kString:
      return stack.PushString(*value.Get<std::string>());
    case Kind::kBytes:
      return stack.PushByteArray(*value.Get<engine::Bytes>());
    case Kind::kList: {
      const auto& list = *value.Get<engine::Value::List>();
      for (const engine::Value& item : list) PushValue(stack, item);
      return stack.WrapList(static_cast<int>(list.size()));
    }
    case Kind::kObject:
      return PushEngineObject(stack, value.Get<engine::Value::ObjectRef>()->get());
    case Kind::kBoxed: {
      const auto& boxed = *value.Get<engine::Value::BoxedRef>();
      if (auto* script = dynamic_cast<const ScriptValue*>(boxed.get()))
        return stack.PushRef(script->ref());
      return PushBoxed(stack, boxed);
    }
  }
}

engine::Value ReadValue(const Stack& stack, int i) { return ReadNested(stack, i, 0); }

namespace {

engine::Value ReadNested(const Stack& stack, int i, int depth) {
  switch (stack.Kind(i)) {
    case ValueKind::kNone:
    case ValueKind::kNil:
      return {};
    case ValueKind::kBoolean:
      return stack.Bool(i);
    case ValueKind::kNumber:
      return stack.Number(i);
    case ValueKind::kString:
      return stack.String(i);
    case ValueKind::kObject:
      return ReadObject(stack, i, depth);
    case ValueKind::kFunction:
      return engine::Value::BoxedRef(std::make_shared<ScriptValue>(stack.Ref(i), true));
    case ValueKind::kTable:
    case ValueKind::kOther:
      break;
  }
  return engine::Value::BoxedRef(std::make_shared<ScriptValue>(stack.Ref(i), false));
}

}  // namespace

engine::Value::List CallWithValues(const LuaRef& function, std::span<const engine::Value> args) {
  engine::Value::List results;
  function.Call(
      [&](Stack& s) {
        for (const engine::Value& arg : args) PushValue(s, arg);
      },
      [&](Stack& r) {
        // Results are converted while they are still on the Lua stack. A nil result takes a place
        // in the list; a function returning nothing gives an empty one.
        for (int k = 1; k <= r.Count(); ++k) results.push_back(ReadValue(r, k));
      });
  return results;
}

void AddEngineType(State& state, std::string className, void* (*cast)(engine::Object*)) {
  state.core().RequireClass(className);
  state.core().engineTypes.push_back({std::move(className), cast});
}

void AddBoxedType(State& state, std::string className, bool (*matches)(const engine::Boxed*)) {
  state.core().RequireClass(className);
  state.core().boxedTypes.push_back({std::move(className), matches});
}

void PushBoxed(Stack& stack, engine::Value::BoxedRef boxed) {
  if (!boxed) return stack.PushNil();
  const auto& types = stack.core().boxedTypes;
  for (auto it = types.rbegin(); it != types.rend(); ++it) {
    if (it->matches(boxed.get())) {
      return stack.PushObject(it->className, std::make_unique<BoxedHandle>(std::move(boxed)));
    }
  }
  stack.PushObject(kBoxedClass, std::make_unique<BoxedHandle>(std::move(boxed)));
}

engine::Value::BoxedRef BoxedAt(const Stack& stack, int i) {
  auto* handle = dynamic_cast<const BoxedHandle*>(stack.HandleAt(i));
  return handle ? handle->boxed() : nullptr;
}

void PushEngineObject(Stack& stack, engine::Object* object) {
  if (!object || !object->IsAlive()) return stack.PushNil();
  const auto& types = stack.core().engineTypes;
  for (auto it = types.rbegin(); it != types.rend(); ++it)
    if (it->cast(object))
      return stack.PushObject(it->className,
                              std::make_unique<EngineObjectHandle>(object, it->cast));
  stack.PushNil();
}

// Null means either that the argument holds no engine object or that the object has been
// destroyed.
engine::Object* EngineObjectAt(const Stack& stack, int i) {
  auto* handle = dynamic_cast<const EngineObjectHandle*>(stack.HandleAt(i));
  return handle ? handle->object() : nullptr;
}

std::string ClassOfClassTable(const Stack& stack, int i) {
  lua_State* L = stack.raw();
  const int index = stack.AbsoluteIndex(i);
  if (lua_type(L, index) != LUA_TTABLE) return {};
  detail::ReserveStack(L, 2);
  detail::TopGuard guard(L);
  if (!lua_getmetatable(L, index)) return {};
  lua_pushlightuserdata(L, const_cast<char*>(&detail::kClassKey));
  lua_rawget(L, -2);
  if (!lua_islightuserdata(L, -1)) return {};
  const auto* cls = static_cast<const detail::ClassInfo*>(lua_touserdata(L, -1));
  // The same mark sits on the class's instance metatable: only its own table counts.
  lua_rawgeti(L, LUA_REGISTRYINDEX, cls->classTable);
  return lua_rawequal(L, -1, index) ? cls->fullName : std::string();
}

bool CrossesAs(const Stack& stack, const engine::Object* object, std::string_view className) {
  const detail::ClassInfo* wanted = stack.core().FindClass(className);
  if (wanted == nullptr || object == nullptr || !object->IsAlive()) return false;
  const auto& types = stack.core().engineTypes;
  for (auto it = types.rbegin(); it != types.rend(); ++it) {
    if (it->cast(const_cast<engine::Object*>(object))) {
      const detail::ClassInfo* cls = stack.core().FindClass(it->className);
      return cls != nullptr && cls->IsA(wanted);
    }
  }
  return false;
}

State::RoutineDriver RoutineDriverFor(engine::Component& owner) {
  struct Routines {
    engine::Handle<engine::Component> owner;
    std::map<uint64_t, engine::RoutineHandle> running;
    uint64_t nextId = 1;
  };
  auto routines = std::make_shared<Routines>();
  routines->owner = &owner;
  State::RoutineDriver driver;
  driver.start = [routines](std::shared_ptr<Coroutine> coroutine) -> uint64_t {
    engine::Component* component = routines->owner.get();
    if (!component) throw ScriptError("the owner of script routines is destroyed");
    std::erase_if(routines->running, [](const auto& entry) { return !entry.second.IsRunning(); });
    engine::RoutineResume resume = [coroutine] { return coroutine->Resume(); };
    const uint64_t id = routines->nextId++;
    routines->running.emplace(id, component->StartRoutine(std::move(resume)));
    return id;
  };
  driver.stop = [routines](uint64_t id) {
    if (auto it = routines->running.find(id); it != routines->running.end()) {
      it->second.Stop();
      routines->running.erase(it);
    }
  };
  return driver;
}

namespace detail {

void RegisterValueClasses(State& state) {
  state.Register({.module = "Tessel", .name = "Boxed", .methods = {{"ToString", BoxedToString}}});
}

}  // namespace detail
}  // namespace scripting
