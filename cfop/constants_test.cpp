/*
 * Checks the fixed algorithm tables against their keys and against the tables derived from them.
 * The pair keys are recomputed with the separate cube simulator, while the cross, slot, OLL and
 * PLL lookups are compared with key lists, counts and a few rows written out here. The derived
 * tables are built by whichever test first asks for them, so the tests need no set order.
 */
#include "cfop/constants.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "cfop/test_util.h"
#include "cfop/tools.h"
#include "testing/cube_simulator.h"

namespace Brevik {
namespace {

using namespace Constants;

TEST(TablesTest, CrossKeysCoverEveryEdgeStickerButTheHomeOnce) {
  struct Group {
    int code;
    int whiteHome;
  };
  // Orange, green, blue, red, 23 entries each.
  const Group groups[] = {{kOrange, 52}, {kGreen, 50}, {kBlue, 48}, {kRed, 46}};
  for (int g = 0; g < 4; ++g) {
    std::set<int> stickers;
    for (int k = 23 * g; k < 23 * g + 23; ++k) {
      EXPECT_EQ(CrossKeys[k].Face, groups[g].code) << k;
      stickers.insert(CrossKeys[k].WhiteEdge);
      EXPECT_EQ(CrossCase(CrossKeys[k].Face, CrossKeys[k].WhiteEdge), k);
    }
    std::set<int> want(EdgePositions.begin(), EdgePositions.end());
    // White on its home sticker means the edge is solved, so 24 stickers less that one leave 23
    // keys.
    want.erase(groups[g].whiteHome);
    EXPECT_EQ(stickers, want) << g;
  }
  EXPECT_EQ(CrossCase(kGreen, 50), -1);
  EXPECT_EQ(CrossCase(14, 1), -1);
}

TEST(TablesTest, StringsAreKeptAsWritten) {
  const std::set<int> doubleBlanks = {26,  79,  106, 123, 132, 141, 145,
                                      146, 148, 152, 153, 158, 163, 171};
  for (int k = 0; k < 383; ++k) {
    EXPECT_EQ(F2L_Algs[k].find("  ") != std::string_view::npos, doubleBlanks.count(k) == 1) << k;
  }
  for (int c = 0; c < 58; ++c) EXPECT_EQ(OLL_Algs[c].empty(), c == 7) << c;
  for (int c = 0; c < 22; ++c) EXPECT_EQ(PLL_Algs[c].empty(), c == 7) << c;
  EXPECT_EQ(F2L_Algs[237], "R U' R'");
  EXPECT_EQ((F2L_Keys[237]), (F2LKey{41, 44}));
}

// Entry k's key is where the inverse of its algorithm, on the solved cube,
// carries the green stickers of the front-right edge (5) and corner (8).
TEST(TablesTest, F2LKeysFollowFromTheirAlgorithms) {
  const auto& facelet = testutil::FaceletOfSticker();
  std::array<int, 54> stickerOf{};
  for (int s = 0; s < 54; ++s) stickerOf[facelet[s]] = s;
  std::string marked(54, '.');
  marked[facelet[5]] = 'e';
  marked[facelet[8]] = 'c';
  for (int k = 0; k < 383; ++k) {
    // Entry 237 is R U' R', so R U R' is applied: R lifts 5 to 37 and 8 to 38, U carries them to
    // 41 and 44, and R' leaves them there.
    const std::string after = testkit::ApplyMoves(testkit::InvertMoves(F2L_Algs[k]), marked);
    const auto edge = after.find('e'), corner = after.find('c');
    // A lost mark makes find return npos, which must stop the test before it is used as an index.
    ASSERT_TRUE(edge < 54 && corner < 54) << k;
    const F2LKey key{stickerOf[edge], stickerOf[corner]};
    EXPECT_EQ(key, F2L_Keys[k]) << k;
  }
}

TEST(TablesTest, SlotMapsHoldEveryKeyTheirSlotCanMeet) {
  // Two entries with one key would overwrite each other and lower the count, so 383 also proves
  // the keys distinct. Slot 3 lacks one, and the second check below shows that it is entry 50.
  const int want[] = {383, 383, 383, 382};
  for (int slot = 0; slot < 4; ++slot) {
    int keys = 0;
    bool usesEntry50 = false;
    for (const auto& row : F2LSlotTable(slot)) {
      for (std::int16_t k : row) {
        keys += k >= 0;
        usesEntry50 = usesEntry50 || k == 50;
      }
    }
    EXPECT_EQ(keys, want[slot]) << slot;
    EXPECT_EQ(usesEntry50, slot != 3) << slot;
  }
  EXPECT_EQ(F2LSlotTable(0)[37][38], 237);  // OB pair on top, turned to the front
  EXPECT_EQ(F2LSlotTable(3)[41][44], 237);
  EXPECT_EQ(F2LSlotTable(0)[14][17], -1);  // each slot's solved key
  EXPECT_EQ(F2LSlotTable(1)[23][26], -1);
  EXPECT_EQ(F2LSlotTable(2)[32][35], -1);
  EXPECT_EQ(F2LSlotTable(3)[5][8], -1);
}

std::set<int> AsSet(const OllRow& row) { return {row.begin(), row.end()}; }

TEST(TablesTest, OllRows) {
  const auto& rows = OLL_Capsules();
  EXPECT_EQ(AsSet(rows[0]), (std::set<int>{39, 43, 37, 44, 41, 2, 11, 20}));
  // Row 1 is row 0's case a quarter turn round: bringing right to front sends its 11, 20 and 29 to
  // row 0's 2, 11 and 20.
  EXPECT_EQ(AsSet(rows[1]), (std::set<int>{43, 41, 39, 38, 37, 11, 20, 29}));
  EXPECT_EQ(AsSet(rows[12]), (std::set<int>{0, 2, 18, 20, 37, 39, 41, 43}));
  EXPECT_EQ(AsSet(rows[14]), AsSet(rows[12]));
  for (int r = 228; r < 232; ++r) {
    EXPECT_EQ(AsSet(rows[r]), (std::set<int>{1, 10, 19, 28, 36, 38, 42, 44})) << r;
  }
  for (int r = 28; r < 32; ++r) EXPECT_EQ(rows[r], OllRow{}) << r;
}

// Forgets which colour each triple has, since a turn of the top passes the colours round. Rows are
// equal when they split the twelve stickers alike.
std::set<std::set<int>> Grouping(const PllRow& row) {
  std::set<std::set<int>> out;
  for (const auto& triple : row) out.insert({triple.begin(), triple.end()});
  return out;
}

TEST(TablesTest, PllRows) {
  const auto& rows = PLL_Capsules();
  EXPECT_EQ(Grouping(rows[0]),
            (std::set<std::set<int>>{{0, 2, 10}, {9, 11, 28}, {18, 19, 20}, {1, 27, 29}}));
  EXPECT_EQ(Grouping(rows[28]),
            (std::set<std::set<int>>{{0, 1, 2}, {9, 10, 11}, {18, 19, 20}, {27, 28, 29}}));
  for (int c = 0; c < 22; ++c) {
    // These cases look the same after a quarter turn; in case 7 each side keeps a single colour
    // whatever the pre-turn.
    const bool allAlike = c == 3 || c == 7 || c == 16 || c == 17;
    // These look the same only after a half turn, so row 3 must also match row 1.
    const bool repeatsAfterTwo = c == 2 || c == 6;
    for (int p = 1; p < 4; ++p) {
      EXPECT_EQ(Grouping(rows[4 * c + p]) == Grouping(rows[4 * c]),
                allAlike || (repeatsAfterTwo && p == 2))
          << c << " " << p;
    }
    if (repeatsAfterTwo) {
      EXPECT_EQ(Grouping(rows[4 * c + 3]), Grouping(rows[4 * c + 1])) << c;
    }
  }
}

}  // namespace
}  // namespace Brevik
