#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <lua.hpp>
#include <map>

#include "scripting/routine.h"
#include "scripting/state.h"

namespace scripting {
namespace {

using ::testing::HasSubstr;

struct LogLine {
  LogLevel level;
  std::string text;
};

// A state with captured log lines and helpers to evaluate script expressions.
class StateTest : public ::testing::Test {
 protected:
  StateTest()
      : state([this](LogLevel level, const std::string& text) {
          log.push_back({level, text});
        }) {}

  // Evaluates a Lua expression and returns it as text (tostring).
  std::string Eval(const std::string& expression) {
    std::string out;
    state.Evaluate("function() return tostring(" + expression + ") end").Call({}, [&](Stack& r) {
      out = r.String(1);
    });
    return out;
  }
  bool True(const std::string& expression) { return Eval(expression) == "true"; }
  // pcall(code) as ok flag and message.
  std::pair<bool, std::string> PCall(const std::string& code) {
    // Starts as false, so a call whose results never arrive does not count as a success.
    bool ok = false;
    std::string message;
    LuaRef f = state.Evaluate("function() return pcall(function() " + code + " end) end");
    f.Call({}, [&](Stack& r) {
      ok = r.Bool(1);
      if (!ok) message = r.String(2);
    });
    return {ok, message};
  }
  int LinesContaining(const std::string& part) const {
    int n = 0;
    // Adds one per matching line, however often the text occurs within it.
    for (const auto& line : log) n += line.text.find(part) != std::string::npos;
    return n;
  }

  // Declared before state: the logger appends to this vector, so it must be built first and
  // destroyed last.
  std::vector<LogLine> log;
  State state;
};

TEST_F(StateTest, BundledModulesOpen) {
  state.OpenCModules();
  EXPECT_EQ(state.StackTop(), 0);
  state.Start();
  EXPECT_EQ(Eval("require('cjson').encode({1,2})"), "[1,2]");
  EXPECT_TRUE(
      True("(function() local v, m = require('cjson.safe').decode('{') "
           "return v == nil and type(m) == 'string' end)()"));
  EXPECT_EQ(Eval("bit.band(0xff, 0x0f)"), "15");
  EXPECT_EQ(Eval("lpeg.match(lpeg.R('az')^1 * lpeg.Cp(), 'abc1')"), "4");
  EXPECT_EQ(Eval("type(package.loaded['socket.core'].gettime)"), "function");
  EXPECT_FALSE(PCall("require('pb')").first);
  ASSERT_EQ(LinesContaining("pb, sproto.core, protobuf.c"), 1);
}

TEST_F(StateTest, FailuresBecomeLuaErrorsAndKeepTheStack) {
  const int top = state.StackTop();
  struct Case {
    const char* code;
    const char* cause;
  };
  for (const Case& c : {Case{"x = = 1", "unexpected symbol"}, Case{"error('boom')", "boom"},
                        Case{"local t = nil; t.x = 1", "attempt to index"},
                        Case{"error({})", "error object is a table"}}) {
    try {
      state.DoString(c.code, "=test");
      ADD_FAILURE() << c.code;
    } catch (const LuaError& e) {
      EXPECT_THAT(e.message(), HasSubstr(c.cause)) << c.code;
    }
    EXPECT_EQ(state.StackTop(), top) << c.code;
  }
  try {
    state.DoString(
        "local function inner() error('deep') end\nfunction outer() inner() end\nouter()",
        "@t.lua");
  } catch (const LuaError& e) {
    EXPECT_THAT(e.traceback(), HasSubstr("inner"));
    EXPECT_THAT(e.traceback(), HasSubstr("t.lua:1"));
  }
}

TEST_F(StateTest, AStuckScriptIsInterruptedWhenTheCheckSaysSo) {
  bool stop = false;
  state.SetInterruptCheck([&] { return stop; });
  state.DoString("n = 0 for i = 1, 100000 do n = n + 1 end", "=quick");  // never interrupted
  EXPECT_TRUE(True("n == 100000"));
  stop = true;
  struct Case {
    const char* what;
    const char* code;
  };
  const Case stuck[] = {
      {"a plain loop", "while true do end"},
      {"a loop in a coroutine made later",
       "local co = coroutine.create(function() while true do end end) "
       "local ok, e = coroutine.resume(co) error(e, 0)"},
  };
  for (const Case& c : stuck) {
    try {
      state.DoString(c.code, "=stuck");
      ADD_FAILURE() << c.what;
    } catch (const LuaError& e) {
      EXPECT_THAT(e.message(), HasSubstr(std::string(kInterruptedMessage))) << c.what;
    }
  }
  stop = false;
  EXPECT_TRUE(True("1 + 1 == 2")) << "the state goes on";
}

// Counts the bytes the state holds and refuses to pass a budget.
struct Budget {
  std::size_t used = 0;
  std::size_t limit = 0;
};
void* BudgetAlloc(void* ud, void* block, std::size_t old, std::size_t size) {
  auto* budget = static_cast<Budget*>(ud);
  if (size == 0) {
    std::free(block);
    budget->used -= old;
    return nullptr;
  }
  if (size > old && budget->used + (size - old) > budget->limit) return nullptr;
  void* grown = std::realloc(block, size);
  if (grown != nullptr) budget->used = budget->used - old + size;
  return grown;
}

TEST(MemoryErrorTest, NamesTheChunkAndFreesWhatTheFailedCallBuilt) {
  Budget budget;
  State state([](LogLevel, const std::string&) {});
  void* ud = nullptr;
  lua_Alloc original = lua_getallocf(state.raw(), &ud);
  ASSERT_EQ(ud, nullptr);
  (void)original;
  budget.used = static_cast<std::size_t>(lua_gc(state.raw(), LUA_GCCOUNT, 0)) * 1024 + 4096;
  budget.limit = budget.used + 4 * 1024 * 1024;
  lua_setallocf(state.raw(), BudgetAlloc, &budget);
  try {
    state.DoString("local t = {} for i = 1, 1e9 do t[i] = string.rep('x', 64) .. i end",
                   "@grow.lua");
    ADD_FAILURE() << "the budget held";
  } catch (const LuaError& e) {
    EXPECT_THAT(e.message(), HasSubstr(std::string(kNotEnoughMemoryMessage)));
    EXPECT_THAT(e.message(), HasSubstr("grow.lua"));
  }
  EXPECT_LT(budget.used, budget.limit / 2 + budget.limit / 4) << "the table was collected";
  EXPECT_NO_THROW(state.DoString("x = string.rep('y', 1000)", "=after"));
  state.Close();  // frees through the budget, before it goes
}

TEST_F(StateTest, CollectionRunsFailingFinalizersProtected) {
  state.DoString(
      "local p = newproxy(true) getmetatable(p).__gc = function() error('gc failed') end");
  const int top = state.StackTop();
  try {
    state.CollectGarbage();
    ADD_FAILURE() << "the finalizer's error was lost";
  } catch (const LuaError& e) {
    EXPECT_THAT(e.message(), HasSubstr("gc failed"));
  }
  EXPECT_EQ(state.StackTop(), top);
  EXPECT_EQ(Eval("1 + 1"), "2");
  state.CollectGarbage();
}

// A bound function that throws while a local with a destructor is alive.
int g_destroyed = 0;
struct Witness {
  // Counts the destructor calls, to show whether the frame of a bound function was unwound
  // properly.
  ~Witness() { ++g_destroyed; }
};

TEST_F(StateTest, ExceptionsCrossAfterLocalsAreGone) {
  state.Register({.module = "Tessel",
                  .name = "Thrower",
                  .statics = {{"Fail",
                               [](CallContext& c) {
                                 Witness witness;
                                 std::vector<int> buffer(64, c.Count());
                                 throw std::runtime_error("failed with " +
                                                          std::to_string(buffer.size()));
                               }},
                              {"Check", [](CallContext& c) { c.PushString(c.String(1)); }}}});
  const int top = state.StackTop();
  g_destroyed = 0;
  LuaRef loop = state.Evaluate(
      "function(n) local fails = 0 for i = 1, n do local ok, m = pcall(Tessel.Thrower.Fail, i) "
      "if not ok and m == 'failed with 64' then fails = fails + 1 end end return fails end");
  double fails = 0;
  loop.Call([](Stack& s) { s.PushNumber(10000); }, [&](Stack& r) { fails = r.Number(1); });
  EXPECT_EQ(fails, 10000);
  EXPECT_EQ(g_destroyed, 10000);
  EXPECT_EQ(state.StackTop(), top);
  auto [ok, message] = PCall("Tessel.Thrower.Check(nil)");
  EXPECT_FALSE(ok);
  EXPECT_THAT(message, HasSubstr(std::string(kNullArgumentErrorPrefix)));
}

TEST_F(StateTest, RegistrationRejectsDuplicates) {
  state.Register({.module = "Tessel", .name = "Once"});
  EXPECT_THROW(state.Register({.module = "Tessel", .name = "Once"}), std::logic_error);
  EXPECT_THROW(
      state.Register({.module = "Tessel",
                      .name = "Twice",
                      .statics = {{"F", [](CallContext&) {}}, {"F", [](CallContext&) {}}}}),
      std::logic_error);
  EXPECT_THROW(state.Register({.module = "Tessel",
                               .name = "Clash",
                               .methods = {{"P", [](CallContext&) {}}},
                               .properties = {{"P", [](CallContext&) {}, nullptr}}}),
               std::logic_error);
  EXPECT_THROW(state.Register({.name = "Orphan", .base = "Tessel.Missing"}), std::logic_error);
}

// A small object model: values that can be destroyed while scripts hold them.
struct Thing {
  int value = 0;
};

class ObjectTest : public StateTest {
 protected:
  ObjectTest() {
    state.Register({.module = "", .name = "Base", .component = true});
    state.Register(
        {.module = "Tessel",
         .name = "Thing",
         .base = "Base",
         .methods = {{"Get", [](CallContext& c) { c.PushNumber(c.Self<Thing>()->value); }},
                     {"Echo", [](CallContext& c) { c.PushCopy(1); }}},
         .properties = {{"Value", [](CallContext& c) { c.PushNumber(c.Self<Thing>()->value); },
                         [](CallContext& c) { c.Self<Thing>()->value = c.Int32(1); }},
                        {"Fixed", [](CallContext& c) { c.PushNumber(1); }, nullptr}},
         .constants = {{"Kind", std::string("thing")}, {"Zero", 0.0}}});
    state.Register(
        {.module = "Tessel",
         .name = "Values",
         .statics = {{"Bytes", [](CallContext& c) { c.PushString(c.BytesView(1)); }},
                     {"Ints",
                      [](CallContext& c) {
                        std::string out;
                        for (int32_t v : c.IntArray(1)) out += std::to_string(v) + ",";
                        c.PushString(out);
                      }},
                     {"IntArray", [](CallContext& c) { c.PushIntArray(c.IntArray(1)); }},
                     {"List",
                      [](CallContext& c) {
                        for (int k = 1; k <= c.Count(); ++k) c.PushCopy(k);
                        c.WrapList(c.Count());
                      }},
                     {"IsBase", [](CallContext& c) { c.PushBool(c.Object<Thing>(1, "Base")); }}},
         .staticProperties = {{"Settable", [](CallContext& c) { c.PushNumber(settable); },
                               [](CallContext& c) { settable = c.Number(1); }}}});
  }
  void Push(const std::string& global, std::shared_ptr<Thing> thing) {
    LuaRef set = state.Evaluate("function(v) " + global + " = v end");
    set.Call([&](Stack& s) { s.PushObject("Tessel.Thing", WeakPtrHandle<Thing>(thing)); });
  }
  static inline double settable = 0;
};

TEST_F(ObjectTest, ObjectsKeepIdentityAndDieCleanly) {
  // Both things hold 7, so the inequality of a1 and b below can only come from identity.
  auto a = std::make_shared<Thing>(Thing{7});
  auto b = std::make_shared<Thing>(Thing{7});
  Push("a1", a);
  Push("a2", a);
  Push("b", b);
  // Pushing the same object twice must give the same userdata, or scripts could not use it as a
  // table key.
  EXPECT_TRUE(True("rawequal(a1, a2)"));
  EXPECT_TRUE(True("a1 ~= b"));
  EXPECT_EQ(Eval("a1:Get()"), "7");
  EXPECT_EQ(Eval("a1.Value"), "7");
  state.DoString("a1.Value = 9");
  EXPECT_EQ(a->value, 9);
  // A Thing is accepted where its base class is asked for.
  EXPECT_TRUE(True("Tessel.Values.IsBase(a1)"));
  EXPECT_TRUE(True("rawequal(a1:Echo(a2), a1)"));
  EXPECT_EQ(Eval("tostring(a1)"), "Tessel.Thing");
  EXPECT_EQ(Eval("tostring(Tessel.Thing)"), "Tessel.Thing");
  EXPECT_EQ(Eval("tostring(Base)"), "Base");
  EXPECT_EQ(Eval("tostring(Tessel.Values)"), "Tessel.Values");
  // Drops the only owner while scripts still hold the userdata. Calls and property reads must then
  // report a destroyed object, and b, which still has its owner, must keep working.
  a.reset();
  auto [ok, message] = PCall("a2:Get()");
  EXPECT_FALSE(ok);
  EXPECT_THAT(message, HasSubstr("Tessel.Thing object is destroyed"));
  EXPECT_FALSE(PCall("return a2.Value").first);
  EXPECT_EQ(Eval("b:Get()"), "7");
}

TEST_F(ObjectTest, MembersAndConstantsFollowTheirKinds) {
  struct Case {
    const char* code;
    bool ok;
    const char* message;
  };
  auto thing = std::make_shared<Thing>();
  Push("t", thing);
  // An empty message matches any text, so the rows that succeed check just the flag. t.Get() uses
  // a dot and passes no self, which has to give a hint about the colon.
  const Case cases[] = {
      {"assert(Tessel.Thing.Kind == 'thing' and Tessel.Thing.Zero == 0)", true, ""},
      {"Tessel.Thing.Kind = 'other'", false, "read-only"},
      {"t.Fixed = 2", false, "read-only"},
      {"t.Nothing = 2", false, "has no member"},
      {"Tessel.Values.Settable = 3; assert(Tessel.Values.Settable == 3)", true, ""},
      {"t.Get()", false, "use ':'"},
      {"t.Value = 'x'", false, "argument error"},
      {"t.Value = 1.5", false, "integer expected"},
  };
  for (const Case& c : cases) {
    auto [ok, message] = PCall(c.code);
    EXPECT_EQ(ok, c.ok) << c.code << ": " << message;
    EXPECT_THAT(message, HasSubstr(c.message)) << c.code;
  }
}

TEST_F(ObjectTest, ArraysAcceptScriptFormsAndReportErrorKinds) {
  // The Lua string holds a zero byte between a and b, so its length is 3. Code that treated it as
  // a C string would stop after the first letter.
  EXPECT_EQ(Eval("Tessel.Values.Bytes('a\\0b') == 'a\\0b'"), "true");
  EXPECT_EQ(Eval("Tessel.Values.Bytes(Tessel.ByteArray.New('a\\0b')) == 'a\\0b'"), "true");
  // Indexes start at 0 here, unlike in Lua tables, so [1] is the zero byte in the middle.
  EXPECT_EQ(Eval("Tessel.ByteArray.New('a\\0b')[1]"), "0");
  EXPECT_EQ(Eval("Tessel.ByteArray.New('a\\0b').Length"), "3");
  EXPECT_EQ(Eval("Tessel.Values.Ints({5, -2, 7})"), "5,-2,7,");
  EXPECT_EQ(Eval("Tessel.Values.Ints(Tessel.IntArray.New({5, -2, 7}))"), "5,-2,7,");
  EXPECT_EQ(Eval("Tessel.Values.IntArray({4, 5})[0]"), "4");
  EXPECT_EQ(Eval("#Tessel.Values.IntArray({4, 5})"), "2");
  EXPECT_EQ(Eval("table.concat(Tessel.Values.IntArray({4, 5}):ToTable(), ',')"), "4,5");
  EXPECT_EQ(Eval("Tessel.Values.List(1, 'a').Count"), "2");
  // Lists also count from 0: of the values 1 and 'a', index 1 is the second.
  EXPECT_EQ(Eval("Tessel.Values.List(1, 'a')[1]"), "a");
  struct Case {
    const char* code;
    std::string_view kind;
  };
  // nil and a wrong type are separate kinds of error, and so is a bad index. The indexes 1e300,
  // -1e300 and 0/0 fit no integer; converting such a double in C++ is undefined, so they have to
  // be refused while still a number.
  const Case cases[] = {
      {"Tessel.Values.Bytes(nil)", kNullArgumentErrorPrefix},
      {"Tessel.Values.Bytes({})", kArgumentErrorPrefix},
      {"Tessel.Values.Ints(nil)", kNullArgumentErrorPrefix},
      {"Tessel.Values.Ints('x')", kArgumentErrorPrefix},
      {"Tessel.Values.Ints({1, 'x'})", kArgumentErrorPrefix},
      {"Tessel.Values.Ints({1.5})", kArgumentErrorPrefix},
      {"Tessel.Values.IsBase(Tessel.IntArray.New({}))", kArgumentErrorPrefix},
      {"return Tessel.Values.IntArray({4, 5})[2]", kIndexErrorPrefix},
      {"return Tessel.Values.IntArray({4, 5})[-1]", kIndexErrorPrefix},
      {"return Tessel.Values.IntArray({4, 5})[0.5]", kIndexErrorPrefix},
      {"return Tessel.Values.IntArray({4, 5})[1e300]", kIndexErrorPrefix},
      {"return Tessel.Values.IntArray({4, 5})[0/0]", kIndexErrorPrefix},
      {"local a = Tessel.IntArray.New({4}) a[-1e300] = 1", kIndexErrorPrefix},
      {"return Tessel.ByteArray.New('ab')[2]", kIndexErrorPrefix},
      {"return Tessel.Values.List()[0]", kIndexErrorPrefix},
  };
  for (const Case& c : cases) {
    auto [ok, message] = PCall(c.code);
    EXPECT_FALSE(ok) << c.code;
    EXPECT_THAT(message, HasSubstr(std::string(c.kind))) << c.code;
  }
}

// Lua guarantees a C function only a few free stack slots; pushing more
// must grow the stack first.
TEST_F(ObjectTest, ManyValuesGrowTheStack) {
  // Each unpack passes 2000 separate arguments, far more than the slots a C function starts with.
  state.DoString("many = {} for i = 1, 2000 do many[i] = i end");
  EXPECT_EQ(Eval("Tessel.Values.List(unpack(many)).Count"), "2000");
  // The last element has index 1999 because lists count from 0, and its value is 2000.
  EXPECT_EQ(Eval("Tessel.Values.List(unpack(many))[1999]"), "2000");
  EXPECT_EQ(Eval("Tessel.Values.IntArray(many).Length"), "2000");
  LuaRef count = state.Evaluate("function(...) return select('#', ...) end");
  double got = 0;
  count.Call(
      [](Stack& s) {
        // The callback reserves nothing itself, so PushString has to make room as it goes.
        for (int k = 0; k < 5000; ++k) s.PushString("x");
      },
      [&](Stack& r) { got = r.Number(1); });
  EXPECT_EQ(got, 5000);
}

TEST_F(StateTest, FunctionLookupWalksTablesEachTime) {
  // A missing function is an empty result and one log line, not an exception.
  EXPECT_FALSE(state.GetFunction("Game.OnInitOK"));
  EXPECT_EQ(LinesContaining("Game.OnInitOK"), 1);
  state.DoString("Game = { OnInitOK = function() return 1 end }");
  double result = 0;
  state.GetFunction("Game.OnInitOK")->Call({}, [&](Stack& r) { result = r.Number(1); });
  EXPECT_EQ(result, 1);
  // Replacing the field must show in the next lookup, so a function found earlier may not be
  // cached under its name.
  state.DoString("Game.OnInitOK = function() return 2 end");
  state.GetFunction("Game.OnInitOK")->Call({}, [&](Stack& r) { result = r.Number(1); });
  EXPECT_EQ(result, 2);
  // OnInitOK is a function, not a table, so the walk ends there with an empty result.
  EXPECT_FALSE(state.GetFunction("Game.OnInitOK.x"));
}

TEST_F(StateTest, ReferencesFailDefinedAfterClose) {
  LuaRef f = state.Evaluate("function() end");
  // Still held when the state closes, so its destructor runs with no Lua state to release it in.
  LuaRef kept = state.Evaluate("{}");
  state.Close();
  EXPECT_FALSE(state.IsOpen());
  // Each way into the state must throw the same message after Close.
  const std::function<void()> uses[] = {
      [&] { f.Call(); },
      [&] { state.DoString("x = 1"); },
      [&] { state.DoFile("Main.lua"); },
      [&] { state.CollectGarbage(); },
      [&] { state.GetFunction("Main"); },
      [&] { state.FireLoopEvent(State::LoopEvent::kFrame, 0.1); },
  };
  for (const auto& use : uses) {
    try {
      use();
      ADD_FAILURE() << "no error after Close";
    } catch (const LuaError& e) {
      EXPECT_EQ(e.message(), kStateClosedMessage);
    }
  }
  // Releasing twice and closing twice are both allowed and must do nothing the second time.
  f.Release();
  f.Release();
  state.Close();
}

TEST_F(StateTest, AScriptMayCloseItsOwnState) {
  state.Register({.module = "Tessel", .name = "Closer", .statics = {{"Close", [](CallContext& c) {
                                                                       c.state().Close();
                                                                     }}}});
  state.DoString("Tessel.Closer.Close(); x = 1");
  EXPECT_FALSE(state.IsOpen());
  EXPECT_THROW(state.DoString("x = 2"), LuaError);
}

// A reference made while a script closes its own state is a closed-state
// error, never a use of the absent state.
TEST(ClosingStateTest, ReferencesMadeWhileClosingFailDefined) {
  // The first use closes the state before Evaluate can keep the returned table. The second closes
  // it inside a bound function that then asks for a reference to its own argument.
  const std::function<void(State&)> uses[] = {
      [](State& s) { s.Evaluate("(function() Tessel.Closer.Close() return {} end)()"); },
      [](State& s) { s.DoString("Tessel.Closer.CloseAndKeep({})"); },
  };
  for (const auto& use : uses) {
    // Each use closes its state, so each gets a new one.
    State state([](LogLevel, const std::string&) {});
    state.Register({.module = "Tessel",
                    .name = "Closer",
                    .statics = {{"Close", [](CallContext& c) { c.state().Close(); }},
                                {"CloseAndKeep", [](CallContext& c) {
                                   c.state().Close();
                                   const LuaRef kept = c.Ref(1);
                                 }}}});
    try {
      use(state);
      ADD_FAILURE() << "no error";
    } catch (const LuaError& e) {
      EXPECT_THAT(e.message(), HasSubstr(std::string(kStateClosedMessage)));
    }
    EXPECT_FALSE(state.IsOpen());
  }
}

TEST_F(StateTest, LooperFiresHandlersInOrderAndSurvivesFailures) {
  // The failing handler stands between two working ones, so seeing 'c' proves that the remaining
  // handlers still run after an error.
  state.DoString(
      "calls = {} "
      "Tessel.Looper.Add('Frame', function(dt) calls[#calls + 1] = 'a' .. dt end) "
      "Tessel.Looper.Add('Frame', function() error('bad handler') end) "
      "late = Tessel.Looper.Add('LateFrame', function() calls[#calls + 1] = 'late' end) "
      "Tessel.Looper.Add('Frame', function() calls[#calls + 1] = 'c' end)");
  state.FireLoopEvent(State::LoopEvent::kFrame, 0.5);
  state.FireLoopEvent(State::LoopEvent::kLateFrame, 0.5);
  // dt is 0.5, so the first handler writes 'a0.5'. 'late' comes last because its event is fired
  // second.
  EXPECT_EQ(Eval("table.concat(calls, ' ')"), "a0.5 c late");
  EXPECT_EQ(LinesContaining("bad handler"), 1);
  EXPECT_TRUE(True("Tessel.Looper.Remove(late)"));
  EXPECT_FALSE(PCall("Tessel.Looper.Add('Tick', print)").first);
  // Four handlers were added and one removed; the unknown event 'Tick' was refused and added
  // nothing, which leaves 3.
  EXPECT_EQ(state.LoopHandlerCount(), 3u);
}

TEST_F(StateTest, CoroutinesYieldTheirWaits) {
  std::shared_ptr<Coroutine> started;
  state.SetRoutineDriver({.start =
                              [&](std::shared_ptr<Coroutine> co) {
                                started = co;
                                return uint64_t{42};
                              },
                          .stop = {}});
  state.DoString(
      "done = false "
      "id = Tessel.Routine.Start(function(a, b) "
      "  local R = Tessel.Routine "
      "  R.WaitSeconds(a) R.NextFrame() R.EndOfFrame() R.Await(function() return done end) "
      "  error('end ' .. b) end, 0.25, 'x')");
  EXPECT_EQ(Eval("id"), "42");
  ASSERT_TRUE(started);
  using Kind = engine::Wait::Kind;
  engine::Wait wait = started->Resume();
  EXPECT_EQ(wait.kind(), Kind::kSeconds);
  EXPECT_EQ(wait.seconds(), 0.25);
  EXPECT_EQ(started->Resume().kind(), Kind::kNextFrame);
  EXPECT_EQ(started->Resume().kind(), Kind::kEndOfFrame);
  wait = started->Resume();
  ASSERT_EQ(wait.kind(), Kind::kCondition);
  EXPECT_FALSE(wait.condition()());
  state.DoString("done = true");
  EXPECT_TRUE(wait.condition()());
  try {
    started->Resume();
    ADD_FAILURE();
  } catch (const LuaError& e) {
    EXPECT_THAT(e.message(), HasSubstr("end x"));
  }
  EXPECT_TRUE(started->IsDone());
  EXPECT_EQ(started->Resume().kind(), Kind::kDone);
}

// The loader answers from a map; require and DoFile read only through it.
class MapLoader : public FileLoader {
 public:
  std::optional<std::vector<uint8_t>> ReadFile(const std::string& name) override {
    // Recorded before the lookup, so names that are not found appear in reads too.
    reads.push_back(name);
    auto it = files.find(name);
    if (it == files.end()) return std::nullopt;
    return std::vector<uint8_t>(it->second.begin(), it->second.end());
  }
  std::map<std::string, std::string> files;
  std::vector<std::string> reads;
};

TEST_F(StateTest, PackageModeReadsThroughTheLoader) {
  MapLoader loader;
  SetProcessLoader(&loader);
  loader.files["Logic/Network"] = "return { name = 'network' }";
  loader.files["Main.lua"] = "main_ran = true";
  state.Start();
  EXPECT_EQ(Eval("require('Logic.Network').name"), "network");
  state.DoFile("Main.lua");
  EXPECT_TRUE(True("main_ran"));
  EXPECT_EQ(Eval("#package.loaders"), "2");
  EXPECT_FALSE(PCall("require('string_that_is_no_file')").first);
  EXPECT_THROW(state.DoFile("Missing"), LuaError);
  EXPECT_EQ(loader.reads, (std::vector<std::string>{"Logic/Network", "Main.lua",
                                                    "string_that_is_no_file", "Missing"}));
  SetProcessLoader(nullptr);
}

}  // namespace
}  // namespace scripting
