#pragma once
// The boxed value: what a message body, a script argument or a script result
// can be. Other kinds of payload derive from Boxed and bring their own text.

#include <concepts>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/object.h"

namespace engine {

class Boxed {
 public:
  virtual ~Boxed() = default;
  virtual std::string ToString() const = 0;
};

using Bytes = std::vector<std::uint8_t>;

class Value {
 public:
  using List = std::vector<Value>;
  using ObjectRef = Handle<Object>;
  using BoxedRef = std::shared_ptr<const Boxed>;
  enum class Kind { kNil, kBool, kInt, kDouble, kString, kBytes, kList, kObject, kBoxed };

  Value() = default;
  Value(std::nullptr_t) {}
  Value(bool b) : v_(b) {}
  template <std::integral I>
  requires(!std::same_as<I, bool>) Value(I i) : v_(static_cast<std::int64_t>(i)) {}
  Value(double d) : v_(d) {}
  Value(std::string s) : v_(std::move(s)) {}
  Value(std::string_view s) : v_(std::string(s)) {}
  Value(const char* s) : v_(std::string(s)) {}
  Value(Bytes b) : v_(std::move(b)) {}
  Value(List l) : v_(std::move(l)) {}
  template <class T>
  Value(Handle<T> h) : v_(ObjectRef(h)) {}
  template <std::derived_from<Object> T>
  Value(T* object) : v_(ObjectRef(object)) {}
  Value(const void*) = delete;  // any other pointer would silently become a bool
  Value(BoxedRef b) : v_(std::move(b)) {}

  Kind kind() const { return static_cast<Kind>(v_.index()); }
  bool IsNil() const { return kind() == Kind::kNil; }
  // The content when it is a T (bool, std::int64_t, double, std::string,
  // Bytes, List, ObjectRef, BoxedRef), else nullptr.
  template <class T>
  const T* Get() const {
    return std::get_if<T>(&v_);
  }

  // Nil "null", bools "True"/"False", integers in decimal, doubles in their
  // shortest round-trip form, texts and byte strings as they are, lists as
  // "[a, b]", objects by their own text ("null" once destroyed), and boxed
  // kinds by their own ToString.
  std::string ToString() const;

  friend bool operator==(const Value&, const Value&) = default;

 private:
  std::variant<std::monostate, bool, std::int64_t, double, std::string, Bytes, List, ObjectRef,
               BoxedRef>
      v_;
};

}  // namespace engine
