#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "scripting/bindings/bindings.h"
#include "scripting/bindings/script_eval_test_support.h"
#include "scripting/state.h"

namespace scripting {
namespace {

using ::testing::StartsWith;

class BindTwophaseTest : public ::testing::Test {
 protected:
  BindTwophaseTest() {
    BindTwophase(state);
    state.DoString(R"lua(
      CSI = Tessel.CubeSolutionInterface
      solved = 'UUUUUUUUURRRRRRRRRFFFFFFFFFDDDDDDDDDLLLLLLLLLBBBBBBBBB'
      function joined(list)
        local out = {}
        for i = 0, list.Count - 1 do out[#out + 1] = list[i] end
        return table.concat(out)
      end
    )lua");
  }

  std::string Eval(const std::string& expression) { return testsupport::Eval(state, expression); }
  std::string PCallError(const std::string& code) { return testsupport::PCallError(state, code); }

  State state;
};

TEST_F(BindTwophaseTest, SolutionIsAListOfMoveCharacters) {
  EXPECT_EQ(Eval("CSI.Solution(solved).Count"), "22");
  EXPECT_EQ(Eval("joined(CSI.Solution(solved))"), "RLUURlBBUURRFFLLDDLLFF");
  EXPECT_EQ(Eval("CSI.Solution(solved)[5]"), "l");
  EXPECT_EQ(Eval("tostring(CSI.New())"), "Tessel.CubeSolutionInterface");
}

TEST_F(BindTwophaseTest, BadInput) {
  EXPECT_EQ(Eval("CSI.Solution(nil).Count"), "0");
  EXPECT_EQ(Eval("CSI.Solution('UUU').Count"), "0");
  for (const char* call : {"CSI.Solution()", "CSI.Solution({})", "CSI.Solution(solved, 1)"}) {
    EXPECT_THAT(PCallError(call), StartsWith(std::string(kArgumentErrorPrefix))) << call;
  }
  // The state goes on after the errors.
  EXPECT_EQ(Eval("joined(CSI.Solution(solved))"), "RLUURlBBUURRFFLLDDLLFF");
}

}  // namespace
}  // namespace scripting
