#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "scripting/bindings/bindings.h"
#include "scripting/bindings/global_method.h"
#include "scripting/state.h"
#include "testing/cube_simulator.h"
#include "testing/random_cube.h"

namespace scripting {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

const std::string kAfterF = "UUUUUULLLURRURRURRFFFFFFFFFRRRDDDDDDLLDLLDLLDBBBBBBBBB";

std::string FlippedEdge() {
  testkit::PieceState s;
  s.edgeFlip[1] = 1;
  return testkit::FaceletsOf(s);
}

std::string TwistedCorner() {
  testkit::PieceState s;
  s.cornerTwist[0] = 1;
  return testkit::FaceletsOf(s);
}

std::string SwappedEdges() {
  testkit::PieceState s;
  std::swap(s.edgePerm[0], s.edgePerm[1]);
  return testkit::FaceletsOf(s);
}

std::string MirroredCorner() {
  std::string f(testkit::kSolvedFacelets);
  std::swap(f[8], f[9]);
  return f;
}

TEST(GlobalMethodCfopTest, UnsolvedCubesGiveEmptyStringsAndOneWarning) {
  const std::string cases[] = {FlippedEdge(), TwistedCorner(), SwappedEdges(), MirroredCorner(),
                               std::string(54, '?')};
  for (const std::string& facelets : cases) {
    std::vector<std::string> lines;
    const WarningSink warn = [&](std::string_view line) { lines.emplace_back(line); };
    EXPECT_EQ(GlobalMethod::GetCFOPSlover(facelets, warn), "") << facelets;
    std::string cross = "x", f2l = "x", oll = "x", pll = "x";
    GlobalMethod::GetCFOPSloverByStep(facelets, cross, f2l, oll, pll, warn);
    EXPECT_EQ(cross + f2l + oll + pll, "") << facelets;
    ASSERT_EQ(lines.size(), 2u) << facelets;
    EXPECT_THAT(lines[0], HasSubstr("GetCFOPSlover: cube not solved, ErrorCode "));
    EXPECT_THAT(lines[1], HasSubstr("GetCFOPSloverByStep: cube not solved, ErrorCode "));
  }
}

TEST(GlobalMethodCfopTest, ShortStringWarnsAndThrows) {
  std::vector<std::string> lines;
  const WarningSink warn = [&](std::string_view line) { lines.emplace_back(line); };
  const std::string shortText = kAfterF.substr(0, 53);
  EXPECT_THROW(GlobalMethod::GetCFOPSlover(shortText, warn), std::invalid_argument);
  std::string cross, f2l, oll, pll;
  EXPECT_THROW(GlobalMethod::GetCFOPSloverByStep(shortText, cross, f2l, oll, pll, warn),
               std::invalid_argument);
  EXPECT_THAT(lines,
              ElementsAre("GetCFOPSlover: facelet string of 53 characters, 54 needed",
                          "GetCFOPSloverByStep: facelet string of 53 characters, 54 needed"));
}

class GlobalMethodScriptTest : public ::testing::Test {
 protected:
  GlobalMethodScriptTest()
      : state([this](LogLevel level, const std::string& text) {
          if (level == LogLevel::kWarning) warnings.push_back(text);
        }) {
    BindGlobalMethod(state);
  }

  // The results of a script expression list, each through tostring.
  std::vector<std::string> Results(const std::string& call, int count) {
    std::vector<std::string> out;
    state.Evaluate("function() return " + call + " end").Call({}, [&](Stack& r) {
      for (int i = 1; i <= count; ++i) out.push_back(r.IsNil(i) ? "nil" : r.String(i));
    });
    return out;
  }
  std::pair<bool, std::string> PCall(const std::string& call) {
    bool ok = false;
    std::string message;
    state.Evaluate("function() return pcall(function() return " + call + " end) end")
        .Call({}, [&](Stack& r) {
          ok = r.Bool(1);
          if (!ok) message = r.String(2);
        });
    return {ok, message};
  }

  std::vector<std::string> warnings;
  State state;
};

TEST_F(GlobalMethodScriptTest, EntryPointsReturnTheirStrings) {
  const std::string f = "'" + kAfterF + "'";
  const std::string u = "'" + testkit::ApplyMoves("U") + "'";
  EXPECT_THAT(Results("Tessel.GlobalMethod.GetCFOPSlover(" + f + ")", 1), ElementsAre("F'"));
  EXPECT_THAT(Results("Tessel.GlobalMethod.GetCFOPSloverByStep(" + f + ", nil, nil, nil, nil)", 4),
              ElementsAre("F'", "", "", ""));
  EXPECT_THAT(Results("Tessel.GlobalMethod.GetCFOPSloverByStep(" + u + ", nil, nil, nil, nil)", 4),
              ElementsAre("", "", "", "U'"));
  const std::string flipped = "'" + FlippedEdge() + "'";
  EXPECT_THAT(Results("Tessel.GlobalMethod.GetCFOPSlover(" + flipped + ")", 1), ElementsAre(""));
  EXPECT_EQ(warnings.size(), 1u);
}

TEST_F(GlobalMethodScriptTest, BadCallsRaiseScriptErrors) {
  const std::string f = "'" + kAfterF + "'";
  const std::string calls[] = {
      "Tessel.GlobalMethod.GetCFOPSlover()",
      "Tessel.GlobalMethod.GetCFOPSlover(" + f + ", nil)",
      "Tessel.GlobalMethod.GetCFOPSlover(nil)",
      "Tessel.GlobalMethod.GetCFOPSlover('UUU')",
      "Tessel.GlobalMethod.GetCFOPSloverByStep(" + f + ")",
      "Tessel.GlobalMethod.GetCFOPSloverByStep(" + f + ", nil, nil, nil)",
      "Tessel.GlobalMethod.GetCFOPSloverByStep(" + f + ", nil, nil, nil, nil, nil)",
      "Tessel.GlobalMethod.GetCFOPSloverByStep('UUU', nil, nil, nil, nil)",
  };
  for (const std::string& call : calls) EXPECT_FALSE(PCall(call).first) << call;
  EXPECT_THAT(PCall("Tessel.GlobalMethod.GetCFOPSlover('UUU')").second,
              HasSubstr("facelet string of 3 characters, 54 needed"));
}

TEST_F(GlobalMethodScriptTest, RegistersOnce) {
  EXPECT_TRUE(state.HasClass("Tessel.GlobalMethod"));
  EXPECT_THROW(BindGlobalMethod(state), std::logic_error);
}

}  // namespace
}  // namespace scripting
