/*
 * Turns a Value into text by visiting its variant with one overload for each alternative. Lists
 * recurse through Value::ToString, while objects and boxed values supply their own text.
 */
#include "engine/value.h"

#include <charconv>
#include <cmath>

namespace engine {
namespace {

std::string DoubleText(double d) {
  if (std::isnan(d)) return "NaN";
  if (std::isinf(d)) return d > 0 ? "Infinity" : "-Infinity";
  // The shortest round-trip form of a double takes at most 24 characters, so the buffer is large
  // enough and the error code needs no check. There is no terminator; result.ptr marks the end.
  char buffer[32];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, d);
  return std::string(buffer, result.ptr);
}

struct TextOf {
  std::string operator()(std::monostate) const { return "null"; }
  std::string operator()(bool b) const { return b ? "True" : "False"; }
  std::string operator()(std::int64_t i) const { return std::to_string(i); }
  std::string operator()(double d) const { return DoubleText(d); }
  std::string operator()(const std::string& s) const { return s; }
  std::string operator()(const Bytes& b) const { return std::string(b.begin(), b.end()); }
  std::string operator()(const Value::List& list) const {
    std::string text = "[";
    for (std::size_t i = 0; i < list.size(); ++i) {
      if (i > 0) text += ", ";
      text += list[i].ToString();
    }
    return text + "]";
  }
  // A handle to a destroyed object tests false, so the object is not touched.
  std::string operator()(const Value::ObjectRef& object) const {
    return object ? object->ToString() : "null";
  }
  std::string operator()(const Value::BoxedRef& boxed) const {
    return boxed ? boxed->ToString() : "null";
  }
};

}  // namespace

std::string Value::ToString() const { return std::visit(TextOf{}, v_); }

}  // namespace engine
