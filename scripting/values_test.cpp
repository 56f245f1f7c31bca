#include "scripting/values.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/component.h"
#include "engine/world.h"
#include "testing/log_capture.h"

namespace scripting {
namespace {

using ::testing::HasSubstr;

class Counter : public engine::Component {
 public:
  int value = 3;
};

// Never added as a boxed type, so it crosses as plain Tessel.Boxed.
class Note final : public engine::Boxed {
 public:
  std::string ToString() const override { return "note"; }
};

class ValuesTest : public ::testing::Test {
 protected:
  ValuesTest() {
    state.Register(
        {.module = "Tessel",
         .name = "Counter",
         .methods = {{"Get", [](CallContext& c) { c.PushNumber(c.Self<Counter>()->value); }}},
         .component = true});
    RegisterEngineType<Counter>(state, "Tessel.Counter");
    state.SetRoutineDriver(RoutineDriverFor(*owner));
  }
  // Calls a script function given as source text with boxed arguments.
  engine::Value::List Call(const std::string& function, std::span<const engine::Value> args = {}) {
    return CallWithValues(state.Evaluate(function), args);
  }
  engine::Value Eval(const std::string& expression) {
    return Call("function() return " + expression + " end").at(0);
  }

  // The order of these members matters: capture and owner need the world, and the state, whose
  // logger writes to the world's log, is destroyed first.
  engine::World world;
  testkit::LogCapture capture{world.log()};
  Counter* owner = world.CreateObject("Owner").AddComponent<Counter>();
  // Every level is logged as an error, so an empty capture.Errors() means the state logged nothing
  // at all.
  State state{[this](LogLevel, const std::string& text) { world.log().Error(text); }};
};

TEST_F(ValuesTest, BoxedKindsRoundTrip) {
  Counter* counter = world.CreateObject("Thing").AddComponent<Counter>();
  auto note = std::make_shared<Note>();
  struct Case {
    engine::Value in;
    engine::Value out;
  };
  const Case cases[] = {
      {{}, {}},
      {true, true},
      {std::int64_t{1} << 53, static_cast<double>(std::int64_t{1} << 53)},
      {-2.5, -2.5},
      {std::string("a\0b", 3), std::string("a\0b", 3)},
      {engine::Bytes{0, 1, 255}, engine::Bytes{0, 1, 255}},
      {engine::Value::List{1, "x", engine::Value::List{}},
       engine::Value::List{1.0, "x", engine::Value::List{}}},
      {engine::Value(counter), engine::Value(counter)},
      {engine::Value::BoxedRef(note), engine::Value::BoxedRef(note)},
  };
  for (const Case& c : cases) {
    const engine::Value::List args{c.in};
    const auto results = Call("function(...) return ... end", args);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0], c.out) << c.in.ToString();
  }
  EXPECT_EQ(Call("function() end").size(), 0u);
  const auto two = Call("function() return 1, 'a' end");
  EXPECT_EQ(two, (engine::Value::List{1.0, "a"}));
  // A script table crosses as a reference and comes back as the same table.
  const engine::Value table = Eval("{}");
  ASSERT_EQ(table.kind(), engine::Value::Kind::kBoxed);
  const engine::Value::List args{table};
  state.DoString("kept = {}");
  const engine::Value::List keptArgs{Eval("kept")};
  EXPECT_EQ(Call("function(t) return rawequal(t, kept) end", keptArgs).at(0), true);
  EXPECT_EQ(Call("function(b) return b:ToString() end",
                 std::vector<engine::Value>{engine::Value::BoxedRef(note)})
                .at(0),
            "note");
}

TEST_F(ValuesTest, AListHoldingItselfIsAnErrorNotACrash) {
  const engine::Value::List args{engine::Value::List{1.0}};
  const int top = state.StackTop();
  try {
    // Script index 0 is the list's only element, so the list now contains just itself, and reading
    // the result descends until the nesting limit throws.
    Call("function(l) l[0] = l return l end", args);
    ADD_FAILURE() << "a list holding itself was read";
  } catch (const ArgumentError& e) {
    EXPECT_THAT(e.what(), HasSubstr("does a list hold itself"));
  }
  EXPECT_EQ(state.StackTop(), top);
  // The state still works after the error, and args is unchanged because the script altered its
  // own list object, not the engine's value.
  EXPECT_EQ(Call("function(l) return l end", args).at(0), args[0]);
}

TEST_F(ValuesTest, EngineObjectsKeepIdentityAndDieCleanly) {
  Counter* a = world.CreateObject("A").AddComponent<Counter>();
  Counter* b = world.CreateObject("B").AddComponent<Counter>();
  const engine::Value::List args{a, a, b};
  const auto results = Call(
      "function(x, y, z) held = x return rawequal(x, y), x == z, x:Get(), tostring(x), "
      "tostring(Tessel.Counter) end",
      args);
  EXPECT_EQ(results, (engine::Value::List{true, false, 3.0, "Tessel.Counter", "Tessel.Counter"}));
  world.DestroyImmediate(a->sceneObject());
  const auto after = Call("function() return pcall(function() return held:Get() end) end");
  EXPECT_EQ(after.at(0), false);
  EXPECT_THAT(after.at(1).ToString(), HasSubstr("Tessel.Counter object is destroyed"));
  EXPECT_EQ(Eval("held == held"), true);
}

TEST_F(ValuesTest, ScriptRoutinesRunOnTheOwnersFrames) {
  state.DoString(
      "steps = {} "
      "Tessel.Routine.Start(function() steps[#steps + 1] = 'start' "
      "  Tessel.Routine.WaitSeconds(0.1) steps[#steps + 1] = 'waited' "
      "  Tessel.Routine.NextFrame() steps[#steps + 1] = 'next' end)");
  EXPECT_EQ(Eval("table.concat(steps, ' ')"), "start");
  world.RunFrames(2, 1.0 / 30);
  EXPECT_EQ(Eval("table.concat(steps, ' ')"), "start");
  world.RunFrames(1, 1.0 / 30);
  EXPECT_EQ(Eval("table.concat(steps, ' ')"), "start waited");
  world.RunFrames(1, 1.0 / 30);
  EXPECT_EQ(Eval("table.concat(steps, ' ')"), "start waited next");

  state.DoString(
      "ready = false "
      "Tessel.Routine.Start(function() Tessel.Routine.Await(function() return ready end) steps = "
      "'awaited' end) "
      "forever = Tessel.Routine.Start(function() while true do Tessel.Routine.NextFrame() ticks = "
      "(ticks or 0) + 1 end end)");
  world.RunFrames(2, 1.0 / 30);
  EXPECT_EQ(Eval("type(steps)"), "table");
  state.DoString("ready = true");
  world.RunFrames(1, 1.0 / 30);
  EXPECT_EQ(Eval("steps"), "awaited");
  state.DoString("Tessel.Routine.Stop(forever) stopped_at = ticks");
  world.RunFrames(2, 1.0 / 30);
  EXPECT_EQ(Eval("ticks == stopped_at"), true);
  state.DoString(
      "Tessel.Routine.Start(function() while true do Tessel.Routine.NextFrame() late = (late or 0) "
      "+ 1 end end)");
  world.DestroyImmediate(owner->sceneObject());
  const engine::Value before = Eval("late");
  world.RunFrames(2, 1.0 / 30);
  EXPECT_EQ(Eval("late"), before);
  EXPECT_TRUE(capture.Errors().empty());
}

}  // namespace
}  // namespace scripting
