#include "platform/java_bridge.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace platform {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using K = JavaKind;

class JavaBridgeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    java.DefineClass(
        {.name = "demo.Greeter",
         .staticMethods = {{"Version",
                            {},
                            [](JavaInstance*, const JavaArgs&) {
                              return JavaValue(std::int32_t{3});
                            }}},
         .methods = {{"Greet",
                      {K::kString},
                      [](JavaInstance*, const JavaArgs& a) {
                        return JavaValue(a[0].IsNull() ? "nobody" : "hi " + a[0].AsString());
                      }},
                     {"Store",
                      {K::kString, K::kBytes},
                      [](JavaInstance*, const JavaArgs&) { return JavaValue(); },
                      /*secretArguments=*/true},
                     {"Broken",
                      {},
                      [](JavaInstance*, const JavaArgs&) -> JavaValue {
                        throw std::runtime_error("deep down");
                      }}},
         .staticFields = {
             {"instance", [this] { return JavaValue(java.MakeInstance("demo.Greeter")); }}}});
  }
  JavaBridge java;
};

TEST_F(JavaBridgeTest, HandlesAreCountedUntilReleased) {
  {
    JavaClass greeter = java.FindClass("demo.Greeter");
    EXPECT_EQ(greeter.CallStatic("Version"), JavaValue(std::int32_t{3}));
    JavaObject object = java.NewObject("demo.Greeter");
    JavaObject field = greeter.GetStaticObject("instance");
    EXPECT_EQ(java.LiveHandles(), 3);
    EXPECT_EQ(object.Call("Greet", {"you"}), JavaValue("hi you"));
    EXPECT_EQ(field.Call("Greet", {nullptr}), JavaValue("nobody"));
    object.Reset();
    EXPECT_EQ(java.LiveHandles(), 2);
  }
  EXPECT_EQ(java.LiveHandles(), 0);
  std::vector<std::string> lines;
  for (const auto& record : java.calls()) lines.push_back(record.ToString());
  EXPECT_THAT(lines, ElementsAre("demo.Greeter::Version()", "new demo.Greeter",
                                 "demo.Greeter::instance", "demo.Greeter.Greet(\"you\")",
                                 "demo.Greeter.Greet(null)", "release demo.Greeter object",
                                 "release demo.Greeter object", "release demo.Greeter class"));
}

TEST_F(JavaBridgeTest, EveryFailureIsAJavaErrorAndLeaksNoHandle) {
  const auto message = [&](auto&& call) {
    try {
      call();
    } catch (const JavaError& error) {
      return std::string(error.what());
    }
    return std::string("no error");
  };
  EXPECT_THAT(message([&] { java.FindClass("demo.Missing"); }), HasSubstr("no such class"));
  EXPECT_THAT(message([&] { java.NewObject("demo.Greeter").Call("Greet", {std::int32_t{1}}); }),
              HasSubstr("no such method: demo.Greeter.Greet(int)"));
  EXPECT_THAT(message([&] { java.NewObject("demo.Greeter").Call("Greet"); }),
              HasSubstr("no such method"));
  EXPECT_THAT(message([&] { java.FindClass("demo.Greeter").CallStatic("Greet", {"x"}); }),
              HasSubstr("no such method"));
  EXPECT_THAT(message([&] { java.NewObject("demo.Greeter").Call("Broken"); }),
              HasSubstr("deep down"));
  EXPECT_THAT(message([&] { JavaObject().Call("Greet", {"x"}); }), HasSubstr("null object"));
  EXPECT_THAT(message([&] { java.FindClass("demo.Greeter").GetStatic("other"); }),
              HasSubstr("no such field"));
  java.FailMethod("Greet");
  EXPECT_THAT(message([&] { java.NewObject("demo.Greeter").Call("Greet", {"x"}); }),
              HasSubstr("java.lang.RuntimeException"));
  EXPECT_EQ(java.LiveHandles(), 0);
}

TEST_F(JavaBridgeTest, SecretArgumentsAreMaskedInTheRecordAndTrace) {
  std::vector<std::string> trace;
  java.SetTrace([&](std::string_view line) { trace.emplace_back(line); });
  java.NewObject("demo.Greeter").Call("Store", {"token-123", JavaBytes{1, 2}});
  EXPECT_THAT(trace, ElementsAre("new demo.Greeter", "demo.Greeter.Store(\"***\", \"***\")",
                                 "release demo.Greeter object"));
  for (const auto& record : java.calls()) {
    EXPECT_THAT(record.ToString(), ::testing::Not(HasSubstr("token-123")));
  }
}

}  // namespace
}  // namespace platform
