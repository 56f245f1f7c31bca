#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "scripting/bindings/bindings.h"
#include "scripting/bindings/script_eval_test_support.h"
#include "scripting/state.h"

namespace scripting {
namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;

// Helpers of the snippets: packets from hex text, nets as facelet letters.
constexpr const char* kPrelude = R"lua(
  local function bytes(hex)
    return (hex:gsub('%s', ''):gsub('..', function(h) return string.char(tonumber(h, 16)) end))
  end
  solved = bytes('12345678 33333333 123456789ABC 0000 00000000')
  solvedBytes = Tessel.ByteArray.New(solved)
  BD = Tessel.BluetoothDecoder
  MD = Tessel.MixerDecoder
  function facelets(net)
    local faces = { [1] = 'D', [2] = 'F', [3] = 'L', [4] = 'B', [5] = 'R', [6] = 'U' }
    local out = {}
    for i = 1, 54 do out[i] = faces[net[i]] or '?' end
    return table.concat(out)
  end
)lua";

class BindDeviceTest : public ::testing::Test {
 protected:
  BindDeviceTest() {
    BindDevice(state);
    state.DoString(kPrelude);
  }

  std::string Eval(const std::string& expression) { return testsupport::Eval(state, expression); }
  std::string PCallError(const std::string& code) { return testsupport::PCallError(state, code); }

  State state;
};

TEST_F(BindDeviceTest, DecodesPacketsGivenAsObjectsOrStrings) {
  EXPECT_EQ(Eval("BD.WHITE"), "6");
  EXPECT_EQ(Eval("BD.YELLOW + BD.BLUE + BD.RED + BD.GREEN + BD.ORANGE"), "15");
  const std::string solved = "UUUUUUUUURRRRRRRRRFFFFFFFFFDDDDDDDDDLLLLLLLLLBBBBBBBBB";
  EXPECT_EQ(Eval("facelets(BD.ConverseToPaperType(solved))"), solved);
  EXPECT_EQ(Eval("facelets(BD.ConverseToPaperType(solvedBytes))"), solved);
  EXPECT_EQ(Eval("BD.ConverseToPaperType(solvedBytes).Length"), "55");
  EXPECT_EQ(Eval("BD.ConverseToPaperType('short')[5]"), "0");
  // A byte above 0x7F must be read unsigned: 0xBC is edge ids 11 and 12.
  EXPECT_EQ(Eval("BD.converseToAssembleType(BD.ConverseToPaperType(solved))[13]"), "188");
  EXPECT_EQ(Eval("BD.converseToAssembleType(BD.ConverseToPaperType(solved)).Length"), "16");
  EXPECT_EQ(Eval("tostring(BD.New())"), "Tessel.BluetoothDecoder");
}

TEST_F(BindDeviceTest, UntaggedPacketsComeBackAsTheVeryArgument) {
  EXPECT_EQ(Eval("rawequal(MD.CubeDataMixDecoder(solvedBytes), solvedBytes)"), "true");
  EXPECT_EQ(Eval("rawequal(MD.CubeDataMixDecoder(solved), solved)"), "true");
  EXPECT_EQ(Eval("rawequal(MD.New():CubeDataMixDecoderTest(solvedBytes), solvedBytes)"), "true");
  state.DoString("tagged = solved:sub(1, 18) .. string.char(0xA7, 0x93)");
  EXPECT_EQ(Eval("type(MD.CubeDataMixDecoder(tagged))"), "userdata");
  EXPECT_EQ(Eval("MD.CubeDataMixDecoder(tagged).Length"), "20");
  EXPECT_EQ(Eval("MD.CubeDataMixDecoder(tagged)[19]"), "0");
  EXPECT_EQ(Eval("MD.New():CubeDataMixDecoderTest(tagged)[0] == MD.CubeDataMixDecoder(tagged)[0]"),
            "true");
  EXPECT_EQ(Eval("tostring(MD.New())"), "Tessel.MixerDecoder");
}

TEST_F(BindDeviceTest, BadArgumentsRaiseTheLayersErrors) {
  struct Case {
    const char* code;
    std::string_view kind;
  };
  const Case cases[] = {
      {"BD.ConverseToPaperType(nil)", kNullArgumentErrorPrefix},
      {"MD.CubeDataMixDecoder(nil)", kNullArgumentErrorPrefix},
      {"MD.New():CubeDataMixDecoderTest(nil)", kNullArgumentErrorPrefix},
      {"BD.converseToAssembleType(nil)", kNullArgumentErrorPrefix},
      {"BD.ConverseLineSet(nil, 1, 1, 2, 3)", kNullArgumentErrorPrefix},
      {"local t = {} for i = 1, 54 do t[i] = 1 end BD.converseToAssembleType(t)",
       kIndexErrorPrefix},
      {"BD.ConverseLineSet(Tessel.IntArray.New({0, 0}), 1, 1, 1, 2)", kIndexErrorPrefix},
      {"BD.ConverseChangeFaceAgain(Tessel.IntArray.New({0, 0}), 0, 1, 0, -1)", kIndexErrorPrefix},
      {"BD.ConverseAngleSetXfirst({}, 1, 3, 0, 1, 2)", kIndexErrorPrefix},
  };
  for (const Case& c : cases)
    EXPECT_THAT(PCallError(c.code), StartsWith(std::string(c.kind))) << c.code;
}

TEST_F(BindDeviceTest, WritesReachIntArrayObjectsButNotTables) {
  state.DoString(R"lua(
    cells = Tessel.IntArray.New({0, 0, 0, 0})
    status = BD.ConverseAngleSetXfirst(cells, 6, 3, 1, 2, 3)
    BD.ConverseChangeFaceAgain(cells, 0, 1, 2, 3)
    plain = {0, 0, 0, 0}
    tableStatus = BD.ConverseLineSet(plain, 1, 2, 1, 2)
    badStatus = BD.ConverseLineSet(cells, 13, 1, 1, 2)
  )lua");
  EXPECT_EQ(Eval("status"), "0");
  EXPECT_EQ(Eval("table.concat(cells:ToTable(), ',')"), "3,0,6,4");
  EXPECT_EQ(Eval("tableStatus .. ' ' .. table.concat(plain, ',')"), "0 0,0,0,0");
  EXPECT_EQ(Eval("badStatus"), "4");
  EXPECT_EQ(Eval("BD.converseAssembleAngle(BD.YELLOW, BD.BLUE, BD.RED)"), "1");
  EXPECT_EQ(Eval("BD.converseAssembleLineFace(BD.BLUE, BD.YELLOW)"), "2");
  EXPECT_EQ(Eval("BD.converseAssembleLineContains(BD.RED, BD.GREEN, BD.GREEN)"), "true");
}

TEST_F(BindDeviceTest, MainPrintsOneLine) {
  testing::internal::CaptureStdout();
  state.DoString("MD.Main()");
  const std::string line = testing::internal::GetCapturedStdout();
  EXPECT_THAT(line, StartsWith("18, 52, 86, 120, 51, 51, 51, 51, "));
  EXPECT_THAT(line, HasSubstr(", 0, \n"));
}

}  // namespace
}  // namespace scripting
