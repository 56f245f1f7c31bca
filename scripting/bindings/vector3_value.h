#pragma once
// Tessel.Vector3 as scripts hold it: an immutable boxed value, shared by the
// binders that take or give vectors.
#include <memory>
#include <string>

#include "engine/value.h"
#include "engine/vector.h"
#include "scripting/binding.h"
#include "scripting/errors.h"
#include "scripting/values.h"

namespace scripting {

class Vector3Value final : public engine::Boxed {
 public:
  explicit Vector3Value(engine::Vector3 value) : value(value) {}
  std::string ToString() const override {
    return "(" + engine::Value(static_cast<double>(value.x)).ToString() + ", " +
           engine::Value(static_cast<double>(value.y)).ToString() + ", " +
           engine::Value(static_cast<double>(value.z)).ToString() + ")";
  }
  const engine::Vector3 value;
};

inline engine::Vector3 Vector3Arg(const CallContext& c, int i) {
  c.Object<const engine::Boxed>(i, "Tessel.Vector3");  // nil and type errors
  auto vector = std::dynamic_pointer_cast<const Vector3Value>(BoxedAt(c, i));
  if (!vector) throw ArgumentError(c.Describe(i) + ": a Vector3 expected");
  return vector->value;
}

inline void PushVector3(CallContext& c, engine::Vector3 value) {
  PushBoxed(c, std::make_shared<const Vector3Value>(value));
}

}  // namespace scripting
