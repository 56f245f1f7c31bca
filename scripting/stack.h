#pragma once
// Lua-free access to values on a Lua stack: reading arguments and results,
// pushing values, references to script values, weak object handles.
//
// Indices are 1-based and relative to the values a Stack covers: in a bound
// function, 1 is the first argument (after `self` in a method); when reading a
// call's results, 1 is the first result. Readers throw the script error kinds
// of errors.h, which a bound function lets escape on purpose.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "scripting/errors.h"

struct lua_State;

namespace scripting {

namespace detail {
struct Core;
}
class Stack;

// A weak reference to a C++ object, as a script userdata holds it.
class ObjectHandle {
 public:
  virtual ~ObjectHandle() = default;
  // The object, or nullptr once it is destroyed.
  virtual void* Get() const = 0;
};

// A handle from any callable returning T* (nullptr once gone).
template <class Resolve>
std::unique_ptr<ObjectHandle> MakeHandle(Resolve resolve) {
  struct Handle final : ObjectHandle {
    explicit Handle(Resolve r) : resolve(std::move(r)) {}
    void* Get() const override { return const_cast<void*>(static_cast<const void*>(resolve())); }
    Resolve resolve;
  };
  return std::make_unique<Handle>(std::move(resolve));
}

template <class T>
std::unique_ptr<ObjectHandle> WeakPtrHandle(std::weak_ptr<T> weak) {
  // The userdata's lock() result lives only for the call; the owner keeps the object alive.
  return MakeHandle([weak = std::move(weak)]() -> T* { return weak.lock().get(); });
}

// Kinds of script values as C++ sees them.
enum class ValueKind {
  kNone,
  kNil,
  kBoolean,
  kNumber,
  kString,
  kTable,
  kFunction,
  kObject,
  kOther
};

// A reference to a script value (usually a function) kept in the state's registry.
// Move-only; released exactly once (by Release or the destructor). Once its
// state is closed every use raises LuaError(kStateClosedMessage) and releasing
// is a no-op.
class LuaRef {
 public:
  LuaRef() = default;
  LuaRef(LuaRef&& other) noexcept;
  LuaRef& operator=(LuaRef&& other) noexcept;
  LuaRef(const LuaRef&) = delete;
  LuaRef& operator=(const LuaRef&) = delete;
  ~LuaRef();

  bool IsSet() const { return ref_ >= 0; }
  bool IsFunction() const;  // false when unset; throws when its state is closed
  void Release() noexcept;

  // A protected call of the referenced value. pushArgs pushes the arguments;
  // readResults sees the results (indices 1..Count()). Errors become LuaError
  // and leave the stack as it was.
  void Call(const std::function<void(Stack&)>& pushArgs = {},
            const std::function<void(Stack&)>& readResults = {}) const;

 private:
  friend class Stack;
  friend class Coroutine;
  friend struct detail::Core;
  LuaRef(std::weak_ptr<detail::Core> core, int ref) : core_(std::move(core)), ref_(ref) {}
  std::shared_ptr<detail::Core> Lock() const;  // throws when closed

  std::weak_ptr<detail::Core> core_;
  int ref_ = -1;
};

class Stack {
 public:
  Stack(detail::Core& core, lua_State* L, int base) : core_(core), L_(L), base_(base) {}
  virtual ~Stack() = default;
  Stack(const Stack&) = delete;
  Stack& operator=(const Stack&) = delete;

  // ---- reading ----
  virtual int Count() const;
  ValueKind Kind(int i) const;
  bool IsNil(int i) const;  // nil or missing
  // Throws ArgumentError unless the count is within [min, max].
  void ExpectCount(int min, int max = -1) const;

  bool Bool(int i) const;
  double Number(int i) const;
  int64_t Integer(int i) const;  // a number with an integral value
  int32_t Int32(int i) const;
  std::string String(int i) const;                    // a string (numbers convert)
  std::optional<std::string> OptString(int i) const;  // nil gives nullopt
  // A Lua string or a byte-array object; NULs kept. The view lives as long as
  // the value stays on the stack.
  std::string_view BytesView(int i) const;
  std::vector<uint8_t> Bytes(int i) const;
  // An int-array object or a table of numbers, its first entry element 0.
  std::vector<int32_t> IntArray(int i) const;
  // Entries 1..#t of the table at i, read without calling into Lua; nullopt
  // when one of them is not a Lua string. Throws ArgumentError for a value
  // that is not a table.
  std::optional<std::vector<std::string>> StringTable(int i) const;
  // Writes `values` back into the int-array object at i, so a function that
  // changes an array argument shows its writes to the script. A table
  // argument was copied by IntArray and is left alone. Throws IndexError when
  // the lengths differ.
  void StoreIntArray(int i, std::span<const int32_t> values);
  LuaRef Ref(int i) const;                         // any non-nil value
  LuaRef Function(int i) const;                    // a function
  std::optional<LuaRef> OptFunction(int i) const;  // nil gives nullopt
  // The object of a userdata of class `className` (or a class derived from it).
  // nil: NullArgumentError; another value: ArgumentError; a destroyed object:
  // ScriptError naming the class.
  void* ObjectPointer(int i, std::string_view className) const;
  template <class T>
  T* Object(int i, std::string_view className) const {
    return static_cast<T*>(ObjectPointer(i, className));
  }
  // The handle inside an object userdata (nullptr for other values).
  const ObjectHandle* HandleAt(int i) const;
  // Full class name of an object argument, empty when it is none.
  std::string ClassOf(int i) const;

  // ---- pushing ----
  void PushNil();
  void PushBool(bool value);
  void PushNumber(double value);
  void PushString(std::string_view value);  // a Lua string (bytes kept)
  void PushCopy(int i);                     // the very same script value as value i
  void PushRef(const LuaRef& ref);
  // An object of a registered class. One live object always yields the same
  // userdata; a null handle (or one already gone) pushes nil.
  void PushObject(std::string_view className, std::unique_ptr<ObjectHandle> handle);
  // An instance without a C++ object (for "New" of static classes).
  void PushEmptyInstance(std::string_view className);
  // The class table of a registered class, or nil.
  void PushClass(std::string_view fullName);
  void PushByteArray(std::span<const uint8_t> bytes);
  void PushIntArray(std::span<const int32_t> values);
  // Replaces the top `count` pushed values by one list object holding them.
  void WrapList(int count);

  // "Tessel.Util.Uid: argument #1" (0: the function itself), for messages.
  virtual std::string Describe(int i) const;

  int AbsoluteIndex(int i) const { return Abs(i); }
  lua_State* raw() const { return L_; }
  detail::Core& core() const { return core_; }

 protected:
  int Abs(int i) const { return base_ + i; }

  detail::Core& core_;
  lua_State* L_;
  int base_;
};

}  // namespace scripting
