#include <gtest/gtest.h>

#include <string>

#include "scripting/bindings/bindings.h"
#include "scripting/state.h"

namespace scripting {
namespace {

// Runs `body` as a script function and returns its results as texts.
std::vector<std::string> RunScript(State& state, const std::string& body, int results) {
  std::vector<std::string> out;
  state.Evaluate("function() " + body + " end").Call({}, [&](Stack& r) {
    for (int i = 1; i <= results; ++i) out.push_back(r.IsNil(i) ? "nil" : r.String(i));
  });
  return out;
}

int TokenCount(const std::string& text) {
  int tokens = text.empty() ? 0 : 1;
  for (char c : text) tokens += c == ' ';
  return tokens;
}

TEST(GlobalMethodScrambleScript, MembersAnswerScripts) {
  State state;
  BindGlobalMethod(state);
  const std::vector<std::string> out = RunScript(state, R"(
    local G = Tessel.GlobalMethod
    return G.GetWCAFormula3(), G.GetWCAFormula2(),
           G.GetCubeSulotionBy222ByWhite('UFUFRRRRFDFDDBDBLLLLUBUB'),
           G.NewGetCubeSulotionBy222ByWhite('UUUUFFFFLLLLDDDDBBBBRRRR'),
           G.GetCubeSulotionBy222ByYellow('DDDDLLLLFFFFUUUURRRRBBBB'),
           G.NewGetCubeSulotionBy222ByYellow('RDRDBBBBDLDLLULUFFFFRURU'),
           type(G.GetCFOPSlover(string.rep('U', 9) .. string.rep('R', 9) .. string.rep('F', 9) ..
                                string.rep('D', 9) .. string.rep('L', 9) .. string.rep('B', 9))),
           tostring(G.New()))",
                                                 8);
  EXPECT_GE(TokenCount(out[0]), 1);
  EXPECT_LE(TokenCount(out[0]), 21);
  EXPECT_EQ(TokenCount(out[1]), 11);
  EXPECT_EQ(out[2], "R'");
  EXPECT_EQ(out[3], "Solved");
  EXPECT_EQ(out[4], "Solved");
  EXPECT_EQ(out[5], "F'");
  EXPECT_EQ(out[6], "string") << "the CFOP members stay in place";
  EXPECT_NE(out[7].find("GlobalMethod"), std::string::npos) << out[7];
}

TEST(GlobalMethodScrambleScript, BadTextsAreScriptErrors) {
  State state;
  BindGlobalMethod(state);
  for (const std::string argument : {"'UUUURRRRFFFFDDDDLLLLBBB'", "nil", ""}) {
    const std::vector<std::string> out =
        RunScript(state,
                  "local ok, m = pcall(Tessel.GlobalMethod.GetCubeSulotionBy222ByWhite" +
                      (argument.empty() ? "" : ", " + argument) + ") return tostring(ok), m",
                  2);
    EXPECT_EQ(out[0], "false") << argument;
    if (argument != "") {
      EXPECT_NE(out[1].find("24 letters"), std::string::npos) << out[1];
    }
  }
  EXPECT_EQ(RunScript(state, "return tostring(pcall(Tessel.GlobalMethod.GetWCAFormula2, 1))", 1)[0],
            "false");
}

}  // namespace
}  // namespace scripting
