#pragma once
// Base of everything the world owns (scene objects, their transforms and
// components) and the one weak handle type used to refer to them. A handle
// to a destroyed object reads as absent; it never dangles.

#include <concepts>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>

namespace engine {

class World;

class Object {
 public:
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  // False once the world has destroyed the object (its memory may live on a
  // little longer, but nothing may use it).
  bool IsAlive() const { return life_->alive; }
  // A number unique within the process, for display and hashing.
  std::int64_t id() const { return id_; }
  virtual std::string ToString() const = 0;

 protected:
  Object();
  virtual ~Object();

 private:
  friend class World;
  template <class T>
  friend class Handle;
  struct Life {
    bool alive = true;
  };
  void MarkDead() { life_->alive = false; }

  std::shared_ptr<Life> life_;
  std::int64_t id_;
};

// Weak reference to an Object of type T. Copyable, cheap, main-thread only.
// Two handles compare equal when they name the same live object; every handle
// to a destroyed object equals the empty handle.
template <class T>
class Handle {
 public:
  Handle() = default;
  Handle(std::nullptr_t) {}
  Handle(T* object) : object_(object), life_(object ? object->life_ : nullptr) {}
  Handle(T& object) : Handle(&object) {}
  template <class U>
  requires(std::convertible_to<U*, T*> && !std::same_as<U, T>) Handle(const Handle<U>& other)
      : Handle(static_cast<T*>(other.get())) {}

  // The object, or nullptr when empty or destroyed.
  T* get() const { return life_ && life_->alive ? object_ : nullptr; }
  explicit operator bool() const { return get() != nullptr; }
  // Throws std::logic_error instead of touching a destroyed object.
  T* operator->() const { return &Deref(); }
  T& operator*() const { return Deref(); }

  // The same object seen as U, or an empty handle when it is not a U.
  template <class U>
  Handle<U> As() const {
    return Handle<U>(dynamic_cast<U*>(get()));
  }

  template <class U>
  friend bool operator==(const Handle& a, const Handle<U>& b) {
    return static_cast<const Object*>(a.get()) == static_cast<const Object*>(b.get());
  }
  friend bool operator==(const Handle& a, std::nullptr_t) { return !a; }

 private:
  T& Deref() const {
    T* object = get();
    if (object == nullptr) throw std::logic_error("use of a destroyed or empty engine object");
    return *object;
  }

  T* object_ = nullptr;
  std::shared_ptr<const Object::Life> life_;
};

template <class T>
Handle(T*) -> Handle<T>;
template <class T>
Handle(T&) -> Handle<T>;

}  // namespace engine
