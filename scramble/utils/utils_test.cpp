#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "scramble/utils/array_extension.h"
#include "scramble/utils/assertion.h"
#include "scramble/utils/functions.h"
#include "scramble/utils/gwt_safe_utils.h"
#include "scramble/utils/linked_hash_map.h"
#include "scramble/utils/sorted_set.h"
#include "testing/scripted_random.h"

namespace {

using Skarn::Puzzles::GwtSafeUtils;
using Skarn::Puzzles::LinkedHashMap;
using Skarn::Utils::ArrayExtension;
using Skarn::Utils::AssertionFailure;
using Skarn::Utils::Functions;
using Skarn::Utils::SortedSet;
using testkit::ScriptedRandom;

TEST(FunctionsTest, ModuloIsNonNegative) {
  struct Case {
    int x, m, want;
  };
  // Plain % keeps the sign of the dividend: -6 % 5 is -1, and adding 5 gives the wanted 4. For -5
  // the remainder is already 0 and must stay 0, not become 5.
  for (const Case c : {Case{-1, 5, 4}, {7, 5, 2}, {-5, 5, 0}, {-6, 5, 4}, {0, 1, 0}, {4, 5, 4}}) {
    EXPECT_EQ(Functions::Modulo(c.x, c.m), c.want) << c.x << " mod " << c.m;
  }
  // Zero and negative moduli must both fail. The exception is caught by hand because its message
  // is compared too, and ADD_FAILURE lets the loop go on to the next m.
  for (const int m : {0, -3}) {
    try {
      Functions::Modulo(3, m);
      ADD_FAILURE() << "m = " << m;
    } catch (const AssertionFailure& e) {
      EXPECT_STREQ(e.what(), "m must be > 0");
    }
  }
}

TEST(FunctionsTest, Join) {
  using Items = std::vector<std::optional<std::string>>;
  // The separator is a C string so that a case can pass null, which stands for a comma. A null
  // item adds empty text but keeps its separators, hence R--U.
  struct Case {
    Items items;
    const char* separator;
    std::string want;
  };
  const std::vector<Case> cases = {
      {{}, nullptr, ""},
      {{"R", "U"}, nullptr, "R,U"},
      {{"R", "U", "F'"}, " ", "R U F'"},
      {{"R", std::nullopt, "U"}, "-", "R--U"},
      {{"R"}, ", ", "R"},
  };
  for (const Case& c : cases) EXPECT_EQ(Functions::Join(c.items, c.separator), c.want);
  EXPECT_EQ(Functions::Join(std::vector<int>{1, 2, 3}, nullptr), "1,2,3");
}

TEST(FunctionsTest, ChooseDrawsOncePerElementInOrder) {
  // Draw answers 0 make the element the choice; the last 0 wins.
  struct Case {
    std::vector<std::uint32_t> answers;
    int want;
  };
  const std::vector<int> items = {10, 20, 30, 40};
  for (const Case& c :
       {Case{{0, 1, 2, 3}, 10}, {{0, 0, 1, 1}, 20}, {{0, 1, 0, 3}, 30}, {{0, 0, 0, 0}, 40}}) {
    ScriptedRandom random(c.answers);
    EXPECT_EQ(Functions::Choose(random, items), c.want);
    EXPECT_EQ(random.bounds, (std::vector<std::uint32_t>{1, 2, 3, 4}));
  }
  ScriptedRandom single({});
  EXPECT_EQ(Functions::Choose(single, std::vector<std::string>{"only"}), "only");
  EXPECT_EQ(single.bounds.size(), 1u);

  ScriptedRandom none({});
  EXPECT_THROW(Functions::Choose(none, std::vector<int>{}), AssertionFailure);
  EXPECT_EQ(GwtSafeUtils::choose(none, std::vector<int>{}), 0);
}

TEST(FunctionsTest, BitCountAndOppositeFace) {
  EXPECT_EQ(Functions::BitCount(0), 0);
  EXPECT_EQ(Functions::BitCount(-1), 32);
  // Bits 31 and 0 are set, so the sign bit has to be counted like any other.
  EXPECT_EQ(Functions::BitCount(0x80000001), 2);
  for (int f = 0; f < 6; ++f) EXPECT_EQ(Functions::OppositeFace(Functions::OppositeFace(f)), f);
  // The loop above would also hold for a function that returns its argument, so one real pair is
  // pinned as well.
  EXPECT_EQ(Functions::OppositeFace(1), 4);
}

TEST(ArrayExtensionTest, DeepHashCode) {
  const std::vector<int> empty, one_two = {1, 2};
  // Null and empty must hash differently: null gives 0, while an empty array gives the starting
  // value 1.
  EXPECT_EQ(ArrayExtension::DeepHashCode<int>(nullptr), 0);
  EXPECT_EQ(ArrayExtension::DeepHashCode(&empty), 1);
  // Each element does hash = hash * 31 + element: 1 * 31 + 1 = 32, then 32 * 31 + 2 = 994.
  EXPECT_EQ(ArrayExtension::DeepHashCode(&one_two), 994);
  // Nested: each inner array contributes its own hash.
  const std::vector<std::vector<int>> nested = {{1, 2}, {}};
  EXPECT_EQ(ArrayExtension::DeepHashCode(&nested), (31 + 994) * 31 + 1);
  // Wraps in 32 bits instead of overflowing.
  const std::vector<int> big(20, 0x7FFFFFFF);
  // The expected value is built in unsigned arithmetic, where wrapping is defined; the same sum in
  // int would be undefined behaviour.
  std::uint32_t want = 1;
  for (int i = 0; i < 20; ++i) want = want * 31u + 0x7FFFFFFFu;
  EXPECT_EQ(ArrayExtension::DeepHashCode(&big), static_cast<std::int32_t>(want));
}

TEST(ArrayExtensionTest, ShapesAreChecked) {
  auto a = ArrayExtension::New<int>(2, 3, 4);
  ASSERT_EQ(a.size(), 2u);
  ASSERT_EQ(a[1].size(), 3u);
  ASSERT_EQ(a[1][2].size(), 4u);
  // The last cell of the innermost level, so the comparison has to descend through all three
  // dimensions to see the difference.
  a[1][2][3] = 7;
  auto b = ArrayExtension::New<int>(2, 3, 4);
  EXPECT_FALSE(ArrayExtension::DeepEquals(a, b));
  ArrayExtension::DeepCopyTo(a, b);
  EXPECT_TRUE(ArrayExtension::DeepEquals(a, b));

  // Differs from a in the innermost length alone. A shape mismatch throws instead of comparing as
  // unequal.
  auto other = ArrayExtension::New<int>(2, 3, 5);
  EXPECT_THROW(ArrayExtension::DeepEquals(a, other), AssertionFailure);
  EXPECT_THROW(ArrayExtension::DeepCopyTo(a, other), AssertionFailure);
  EXPECT_THROW(ArrayExtension::New<int>(-1, 2), AssertionFailure);
  EXPECT_THROW(ArrayExtension::New<int>(1, 2, -3), AssertionFailure);
}

TEST(LinkedHashMapTest, KeepsInsertionOrder) {
  LinkedHashMap<std::string, int> map;
  map.Add("a", 1);
  map.Add("b", 2);
  map.Add("c", 3);
  const auto keys_before = map.Keys();
  // Overwriting a present key must not move it to the end.
  map.Set("a", 10);
  EXPECT_EQ(map.Keys(), (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(map.Values(), (std::vector<int>{10, 2, 3}));

  EXPECT_TRUE(map.Remove("b"));
  EXPECT_FALSE(map.Remove("b"));
  // Removing b shifts c from position 2 to 1, so the stored index has to be renewed. IndexOf also
  // compares the value, which is why 4 gives -1 below.
  EXPECT_EQ(map.IndexOf("c", 3), 1);
  EXPECT_EQ(map.IndexOf("c", 4), -1);
  EXPECT_EQ(map.Keys(), (std::vector<std::string>{"a", "c"}));
  EXPECT_EQ(keys_before, (std::vector<std::string>{"a", "b", "c"}));  // snapshot

  map.Set("d", 4);
  // The map now holds a, c and d. From index 1 they fill slots 1 to 3 exactly; from index 2 just
  // two slots remain and CopyTo throws before writing.
  std::vector<std::pair<std::string, int>> pairs(4);
  map.CopyTo(pairs, 1);
  EXPECT_EQ(pairs[1].first, "a");
  EXPECT_EQ(pairs[3], (std::pair<std::string, int>{"d", 4}));
  EXPECT_THROW(map.CopyTo(pairs, 2), std::invalid_argument);

  // Starts at -1 to show that a failed lookup overwrites the output with V(), here 0.
  int value = -1;
  EXPECT_FALSE(map.TryGetValue("b", value));
  EXPECT_EQ(value, 0);
  EXPECT_THROW(map.Get("b"), std::out_of_range);
}

TEST(LinkedHashMapTest, FailedAddLeavesItIntact) {
  LinkedHashMap<std::string, int> map{{"x", 1}, {"y", 2}};
  EXPECT_THROW(map.Add("x", 5), std::invalid_argument);
  EXPECT_EQ(map.Count(), 2u);
  EXPECT_EQ(map["x"], 1);
  EXPECT_EQ(map.Keys(), (std::vector<std::string>{"x", "y"}));
  // Removing after the failed Add shows that the index and the pair list still agree.
  EXPECT_TRUE(map.Remove("y"));
  EXPECT_EQ(map.Count(), 1u);
}

TEST(LinkedHashMapTest, SourceAndReverse) {
  const std::vector<std::pair<std::string, int>> source = {{"x", 1}, {"y", 2}, {"x", 3}};
  LinkedHashMap<std::string, int> map(&source);
  EXPECT_EQ(map.Keys(), (std::vector<std::string>{"x", "y"}));
  EXPECT_EQ(map["x"], 3);
  using Map = LinkedHashMap<std::string, int>;
  // A typed null pointer, because the constructor's Range cannot be deduced from a bare nullptr.
  const std::vector<std::pair<std::string, int>>* missing = nullptr;
  EXPECT_THROW(Map{missing}, std::invalid_argument);

  const auto reversed = ArrayExtension::ReverseHashMap(map);
  // The repeated x kept its first place but took the last value 3, so the reversed keys run 3, 2.
  EXPECT_EQ(reversed.Keys(), (std::vector<int>{3, 2}));
  EXPECT_EQ(reversed[2], "y");
  LinkedHashMap<std::string, int> twice{{"x", 1}, {"y", 1}};
  EXPECT_THROW(ArrayExtension::ReverseHashMap(twice), std::invalid_argument);
  // This variant stores with Set, so for the shared value 1 the later key y replaces x instead of
  // throwing.
  EXPECT_EQ(GwtSafeUtils::reverseHashMap(twice)[1], "y");
}

TEST(LinkedHashMapTest, ReverseKeyedByPointee) {
  using Value = std::shared_ptr<const int>;
  struct PointeeHash {
    std::size_t operator()(const Value& v) const { return std::hash<int>()(*v); }
  };
  struct PointeeEqual {
    bool operator()(const Value& a, const Value& b) const { return *a == *b; }
  };
  const LinkedHashMap<std::string, Value> map{{"x", std::make_shared<const int>(1)},
                                              {"y", std::make_shared<const int>(2)}};
  const auto reversed = ArrayExtension::ReverseHashMap<PointeeHash, PointeeEqual>(map);
  EXPECT_EQ(reversed[std::make_shared<const int>(2)], "y");
  const LinkedHashMap<std::string, Value> twice{{"x", std::make_shared<const int>(1)},
                                                {"y", std::make_shared<const int>(1)}};
  EXPECT_THROW((ArrayExtension::ReverseHashMap<PointeeHash, PointeeEqual>(twice)),
               std::invalid_argument);
}

TEST(SortedSetTest, OrderAndEmptyEnds) {
  SortedSet<int> set;
  EXPECT_EQ(set.Min(), std::nullopt);
  EXPECT_EQ(set.Max(), std::nullopt);
  // Added out of order, so Min, Max and CopyTo depend on the set's sorting.
  for (const int v : {3, 1, 2}) set.Add(v);
  EXPECT_THROW(set.Add(2), std::invalid_argument);
  EXPECT_EQ(set.Min(), 1);
  EXPECT_EQ(set.Max(), 3);
  std::vector<int> out(4, 0);
  set.CopyTo(out, 1);
  // Slot 0 keeps its old value because copying starts at index 1.
  EXPECT_EQ(out, (std::vector<int>{0, 1, 2, 3}));
  EXPECT_TRUE(set.Contains(2));
  set.Clear();
  EXPECT_EQ(set.Count(), 0u);
}

TEST(GwtSafeUtilsTest, JoinFailsOnNullItem) {
  const std::vector<std::optional<std::string>> items = {"a", std::nullopt};
  // Functions::Join would write empty text for this null item.
  EXPECT_THROW(GwtSafeUtils::join(items, ","), std::invalid_argument);
  EXPECT_EQ(GwtSafeUtils::join(std::vector<std::string>{"a", "b"}, " "), "a b");
}

TEST(AssertionTest, CarriesMessageAndInner) {
  using Skarn::Utils::Assertion;
  EXPECT_NO_THROW(Assertion::Assert(true, "unused"));
  try {
    Assertion::Assert(false, "outer", std::make_exception_ptr(std::invalid_argument("inner")));
    FAIL();
  } catch (const AssertionFailure& e) {
    EXPECT_STREQ(e.what(), "outer");
    // Rethrowing the stored pointer shows that the inner exception keeps its own type.
    EXPECT_THROW(std::rethrow_exception(e.Inner()), std::invalid_argument);
  }
  try {
    Assertion::Assert(false);
    FAIL();
  } catch (const AssertionFailure& e) {
    // Without an inner exception the pointer is null, so callers must test it before rethrowing.
    EXPECT_EQ(e.Inner(), nullptr);
  }
}

}  // namespace
