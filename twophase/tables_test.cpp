// The embedded tables: sizes, spot values, agreement with the cube model,
// and pruning depths recomputed by a plain queue-based search.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <deque>
#include <functional>
#include <random>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/sha256.h"
#include "twophase/coord_cube.h"
#include "twophase/near_goal_filter.h"
#include "twophase/pair_distances.h"
#include "twophase/symmetry.h"

namespace Tessel {
namespace {

using Bytes = std::span<const std::uint8_t>;

// Views the object's own storage, so nothing is copied. Taking the table by reference keeps its
// array type, and sizeof then gives the whole table instead of the size of a pointer. 16-bit
// entries appear in the machine's byte order, which the digests below therefore depend on.
template <class T>
Bytes BytesOf(const T& table) {
  return {reinterpret_cast<const std::uint8_t*>(&table), sizeof table};
}

// The blocks in the order the generator writes them.
const struct Block {
  const char* name;
  Bytes bytes;
  // Written out as a number so that a changed array bound shows up as a failure. twistMove has
  // 2187 rows of 18 two-byte entries, 78732 bytes; Slice_Twist_Prun packs 1082565 entries two to a
  // byte, rounded up to 541283.
  std::size_t expectedSize;
} kBlocks[] = {
    {"twistMove", BytesOf(CoordCube::twistMove), 78732},
    {"flipMove", BytesOf(CoordCube::flipMove), 73728},
    {"parityMove", BytesOf(CoordCube::parityMove), 72},
    {"FRtoBR_Move", BytesOf(CoordCube::FRtoBR_Move), 427680},
    {"URFtoDLF_Move", BytesOf(CoordCube::URFtoDLF_Move), 725760},
    {"URtoDF_Move", BytesOf(CoordCube::URtoDF_Move), 725760},
    {"URtoUL_Move", BytesOf(CoordCube::URtoUL_Move), 47520},
    {"MergeURtoULandUBtoDF", BytesOf(CoordCube::MergeURtoULandUBtoDF), 225792},
    {"Slice_URFtoDLF_Parity_Prun", BytesOf(CoordCube::Slice_URFtoDLF_Parity_Prun), 483840},
    {"Slice_URtoDF_Parity_Prun", BytesOf(CoordCube::Slice_URtoDF_Parity_Prun), 483840},
    {"Slice_Twist_Prun", BytesOf(CoordCube::Slice_Twist_Prun), 541283},
    {"Slice_Flip_Prun", BytesOf(CoordCube::Slice_Flip_Prun), 506880},
};

TEST(TablesTest, BlockSizes) {
  std::size_t total = 0;
  for (const auto& block : kBlocks) {
    EXPECT_EQ(block.bytes.size(), block.expectedSize) << block.name;
    total += block.bytes.size();
  }
  EXPECT_EQ(total, 4320887u);
}

// A move applied to a fresh cube with the coordinate set, as the model
// defines it: `power` clockwise quarter turns of `axis`.
template <class Setter, class Getter>
void ExpectMoveTable(const char* name, const std::int16_t (*table)[18], int size, Setter set,
                     Getter get, bool corners) {
  // Stops a broken table from flooding the log. The limit is tested between rows, so the row that
  // reaches it is still finished.
  int failures = 0;
  for (int i = 0; i < size && failures < 5; ++i) {
    for (int m = 0; m < 18; ++m) {
      CubieCube c;
      set(c, i);
      // m / 3 is the axis and m % 3 + 1 the number of quarter turns: m = 5 turns axis 1 three
      // times.
      for (int k = 0; k <= m % 3; ++k) {
        // Multiplying one kind of piece is enough, because the coordinate under test depends on
        // corners alone or on edges alone.
        if (corners) {
          c.cornerMultiply(CubieCube::moveCube[m / 3]);
        } else {
          c.edgeMultiply(CubieCube::moveCube[m / 3]);
        }
      }
      // The cast cuts the model's value to 16 bits, as the table does; without it, large URtoDF
      // values would never match.
      if (table[i][m] != static_cast<std::int16_t>(get(c))) {
        ADD_FAILURE() << name << "[" << i << "][" << m << "] = " << table[i][m];
        ++failures;
      }
    }
  }
}

TEST(TablesTest, MoveTablesFollowTheModel) {
  auto i16 = [](int v) { return static_cast<std::int16_t>(v); };
  ExpectMoveTable(
      "twistMove", CoordCube::twistMove, 2187, [&](CubieCube& c, int v) { c.setTwist(i16(v)); },
      [](const CubieCube& c) { return c.getTwist(); }, true);
  ExpectMoveTable(
      "flipMove", CoordCube::flipMove, 2048, [&](CubieCube& c, int v) { c.setFlip(i16(v)); },
      [](const CubieCube& c) { return c.getFlip(); }, false);
  ExpectMoveTable(
      "FRtoBR_Move", CoordCube::FRtoBR_Move, 11880,
      [&](CubieCube& c, int v) { c.setFRtoBR(i16(v)); },
      [](const CubieCube& c) { return c.getFRtoBR(); }, false);
  ExpectMoveTable(
      "URFtoDLF_Move", CoordCube::URFtoDLF_Move, 20160,
      [&](CubieCube& c, int v) { c.setURFtoDLF(i16(v)); },
      [](const CubieCube& c) { return c.getURFtoDLF(); }, true);
  // Stored as the low 16 bits: entries of non-phase-2 moves exceed them.
  ExpectMoveTable(
      "URtoDF_Move", CoordCube::URtoDF_Move, 20160, [](CubieCube& c, int v) { c.setURtoDF(v); },
      [](const CubieCube& c) { return c.getURtoDF(); }, false);
  ExpectMoveTable(
      "URtoUL_Move", CoordCube::URtoUL_Move, 1320,
      [&](CubieCube& c, int v) { c.setURtoUL(i16(v)); },
      [](const CubieCube& c) { return c.getURtoUL(); }, false);
  // This table has no entry of its own in kBlocks, so its meaning is checked here and its equality
  // with URtoUL_Move in the next test.
  ExpectMoveTable(
      "UBtoDF_Move", CoordCube::UBtoDF_Move, 1320,
      [&](CubieCube& c, int v) { c.setUBtoDF(i16(v)); },
      [](const CubieCube& c) { return c.getUBtoDF(); }, false);
  // An example of such a cut entry: move 3 is a quarter turn outside phase 2, and -13992 is what
  // the low 16 bits 51544 read as when signed.
  EXPECT_EQ(CoordCube::URtoDF_Move[0][3], -13992);

  for (int p = 0; p < 2; ++p) {
    for (int m = 0; m < 18; ++m) {
      // A quarter turn flips the parity; a half turn (m % 3 == 1) is two of them and leaves it as
      // it was.
      EXPECT_EQ(CoordCube::parityMove[p][m], m % 3 == 1 ? p : 1 - p) << p << " " << m;
    }
  }
  for (int i = 0; i < 336; ++i) {
    for (int j = 0; j < 336; ++j) {
      // ASSERT ends the test at the first wrong pair, as there are 112896 of them.
      ASSERT_EQ(CoordCube::MergeURtoULandUBtoDF[i][j],
                CubieCube::getURtoDF(static_cast<std::int16_t>(i), static_cast<std::int16_t>(j)))
          << i << " " << j;
    }
  }
}

// The builders of the two edge-triple tables agree with each other, which is
// why one block serves both.
TEST(TablesTest, EdgeTripleTablesAreEqual) {
  // Builds just these two tables afresh. Comparing them with each other and then one with the
  // embedded block shows that the block is right for both names.
  TableSet t;
  CoordCube::CoordCube5(t);
  CoordCube::CoordCube6(t);
  EXPECT_EQ(t.URtoUL_Move, t.UBtoDF_Move);
  EXPECT_EQ(
      std::memcmp(t.URtoUL_Move.data(), CoordCube::URtoUL_Move, sizeof CoordCube::URtoUL_Move), 0);
}

// All three powers of axes 0 and 3, and the half turn (m % 3 == 1) of the other four axes, in
// ascending order.
constexpr int kPhase2Moves[] = {0, 1, 2, 4, 7, 9, 10, 11, 13, 16};

TEST(TablesTest, MovePatterns) {
  for (int m = 0; m < 18; ++m) {
    const int axis = m / 3;
    const bool quarter = m % 3 != 1;
    const bool upDown = axis == 0 || axis == 3;
    // Both sides are booleans. From twist 0, move 3 (a quarter turn of axis 1) must give a nonzero
    // twist, while move 4, its half turn, must come back to 0.
    EXPECT_EQ(CoordCube::twistMove[0][m] == 0, upDown || !quarter) << m;
    EXPECT_EQ(CoordCube::flipMove[0][m] != 0, quarter && (axis == 2 || axis == 5)) << m;
  }
  // Phase-2 moves keep a phase-2 cube in the subgroup.
  for (int m : kPhase2Moves) {
    for (int s = 0; s < 24; ++s) ASSERT_LT(CoordCube::FRtoBR_Move[s][m], 24) << s << " " << m;
    for (int i = 0; i < 20160; ++i) {
      // The lower bound matters as much as the upper one: a value too large for 16 bits can be
      // stored as a negative number, which would pass the upper check alone.
      ASSERT_GE(CoordCube::URFtoDLF_Move[i][m], 0);
      ASSERT_LT(CoordCube::URFtoDLF_Move[i][m], 20160) << i << " " << m;
      ASSERT_GE(CoordCube::URtoDF_Move[i][m], 0);
      ASSERT_LT(CoordCube::URtoDF_Move[i][m], 20160) << i << " " << m;
    }
  }
}

TEST(TablesTest, SetPruningOnlyClearsBits) {
  const struct {
    std::int32_t index;
    std::uint8_t value;
    // Even indices use the low four bits and odd ones the high four. A write ANDs the new value
    // into the old: 5 over 3 leaves 1, so 0xF3 becomes 0xF1. A value is thus stored intact over an
    // unset entry, 15, but not in general over one already set.
    std::uint8_t before, after;
  } cases[] = {
      {0, 3, 0xFF, 0xF3}, {1, 3, 0xFF, 0x3F},  // into an unset entry
      {0, 5, 0xF3, 0xF1}, {1, 5, 0x3F, 0x1F},  // the smaller bits stay
      {0, 9, 0x2F, 0x29},                      // the neighbour is untouched
  };
  for (const auto& c : cases) {
    std::uint8_t table[1] = {c.before};
    CoordCube::setPruning(table, c.index, c.value);
    EXPECT_EQ(table[0], c.after) << c.index << " " << int(c.value);
    EXPECT_EQ(CoordCube::getPruning(table, c.index), c.after >> (4 * (c.index & 1)) & 15);
  }
}

// Distances from index 0 by a plain queue-based search.
std::vector<std::int8_t> Distances(std::int32_t entries, std::span<const int> moves,
                                   const std::function<std::int32_t(std::int32_t, int)>& next) {
  // -1 means not reached yet and doubles as the visited mark. An index that stays unreached keeps
  // it and can't equal a table entry, which is 0 to 15.
  std::vector<std::int8_t> distance(entries, -1);
  std::deque<std::int32_t> queue{0};
  distance[0] = 0;
  while (!queue.empty()) {
    const std::int32_t i = queue.front();
    queue.pop_front();
    for (int m : moves) {
      const std::int32_t j = next(i, m);
      // The queue hands out indices in order of distance, so the first visit is already the
      // shortest and later ones are dropped.
      if (distance[j] >= 0) continue;
      distance[j] = static_cast<std::int8_t>(distance[i] + 1);
      queue.push_back(j);
    }
  }
  return distance;
}

struct PruningCase {
  const char* name;
  const std::uint8_t* table;
  // Counts four-bit entries, not bytes, so it is about twice the block's size.
  std::int32_t entries;
  // The deepest distance that occurs; the test requires it to be present and anything deeper to be
  // absent.
  int largest;
  std::function<std::int32_t(std::int32_t, int)> next;
  bool phase2;
};

std::vector<PruningCase> PruningCases() {
  // Here an index is (24 * a + s) * 2 + p, so 100 splits into a = 2, s = 2, p = 0. The packing
  // needs s to stay below 24, which holds for phase-2 moves alone; other moves would spill into a.
  auto phase2 = [](const std::int16_t(*move)[18]) {
    return [move](std::int32_t i, int m) -> std::int32_t {
      return (24 * move[i / 48][m] + CoordCube::FRtoBR_Move[(i / 2) % 24][m]) * 2 +
             CoordCube::parityMove[i % 2][m];
    };
  };
  // Here an index is 495 * a + slice. FRtoBR holds 24 orders for each slice value, so the lookup
  // uses order 0 (24 * slice) and the division by 24 drops the order again.
  auto phase1 = [](const std::int16_t(*move)[18]) {
    return [move](std::int32_t i, int m) -> std::int32_t {
      return 495 * move[i / 495][m] + CoordCube::FRtoBR_Move[24 * (i % 495)][m] / 24;
    };
  };
  return {
      {"Slice_URFtoDLF_Parity_Prun", CoordCube::Slice_URFtoDLF_Parity_Prun, 967680, 14,
       phase2(CoordCube::URFtoDLF_Move), true},
      {"Slice_URtoDF_Parity_Prun", CoordCube::Slice_URtoDF_Parity_Prun, 967680, 12,
       phase2(CoordCube::URtoDF_Move), true},
      {"Slice_Twist_Prun", CoordCube::Slice_Twist_Prun, 1082565, 9, phase1(CoordCube::twistMove),
       false},
      {"Slice_Flip_Prun", CoordCube::Slice_Flip_Prun, 1013760, 9, phase1(CoordCube::flipMove),
       false},
  };
}

TEST(TablesTest, PruningEntriesAreExactDistances) {
  static constexpr int kAllMoves[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17};
  for (const auto& c : PruningCases()) {
    SCOPED_TRACE(c.name);
    // The search steps through the embedded move tables, so its distances are as good as those
    // tables, which MoveTablesFollowTheModel checks against the cube model.
    const auto distance =
        Distances(c.entries, c.phase2 ? std::span<const int>(kPhase2Moves) : kAllMoves, c.next);
    std::vector<int> perDepth(16, 0);
    int mismatches = 0;
    for (std::int32_t i = 0; i < c.entries; ++i) {
      const int entry = CoordCube::getPruning(c.table, i);
      ++perDepth[entry];
      // The count goes up only on a mismatch, and the first five are reported.
      if (entry != distance[i] && ++mismatches <= 5) {
        ADD_FAILURE() << "entry " << i << " is " << entry << ", distance " << int(distance[i]);
      }
    }
    EXPECT_EQ(CoordCube::getPruning(c.table, 0), 0);
    // 15 marks an unset entry, so none may be left among the addressed ones.
    EXPECT_EQ(perDepth[15], 0);
    EXPECT_GT(perDepth[c.largest], 0);
    // Depths largest + 1 to 15 are 15 - largest slots, and all must be zero. For largest = 14 that
    // is slot 15 alone.
    EXPECT_EQ(std::count(perDepth.begin() + c.largest + 1, perDepth.end(), 0), 15 - c.largest);
  }
  // The one unaddressed nibble, past the last entry, is left unset.
  EXPECT_EQ(CoordCube::Slice_Twist_Prun[541282] >> 4, 15);
}

TEST(TablesTest, SliceTwistDepthCounts) {
  std::vector<int> perDepth(10, 0);
  for (std::int32_t i = 0; i < 1082565; ++i) {
    // at() throws on a depth above 9 instead of writing past the end.
    ++perDepth.at(CoordCube::getPruning(CoordCube::Slice_Twist_Prun, i));
  }
  // The counts add up to 1082565, the number of entries.
  EXPECT_EQ(perDepth, (std::vector<int>{1, 4, 50, 586, 6184, 54066, 296322, 582492, 142520, 340}));
  // One R turn from solved: twist 1494, slice 367.
  EXPECT_EQ(CoordCube::getPruning(CoordCube::Slice_Twist_Prun, 495 * 1494 + 367), 1);
}

// The search reads its pair distances from tables reduced by symmetry;
// every one must equal the full table's entry (twist with flip has no full
// table embedded, so its distances come from the plain search here).
TEST(TablesTest, ReducedPairDistancesEqualTheFullTables) {
  static constexpr int kAllMoves[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17};
  constexpr int kFlips = CoordCube::N_FLIP;
  const auto twistFlip =
      Distances(CoordCube::N_TWIST * kFlips, kAllMoves, [](std::int32_t i, int m) {
        return CoordCube::twistMove[i / kFlips][m] * kFlips + CoordCube::flipMove[i % kFlips][m];
      });
  const auto full = [](const std::uint8_t* table, int rowSize) {
    return [table, rowSize](int x, int y) {
      return int(CoordCube::getPruning(table, x * rowSize + y));
    };
  };
  const struct {
    const char* name;
    int xSize, ySize;
    std::function<int(int, int)> reduced, expected;
  } cases[] = {
      {"twist-flip", CoordCube::N_TWIST, kFlips, PairDistance::TwistFlip,
       [&](int twist, int flip) { return int(twistFlip[twist * kFlips + flip]); }},
      {"slice-twist", CoordCube::N_TWIST, CoordCube::N_SLICE1,
       [](int twist, int slice) { return PairDistance::SliceTwist(slice, twist); },
       full(CoordCube::Slice_Twist_Prun, CoordCube::N_SLICE1)},
      {"slice-flip", kFlips, CoordCube::N_SLICE1,
       [](int flip, int slice) { return PairDistance::SliceFlip(slice, flip); },
       full(CoordCube::Slice_Flip_Prun, CoordCube::N_SLICE1)},
      {"corners", CoordCube::N_URFtoDLF, PairDistance::kSliceParities, PairDistance::Corners,
       full(CoordCube::Slice_URFtoDLF_Parity_Prun, PairDistance::kSliceParities)},
      {"edges", CoordCube::N_URtoDF, PairDistance::kSliceParities, PairDistance::Edges,
       full(CoordCube::Slice_URtoDF_Parity_Prun, PairDistance::kSliceParities)},
  };
  for (const auto& c : cases) {
    int mismatches = 0;
    for (int x = 0; x < c.xSize; ++x) {
      for (int y = 0; y < c.ySize; ++y) {
        if (c.reduced(x, y) != c.expected(x, y) && ++mismatches <= 5) {
          ADD_FAILURE() << c.name << " at " << x << ", " << y << ": " << c.reduced(x, y) << " for "
                        << c.expected(x, y);
        }
      }
    }
    EXPECT_EQ(mismatches, 0) << c.name;
  }
}

// URFtoDLF leaves two corners out, which the symmetries bring in, so it has
// no classes of its own; the builder must notice rather than make wrong ones.
TEST(TablesTest, SymmetryRefusesACoordinateItDoesNotKeep) {
  const std::vector<int> moves(CoordCube::phase2Moves.begin(), CoordCube::phase2Moves.end());
  EXPECT_THROW(Symmetry::Conjugate(
                   CoordCube::N_URFtoDLF, moves,
                   [](std::int32_t x, int k) { return tessel_twophase_URFtoDLF_Move2[x][k]; }),
               std::logic_error);
  EXPECT_NO_THROW(Symmetry::Conjugate(
      CoordCube::N_TWIST,
      std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17},
      [](std::int32_t x, int m) { return CoordCube::twistMove[x][m]; }));
}

// A random walk of j moves from a phase's goal ends within j moves of it, so
// every filter of limit >= j must hold it; a state 30 random moves away is
// almost always further than the largest limit, so the filters must turn
// most of those away.
struct Walk {
  std::function<void(std::mt19937&)> reset, step;
  std::function<bool(int limit)> mayBeWithin;
  int firstLimit, lastLimit;
};

void ExpectFilterHoldsWalks(const char* name, const Walk& walk) {
  SCOPED_TRACE(name);
  std::mt19937 random(20270101);
  int missing = 0;
  for (int w = 0; w < 40000; ++w) {
    walk.reset(random);
    for (int j = 1; j <= walk.lastLimit; ++j) {
      walk.step(random);
      for (int limit = std::max(j, walk.firstLimit); limit <= walk.lastLimit; ++limit) {
        if (!walk.mayBeWithin(limit) && ++missing <= 5) {
          ADD_FAILURE() << "a state " << j << " moves away is missing at limit " << limit;
        }
      }
    }
  }
  EXPECT_EQ(missing, 0);
  int held = 0;
  constexpr int kFar = 20000;
  for (int w = 0; w < kFar; ++w) {
    walk.reset(random);
    for (int j = 0; j < 30; ++j) walk.step(random);
    held += walk.mayBeWithin(walk.lastLimit) ? 1 : 0;
  }
  EXPECT_LT(held, kFar / 10);
}

TEST(TablesTest, NearGoalFiltersHoldEveryNearStateAndFewOthers) {
  int twist = 0, flip = 0, slice = 0;
  ExpectFilterHoldsWalks(
      "phase 1",
      {[&](std::mt19937&) { twist = flip = slice = 0; },
       [&](std::mt19937& random) {
         const int m = static_cast<int>(random() % 18);
         twist = CoordCube::twistMove[twist][m];
         flip = CoordCube::flipMove[flip][m];
         slice = tessel_twophase_sliceMove[slice][m];
       },
       [&](int limit) { return NearGoalFilter::Phase1MayBeWithin(limit, twist, flip, slice); },
       NearGoalFilter::kPhase1.firstLimit, NearGoalFilter::kPhase1.lastLimit});
  int corners = 0, edges = 0, sliceParity = 0;
  ExpectFilterHoldsWalks(
      "phase 2", {[&](std::mt19937&) { corners = edges = sliceParity = 0; },
                  [&](std::mt19937& random) {
                    const int k = static_cast<int>(random() % 10);
                    corners = tessel_twophase_URFtoDLF_Move2[corners][k];
                    edges = tessel_twophase_URtoDF_Move2[edges][k];
                    sliceParity = tessel_twophase_sliceParityMove2[sliceParity][k];
                  },
                  [&](int limit) {
                    return NearGoalFilter::Phase2MayBeWithin(limit, corners, edges, sliceParity);
                  },
                  NearGoalFilter::kPhase2.firstLimit, NearGoalFilter::kPhase2.lastLimit});
}

// Pinned once the checks above passed; any change to a builder shows here.
TEST(TablesTest, PinnedDigests) {
  const std::pair<const char*, const char*> pinned[] = {
      {"twistMove", "939129a843f648c462822075a0c27a7144ef566c8e7d1472c64d14e467a735a3"},
      {"flipMove", "9039eab0160efe072d62be9e01ad28267d629321c780c0750d84cd34c382050c"},
      {"parityMove", "9f775b2a2beb4d6328fa333c70d64f8caf6151620dd086f418bd0e801140b510"},
      {"FRtoBR_Move", "e4d42bebabbb14c15355e33edda5495ab8daa9fe3ed0f25fe1acb71b4eecac7d"},
      {"URFtoDLF_Move", "7006c5a5dbdf7936203de8abaedba97f4b985b614ee7e7ca667f87adfd0009df"},
      {"URtoDF_Move", "d1e1f78c99cf81e743448f2c4cc27c3772bd819c2cd99a7c4235d79fb1a5b18f"},
      {"URtoUL_Move", "3c582e70b659f86e3446e6a11252472b843424f05d3d841c3a1c13ead8860965"},
      {"MergeURtoULandUBtoDF", "87ea12bf3ea180d131a711c82bdaf4bf8c0447485d086c3d77d912d1e94a7faa"},
      {"Slice_URFtoDLF_Parity_Prun",
       "327ac99091ded390ec0967fd918b4bc49130d49dc61b37f139a98bc1765c5426"},
      {"Slice_URtoDF_Parity_Prun",
       "d33e3a5ac56b9d0e985857d0ed8a16622bc6b312879b6d8277800aed105fdcbc"},
      {"Slice_Twist_Prun", "9266b621191b41c1519f87ce2c3bee862b5408cbbfeceebc70be235ee403109c"},
      {"Slice_Flip_Prun", "7a1f4968a453af6e0a181e406fe94d7b34cc0c373c8fc8975b2b1c3e87680d70"},
  };
  std::vector<std::uint8_t> all;
  for (std::size_t i = 0; i < std::size(kBlocks); ++i) {
    EXPECT_STREQ(kBlocks[i].name, pinned[i].first);
    EXPECT_EQ(base::Sha256Hex(kBlocks[i].bytes), pinned[i].second) << kBlocks[i].name;
    all.insert(all.end(), kBlocks[i].bytes.begin(), kBlocks[i].bytes.end());
  }
  EXPECT_EQ(base::Sha256Hex(all),
            "0dd23e527f7c4cf17ea9d235f95b03f23147faf76f2da7e182f716d6cc1a965f");
}

}  // namespace
}  // namespace Tessel
