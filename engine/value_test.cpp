/*
 * Checks the text form of values, the separation of their kinds, and what an object value reads as
 * after its object is destroyed.
 */
#include "engine/value.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/world.h"

namespace engine {
namespace {

// A minimal payload kind, to show that Value uses a Boxed type's own ToString.
struct Point : Boxed {
  int x, y;
  Point(int x, int y) : x(x), y(y) {}
  std::string ToString() const override {
    return "(" + std::to_string(x) + "," + std::to_string(y) + ")";
  }
};

TEST(ValueTest, TextForms) {
  World world;
  SceneObject& object = world.CreateObject("Cube");
  struct Case {
    Value value;
    std::string text;
  };
  // The edge cases are the smallest 64-bit integer, a whole double that prints without a fraction,
  // NaN, infinity, an empty list and a nil inside a list.
  const Case cases[] = {
      {Value(), "null"},
      {Value(true), "True"},
      {Value(false), "False"},
      {Value(0), "0"},
      {Value(-42), "-42"},
      {Value(std::numeric_limits<std::int64_t>::min()), "-9223372036854775808"},
      {Value(0.5), "0.5"},
      {Value(0.1), "0.1"},
      {Value(3.0), "3"},
      {Value(std::nan("")), "NaN"},
      {Value(-HUGE_VAL), "-Infinity"},
      {Value("text"), "text"},
      {Value(Bytes{'a', 'b'}), "ab"},
      {Value(Value::List{1, "x", Value()}), "[1, x, null]"},
      {Value(Value::List{}), "[]"},
      {Value(&object), "Cube"},
      {Value(std::make_shared<Point>(1, 2)), "(1,2)"},
  };
  for (const Case& test : cases) EXPECT_EQ(test.value.ToString(), test.text);
}

TEST(ValueTest, KindsAreKeptApart) {
  EXPECT_EQ(Value("1").kind(), Value::Kind::kString);  // not a bool, though a pointer
  EXPECT_EQ(Value(1).kind(), Value::Kind::kInt);
  EXPECT_EQ(Value(1.0f).kind(), Value::Kind::kDouble);
  // Variant equality compares the alternative before the content, so equal numbers of different
  // kinds differ.
  EXPECT_NE(Value(1), Value(1.0));
  EXPECT_NE(Value(1), Value(true));
  EXPECT_EQ(Value(Value::List{1, "a"}), Value(Value::List{1, "a"}));
  ASSERT_NE(Value(7).Get<std::int64_t>(), nullptr);
  // Get points into the temporary Value, so the content is read within the same expression.
  EXPECT_EQ(*Value(7).Get<std::int64_t>(), 7);
  EXPECT_EQ(Value(7).Get<std::string>(), nullptr);
}

TEST(ValueTest, AnObjectValueReadsAbsentOnceDestroyed) {
  World world;
  SceneObject& object = world.CreateObject("Cube");
  Value value(&object);
  // Outside a frame and any callback this also frees the object, so the handle has to notice
  // without reading it.
  world.DestroyImmediate(object);
  EXPECT_EQ(value.ToString(), "null");
  // The value keeps its object kind, so Get still returns a pointer; it is the handle inside that
  // tests false.
  EXPECT_FALSE(*value.Get<Value::ObjectRef>());
}

}  // namespace
}  // namespace engine
