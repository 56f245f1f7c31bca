#include "widgets/ui_warp_content.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "testing/list_fixture.h"
#include "testing/log_capture.h"

namespace widgets {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::StartsWith;
using ::testing::UnorderedElementsAreArray;
using Row = testkit::ListFixture::Row;
using Arrangement = UIWarpContent::Arrangement;

std::vector<int> Indices(const std::vector<Row>& rows) {
  std::vector<int> indices;
  for (const Row& row : rows) indices.push_back(row.index);
  return indices;
}

std::vector<int> Range(int from, int to) {
  std::vector<int> values;
  for (int i = from; i < to; ++i) values.push_back(i);
  return values;
}

TEST(UIWarpContentWindow, InitBuildsFiveItemsAndOneCellOfScrollRecyclesOne) {
  testkit::ListFixture f;
  f.list.Init(100);
  EXPECT_EQ(f.content->sizeDelta().x, 20000);
  EXPECT_THAT(f.LiveRows(),
              ElementsAre(Row{0, "ScrollItem0", {0, 0, 0}}, Row{1, "ScrollItem1", {200, 0, 0}},
                          Row{2, "ScrollItem2", {400, 0, 0}}, Row{3, "ScrollItem3", {600, 0, 0}},
                          Row{4, "ScrollItem4", {800, 0, 0}}));
  EXPECT_EQ(f.fills, Range(0, 5));
  EXPECT_TRUE(f.scrollView->elastic);
  EXPECT_EQ(f.scrollView->listeners.size(), 1u);
  EXPECT_EQ(f.LiveRows().front().index, 0);
  for (const auto& item : f.list.listItem) EXPECT_EQ(item->sceneObject().layer(), 5);

  const UIWarpContentItem* first = f.list.findCurrentIndexItem(0);
  f.fills.clear();
  f.ScrollTo(-250, {0.5f, 0});
  EXPECT_EQ(f.fills, std::vector<int>{5});
  EXPECT_EQ(f.list.ScrollIndex(), 1);
  EXPECT_EQ(f.list.findCurrentIndexItem(5), first);
  EXPECT_EQ(first->sceneObject().name(), "ScrollItem5");
  EXPECT_EQ(first->transform().localPosition(), (engine::Vector3{1000, 0, 0}));
  EXPECT_EQ(f.ItemObjects(), 5);
}

TEST(UIWarpContentWindow, ListenerIgnoresTheEndsAndUnchangedLines) {
  testkit::ListFixture f;
  f.list.Init(100);
  f.fills.clear();
  for (float end : {0.0f, 1.0f, -0.2f, 1.3f}) f.ScrollTo(-600, {end, 0.5f});
  f.ScrollTo(-150, {0.4f, 0});  // still line 0
  EXPECT_THAT(f.fills, IsEmpty());
  EXPECT_EQ(f.list.ScrollIndex(), 0);
}

TEST(UIWarpContentWindow, GridParksTheLeavingLineAndReusesItFirstInFirstOut) {
  testkit::ListFixture f;
  f.list.arrangement = Arrangement::Vertical;
  f.list.maxPerLine = 3;
  f.list.cellWidth = 100;
  f.list.cellHeight = 50;
  f.list.cellWidthSpace = 10;
  f.list.cellHeightSpace = 5;
  f.list.viewCount = 2;
  f.list.Init(7);
  EXPECT_EQ(f.content->sizeDelta().y, 160);
  EXPECT_EQ(Indices(f.LiveRows()), Range(0, 6));
  UIWarpContentItem* former2 = f.list.findCurrentIndexItem(2);

  f.ScrollTo(60, {0, 0.5f});
  EXPECT_EQ(Indices(f.LiveRows()), Range(3, 7));
  EXPECT_EQ(f.list.findCurrentIndexItem(6), former2);
  EXPECT_EQ(former2->transform().localPosition(), (engine::Vector3{0, -110, 0}));
  // Parked in the order met from the live list's end: 2, 1, 0; 2 was taken.
  ASSERT_EQ(f.list.unUseItem.size(), 2u);
  for (const auto& spare : f.list.unUseItem) {
    EXPECT_EQ(spare->Index(), -1);
    EXPECT_EQ(spare->sceneObject().name(), "ScrollItem-1");
    EXPECT_EQ(spare->transform().localPosition(), (engine::Vector3{-110, 0, 0}));
  }
  EXPECT_EQ(f.ItemObjects(), 6);
}

TEST(UIWarpContentWindow, FirstLineReadsTheAnchoredPosition) {
  testkit::ListFixture f;
  f.content->anchorShift = {-400, 0};  // anchored x = local x - 400
  f.list.Init(100);
  f.contentObject.transform().SetLocalPosition({0, 0, 0});
  f.scrollView->FireValueChanged({0.5f, 0});
  EXPECT_EQ(f.list.ScrollIndex(), 2);
}

struct RowEdit {
  std::string name;
  int rows;
  std::function<void(UIWarpContent&)> edit;
  int dataCount;
  std::vector<int> fills;  // in any order
  std::vector<int> live;
  int objectsAtFrameEnd;
};

TEST(UIWarpContentRows, EditsRebindInPlaceAndKeepObjectsWhileRowsLieOutside) {
  const std::vector<RowEdit> cases = {
      {"delete with rows outside parks and reuses",
       10,
       [](auto& l) { l.DelItem(2); },
       9,
       {2, 3, 4},
       Range(0, 5),
       5},
      {"delete with every row live destroys",
       5,
       [](auto& l) { l.DelItem(2); },
       4,
       {2, 3},
       Range(0, 4),
       4},
      {"delete out of range", 10, [](auto& l) { l.DelItem(10); }, 10, {}, Range(0, 5), 5},
      {"add mid-list, last row not live, refills at own cells",
       10,
       [](auto& l) { l.AddItem(2); },
       11,
       {2, 3, 4},
       Range(0, 5),
       5},
      {"add with the last row live moves items on",
       3,
       [](auto& l) { l.AddItem(1); },
       4,
       {1, 2, 3},
       Range(0, 4),
       4},
      {"add at the end", 3, [](auto& l) { l.AddItem(3); }, 4, {3}, Range(0, 4), 4},
      {"add out of range", 3, [](auto& l) { l.AddItem(4); }, 3, {}, Range(0, 3), 3},
      {"update refreshes",
       10,
       [](auto& l) { l.UpdateItem(2); },
       10,
       {2, 3, 4, 2, 3, 4},
       Range(0, 5),
       5},
  };
  for (const RowEdit& c : cases) {
    SCOPED_TRACE(c.name);
    testkit::ListFixture f;
    f.list.Init(c.rows);
    f.fills.clear();
    c.edit(f.list);
    EXPECT_EQ(f.list.dataCount, c.dataCount);
    EXPECT_EQ(f.content->sizeDelta().x, 200.0f * c.dataCount);
    EXPECT_THAT(f.fills, UnorderedElementsAreArray(c.fills));
    EXPECT_EQ(Indices(f.LiveRows()), c.live);
    f.world.RunFrame(0.1);
    EXPECT_EQ(f.ItemObjects(), c.objectsAtFrameEnd);
  }
}

TEST(UIWarpContentRows, DeletedItemComesBackAsTheLastOfTheWindow) {
  testkit::ListFixture f;
  f.list.Init(10);
  UIWarpContentItem* item2 = f.list.findCurrentIndexItem(2);
  f.list.DelItem(2);
  EXPECT_EQ(f.list.findCurrentIndexItem(4), item2);
  EXPECT_EQ(f.content->sizeDelta().x, 1800);
}

// Random edits of lists of both arrangements: the window stays exact.
TEST(UIWarpContentRows, WindowInvariantHoldsOverRandomEdits) {
  for (int perLine : {1, 3}) {
    for (Arrangement arrangement : {Arrangement::Horizontal, Arrangement::Vertical}) {
      SCOPED_TRACE("m " + std::to_string(perLine) +
                   (arrangement == Arrangement::Vertical ? " V" : " H"));
      testkit::ListFixture f;
      f.list.arrangement = arrangement;
      f.list.maxPerLine = perLine;
      f.list.viewCount = 3;
      const int largestWindow = f.list.viewCount * perLine;
      std::mt19937 random(1234 + perLine * 7 + static_cast<int>(arrangement));
      auto below = [&](int n) { return std::uniform_int_distribution<int>(0, n)(random); };
      f.list.Init(30);
      for (int step = 0; step < 400; ++step) {
        const int rows = f.list.dataCount;
        switch (below(9)) {
          case 0:
          case 1:
          case 2: {
            const float line = static_cast<float>(below(rows / perLine + 2));
            const float along = line * 200 + static_cast<float>(below(199));
            const bool vertical = arrangement == Arrangement::Vertical;
            f.ScrollTo(vertical ? along : -along,
                       vertical ? engine::Vector2{0, 0.5f} : engine::Vector2{0.5f, 0});
            break;
          }
          case 3:
          case 4:
            f.list.AddItem(below(rows));
            break;
          case 5:
          case 6:
            f.list.DelItem(below(rows));
            break;
          case 7:
            f.list.UpdateItem(below(rows));
            break;
          case 8:
            f.list.Init(below(40));
            break;
          default:
            f.list.ClearAll();
            break;
        }
        const int first = f.list.ScrollIndex() * perLine;
        const int end = std::min(first + largestWindow, f.list.dataCount);
        const std::vector<Row> live = f.LiveRows();
        ASSERT_EQ(Indices(live), Range(first, end)) << "step " << step;
        for (const Row& row : live) {
          EXPECT_EQ(row.name, "ScrollItem" + std::to_string(row.index));
          EXPECT_EQ(row.position, f.list.getLocalPositionByIndex(row.index));
        }
        for (const auto& spare : f.list.unUseItem) {
          if (!spare) continue;
          EXPECT_EQ(spare->sceneObject().name(), "ScrollItem-1");
          EXPECT_EQ(spare->transform().localPosition(), f.list.getLocalPositionByIndex(-1));
        }
        f.world.RunFrame(0.1);
        ASSERT_LE(f.ItemObjects(), largestWindow) << "step " << step;
      }
    }
  }
}

struct CellCase {
  Arrangement arrangement;
  int perLine;
  int index;
  engine::Vector3 position;
};

TEST(UIWarpContentPositions, CellPositionsFollowTruncatingDivision) {
  const CellCase cases[] = {
      {Arrangement::Horizontal, 1, -1, {-200, 0, 0}},
      {Arrangement::Horizontal, 1, 0, {0, 0, 0}},
      {Arrangement::Horizontal, 1, 4, {800, 0, 0}},
      {Arrangement::Horizontal, 1, 5, {1000, 0, 0}},
      {Arrangement::Horizontal, 3, -1, {0, 200, 0}},
      {Arrangement::Horizontal, 3, 0, {0, 0, 0}},
      {Arrangement::Horizontal, 3, 4, {200, -200, 0}},
      {Arrangement::Horizontal, 3, 5, {200, -400, 0}},
      {Arrangement::Vertical, 1, -1, {0, 200, 0}},
      {Arrangement::Vertical, 1, 0, {0, 0, 0}},
      {Arrangement::Vertical, 1, 4, {0, -800, 0}},
      {Arrangement::Vertical, 1, 5, {0, -1000, 0}},
      {Arrangement::Vertical, 3, -1, {-200, 0, 0}},
      {Arrangement::Vertical, 3, 0, {0, 0, 0}},
      {Arrangement::Vertical, 3, 4, {200, -200, 0}},
      {Arrangement::Vertical, 3, 5, {400, -200, 0}},
  };
  testkit::ListFixture f;
  for (const CellCase& c : cases) {
    f.list.arrangement = c.arrangement;
    f.list.maxPerLine = c.perLine;
    EXPECT_EQ(f.list.getLocalPositionByIndex(c.index), c.position)
        << "m " << c.perLine << " index " << c.index;
  }
}

TEST(UIWarpContentPositions, SavedOffsetRestoresThePositionInBothArrangements) {
  for (Arrangement arrangement : {Arrangement::Vertical, Arrangement::Horizontal}) {
    testkit::ListFixture f;
    f.list.arrangement = arrangement;
    f.list.Init(100);
    const bool vertical = arrangement == Arrangement::Vertical;
    const engine::Vector3 saved =
        vertical ? engine::Vector3{0, 530, 0} : engine::Vector3{-530, 0, 0};
    f.contentObject.transform().SetLocalPosition(saved);
    const engine::Vector3 offset = f.list.offsetScrollPosition();
    EXPECT_EQ(offset, vertical ? (engine::Vector3{0, 130, 0}) : (engine::Vector3{-130, 0, 0}));

    f.contentObject.transform().SetLocalPosition({});
    f.list.fixedScrollPosition(offset, 1);  // index 1 is ignored
    EXPECT_EQ(f.contentObject.transform().localPosition(), (engine::Vector3{}));
    f.list.fixedScrollPosition(offset, 2);
    EXPECT_EQ(f.contentObject.transform().localPosition(), saved);
    EXPECT_EQ(f.list.ScrollIndex(), 2);
    EXPECT_EQ(Indices(f.LiveRows()), Range(2, 7));
  }
}

struct Mend {
  std::string name;
  std::function<void(testkit::ListFixture&)> run;
};

TEST(UIWarpContentMends, FaultyInputAndOrderLeaveAConsistentList) {
  const std::vector<Mend> cases = {
      {"maxPerLine 0 counts as 1, with a warning",
       [](testkit::ListFixture& f) {
         testkit::LogCapture log(f.world.log());
         f.list.maxPerLine = 0;
         f.list.Init(10);
         EXPECT_THAT(log.Warnings(), ElementsAre(HasSubstr("maxPerLine 0 counts as 1")));
         EXPECT_EQ(Indices(f.LiveRows()), Range(0, 5));
         EXPECT_EQ(f.content->sizeDelta().x, 2000);
         EXPECT_EQ(f.list.getLocalPositionByIndex(3), (engine::Vector3{600, 0, 0}));
       }},
      {"a zero cell step reads line 0",
       [](testkit::ListFixture& f) {
         f.list.cellWidth = 0;
         f.list.Init(10);
         f.ScrollTo(-250, {0.5f, 0});
         EXPECT_EQ(f.list.ScrollIndex(), 0);
         EXPECT_EQ(f.list.offsetScrollPosition(), (engine::Vector3{-250, 0, 0}));
         f.list.cellWidthSpace = -5;  // a negative step too
         f.ScrollTo(-300, {0.5f, 0});
         EXPECT_EQ(f.list.getCurScrollPerLineIndex(), 0);
       }},
      {"a shorter second Init reuses the items and shows no stale row",
       [](testkit::ListFixture& f) {
         f.list.Init(10);
         f.fills.clear();
         f.list.Init(3);
         EXPECT_EQ(Indices(f.LiveRows()), Range(0, 3));
         EXPECT_EQ(f.fills, Range(0, 3));
         EXPECT_EQ(f.list.unUseItem.size(), 2u);
         EXPECT_EQ(f.ItemObjects(), 5);
         EXPECT_EQ(f.content->sizeDelta().x, 600);
       }},
      {"Init(0) after rows empties the list; AddItem(0) then shows row 0",
       [](testkit::ListFixture& f) {
         f.list.Init(10);
         f.scrollView->listeners.clear();
         f.list.Init(0);
         EXPECT_THAT(f.LiveRows(), IsEmpty());
         EXPECT_EQ(f.list.dataCount, 0);
         EXPECT_EQ(f.content->sizeDelta().x, 0);
         EXPECT_THAT(f.scrollView->listeners, IsEmpty());
         f.list.AddItem(0);
         EXPECT_THAT(f.LiveRows(), ElementsAre(Row{0, "ScrollItem0", {0, 0, 0}}));
         EXPECT_EQ(f.ItemObjects(), 5);
       }},
      {"no template: one error line, nothing built, no listener",
       [](testkit::ListFixture& f) {
         testkit::LogCapture log(f.world.log());
         f.list.goItemPrefab = nullptr;
         f.list.Init(10);
         ASSERT_EQ(log.Errors().size(), 1u);
         EXPECT_THAT(log.Errors()[0], StartsWith("异常:请检测<ScrollView>"));
         EXPECT_THAT(log.Errors()[0],
                     ::testing::EndsWith("ScrollView (ScrollView) _Content (RectNode)_null"));
         EXPECT_THAT(f.LiveRows(), IsEmpty());
         EXPECT_THAT(f.scrollView->listeners, IsEmpty());
       }},
      {"a template lost mid-list: the rows needing new objects stay unbound",
       [](testkit::ListFixture& f) {
         testkit::LogCapture log(f.world.log());
         f.list.Init(3);
         f.world.DestroyImmediate(f.itemTemplate);
         f.list.AddItem(3);
         EXPECT_THAT(
             log.Errors(),
             ElementsAre("异常。UIWarpContent addChild(goPrefab = null  || parent = null)"));
         EXPECT_EQ(Indices(f.LiveRows()), Range(0, 3));
         EXPECT_EQ(f.list.dataCount, 4);
       }},
      {"calls before Init act on an empty list",
       [](testkit::ListFixture& f) {
         f.list.DelItem(0);
         f.list.reuseItem(0);
         f.list.setUpdateRectItem(-1);
         EXPECT_EQ(f.list.findCurrentIndexItem(0), nullptr);
         EXPECT_EQ(f.list.ScrollIndex(), -1);
         EXPECT_EQ(f.list.offsetScrollPosition(), (engine::Vector3{}));
         f.list.enableListener();
         f.ScrollTo(-450, {0.5f, 0});
         EXPECT_THAT(f.LiveRows(), IsEmpty());
         f.list.ClearAll();
         EXPECT_EQ(f.list.ScrollIndex(), 0);
         EXPECT_EQ(f.ItemObjects(), 0);
         f.contentObject.transform().SetLocalPosition({});
         f.list.UpdateItem(0);  // out of range for the delete, then the first row
         EXPECT_THAT(f.LiveRows(), ElementsAre(Row{0, "ScrollItem0", {0, 0, 0}}));
       }},
      {"ClearAll destroys every item at frame end and keeps the listener",
       [](testkit::ListFixture& f) {
         f.list.Init(10);
         f.list.Init(3);  // two spares as well
         f.ScrollTo(-200, {0.5f, 0});
         f.list.ClearAll();
         EXPECT_THAT(f.LiveRows(), IsEmpty());
         EXPECT_TRUE(f.list.unUseItem.empty());
         EXPECT_EQ(f.content->sizeDelta().x, 0);
         EXPECT_EQ(f.list.ScrollIndex(), 0);
         EXPECT_EQ(f.scrollView->listeners.size(), 1u);
         EXPECT_EQ(f.ItemObjects(), 5);  // still there until the frame ends
         f.world.RunFrame(0.1);
         EXPECT_EQ(f.ItemObjects(), 0);
       }},
      {"far-off positions and the largest row count neither overflow nor build",
       [](testkit::ListFixture& f) {
         f.list.Init(10);
         f.ScrollTo(-1e30f, {0.5f, 0});
         EXPECT_EQ(f.list.ScrollIndex(), std::numeric_limits<int>::max());
         EXPECT_THAT(f.LiveRows(), IsEmpty());
         f.list.dataCount = std::numeric_limits<int>::max();
         f.list.AddItem(std::numeric_limits<int>::max());  // one more row would overflow
         EXPECT_EQ(f.list.dataCount, std::numeric_limits<int>::max());
       }},
      {"a destroyed item is dropped when met",
       [](testkit::ListFixture& f) {
         f.list.Init(10);
         f.world.DestroyImmediate(f.list.findCurrentIndexItem(1)->sceneObject());
         f.ScrollTo(-200, {0.5f, 0});
         EXPECT_EQ(Indices(f.LiveRows()), Range(1, 6));
         EXPECT_EQ(f.list.listItem.size(), 5u);
       }},
  };
  for (const Mend& c : cases) {
    SCOPED_TRACE(c.name);
    testkit::ListFixture f;
    c.run(f);
  }
}

TEST(UIWarpContentMends, AThrowingFillLogsOneLineAndTheWindowIsComplete) {
  testkit::ListFixture f;
  testkit::LogCapture log(f.world.log());
  f.list.onInitializeItem = [](engine::SceneObject&, int index) {
    if (index == 2) throw std::runtime_error("no row 2");
  };
  f.list.Init(10);
  EXPECT_THAT(log.Errors(), ElementsAre("ScrollView (UIWarpContent) onInitializeItem: no row 2"));
  EXPECT_EQ(Indices(f.LiveRows()), Range(0, 5));
}

TEST(UIWarpContentMends, AFillThatEditsTheListLeavesNoDuplicateRow) {
  testkit::ListFixture f;
  bool once = true;
  f.list.onInitializeItem = [&](engine::SceneObject&, int index) {
    if (index == 1 && once) {
      once = false;
      f.list.DelItem(0);
    }
  };
  f.list.Init(10);
  const std::vector<int> live = Indices(f.LiveRows());
  EXPECT_EQ(live, Range(0, 5));
}

TEST(UIWarpContentItem, WithoutAListAnItemKeepsItsIndexAndNameOnly) {
  engine::World world;
  engine::SceneObject& object = world.CreateObject("o");
  object.transform().SetLocalPosition({7, 7, 0});
  auto* item = object.AddComponent<UIWarpContentItem>();
  item->SetIndex(4);
  EXPECT_EQ(item->Index(), 4);
  EXPECT_EQ(object.name(), "ScrollItem4");
  EXPECT_EQ(object.transform().localPosition(), (engine::Vector3{7, 7, 0}));
}

TEST(UIWarpContentItem, BindingFillsAgainAtTheSameIndex) {
  testkit::ListFixture f;
  f.list.Init(10);
  f.fills.clear();
  f.list.findCurrentIndexItem(3)->SetIndex(3);
  EXPECT_EQ(f.fills, std::vector<int>{3});
}

}  // namespace
}  // namespace widgets
