#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene_object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer_event.h"
#include "engine/ui/sprite.h"
#include "engine/ui/unicode.h"
#include "engine/world.h"

namespace engine::ui {
namespace {

std::vector<std::string>* journal = nullptr;

class Probe : public Graphic {
 protected:
  void OnPopulateMesh(MeshBuilder& builder) override {
    journal->push_back("rebuild " + sceneObject().name());
    Graphic::OnPopulateMesh(builder);
  }
  void LateUpdate() override {
    journal->push_back("late");
    SetVerticesDirty();
    SetVerticesDirty();  // twice: still one rebuild
  }
};

class Effect : public MeshEffect {
 public:
  explicit Effect(std::string tag) : tag_(std::move(tag)) {}
  void ModifyMesh(MeshBuilder& builder) override {
    journal->push_back("effect " + tag_);
    UIVertex v;
    builder.PopulateUIVertex(v, 0);
    v.position.x += 1;
    builder.SetUIVertex(v, 0);
  }

 private:
  std::string tag_;
};

class Ender : public Component {
 protected:
  void Start() override {
    StartRoutine([] {
      if (journal != nullptr) journal->push_back("end of frame");
      return Wait::EndOfFrame();
    });
  }
};

TEST(CanvasRebuildTest, RunsAfterLateFramesBeforeEndOfFrameRoutines) {
  std::vector<std::string> lines;
  journal = &lines;
  World world;
  SceneObject& object = world.CreateObject("probe");
  auto* probe = object.AddComponent<Probe>();
  probe->rectNode().SetSizeDelta({100, 100});
  object.AddComponent<Effect>("a");
  object.AddComponent<Effect>("b");
  world.CreateObject("ender").AddComponent<Ender>();
  world.RunFrame(0.1);
  lines.clear();
  world.RunFrame(0.1);
  EXPECT_EQ(lines, (std::vector<std::string>{"late", "rebuild probe", "effect a", "effect b",
                                             "end of frame"}));
  EXPECT_EQ(probe->mesh().vertices.size(), 4u);
  EXPECT_EQ(probe->mesh().vertices[0].position.x, -50 + 2);  // both effects ran
  lines.clear();
  probe->RebuildMesh();  // also without a notification
  EXPECT_EQ(lines.front(), "rebuild probe");
  journal = nullptr;
}

TEST(RectNodeTest, OffsetsAnchorsAndPlacement) {
  World world;
  SceneObject& parent = world.CreateObject("parent");
  auto* frame = parent.AddComponent<RectNode>();
  frame->SetAnchorMin({0, 0});
  frame->SetAnchorMax({0, 0});
  frame->SetSizeDelta({200, 100});
  frame->SetAnchoredPosition({100, 50});
  parent.transform().SetLocalScale({2, 2, 1});
  SceneObject& child = world.CreateObject("child", &parent);
  auto* node = child.AddComponent<RectNode>();  // stretches over the parent
  EXPECT_EQ(node->rect(), (Rect{-100, -50, 200, 100}));
  node->SetOffsetMin({10, 20});
  node->SetOffsetMax({-30, -40});
  EXPECT_EQ(node->offsetMin(), (Vector2{10, 20}));
  EXPECT_EQ(node->offsetMax(), (Vector2{-30, -40}));
  EXPECT_EQ(node->size(), (Vector2{160, 40}));
  // The pivot (the middle) lies at (-100 + 10 + 80, -50 + 20 + 20) in the parent.
  EXPECT_EQ(child.transform().localPosition(), (Vector3{-10, -10, 0}));
  EXPECT_EQ(child.transform().position(), (Vector3{80, 30, 0}));
  node->SetCenterAnchors();
  EXPECT_EQ(node->size(), (Vector2{160, 40}));
}

TEST(TransformTest, ReParentingCanKeepTheWorldPlacement) {
  World world;
  SceneObject& a = world.CreateObject("a");
  a.transform().SetLocalPosition({10, 0, 0});
  a.transform().SetLocalScale({2, 2, 2});
  SceneObject& b = world.CreateObject("b");
  b.transform().SetLocalPosition({-5, 5, 0});
  SceneObject& child = world.CreateObject("child", &a);
  child.transform().SetLocalPosition({1, 1, 0});
  ASSERT_EQ(child.transform().position(), (Vector3{12, 2, 0}));
  ASSERT_TRUE(child.transform().SetParent(&b.transform(), /*worldPositionStays=*/true));
  EXPECT_EQ(child.transform().position(), (Vector3{12, 2, 0}));
  EXPECT_EQ(child.transform().lossyScale(), (Vector3{2, 2, 2}));
  EXPECT_EQ(child.transform().localPosition(), (Vector3{17, -3, 0}));
}

class Clicks : public Component, public PointerClickHandler {
 public:
  explicit Clicks(int* count) : count_(count) {}
  void OnPointerClick(const PointerEventData&) override { ++*count_; }

 private:
  int* count_;
};

TEST(PointerEventTest, ClickReachesEveryHandlerOfTheTopTarget) {
  World world;
  SceneObject& root = world.CreateObject("canvas");
  auto* canvas = root.AddComponent<Canvas>();
  canvas->SetScaleFactor(2);
  canvas->SetPixelSize(400, 200);  // 200 x 100 canvas units
  auto place = [&](const char* name, SceneObject* parent) -> SceneObject& {
    SceneObject& object = world.CreateObject(name, parent);
    auto* image = object.AddComponent<Image>();
    image->rectNode().SetAnchorMin({0.5f, 0.5f});
    image->rectNode().SetAnchorMax({0.5f, 0.5f});
    image->rectNode().SetSizeDelta({20, 20});
    return object;
  };
  int below = 0;
  int above = 0;
  SceneObject& back = place("back", &root);
  back.AddComponent<Clicks>(&below);
  SceneObject& front = place("front", &root);
  front.AddComponent<Clicks>(&above);
  front.AddComponent<Clicks>(&above);
  SceneObject& ghost = place("ghost", &root);  // drawn last, but takes no clicks
  ghost.GetComponent<Image>()->SetRaycastTarget(false);

  EXPECT_TRUE(DispatchClick(world, {200, 100}));  // the canvas centre
  EXPECT_EQ(above, 2);
  EXPECT_EQ(below, 0);
  front.SetActive(false);
  EXPECT_TRUE(DispatchClick(world, {200, 100}));
  EXPECT_EQ(below, 1);
  EXPECT_FALSE(DispatchClick(world, {10, 10}));
}

TEST(SpriteRegistryTest, NamesAreKeysAndTexturesGoWithTheirSprites) {
  SpriteRegistry registry;
  const long before = Texture::LiveCount();
  registry.Register("x", Sprite::Create(Texture::Create(2, 2, Color::White(), "x"), {0, 0}));
  EXPECT_NE(registry.Find("x"), nullptr);
  for (const char* absent : {"", "../x", "X", "x.png", "y"}) {
    EXPECT_EQ(registry.Find(absent), nullptr) << absent;
  }
  EXPECT_EQ(Texture::LiveCount(), before + 1);
  registry.Remove("x");
  EXPECT_EQ(Texture::LiveCount(), before);
}

TEST(UnicodeTest, BadBytesBecomeReplacementCharacters) {
  EXPECT_EQ(ToUtf16("a\xFF"
                    "b"),
            u"a\uFFFDb");
  EXPECT_EQ(ToUtf16("\xE5\x90\x8D"), u"\u540d");
  EXPECT_EQ(ToUtf8(u"\U0001F600"), "\xF0\x9F\x98\x80");
  EXPECT_EQ(ToUtf8(std::u16string(1, u'\xD800')), "\xEF\xBF\xBD");
  double value = 0;
  EXPECT_FALSE(ParseDecimal(u"1,5", value));
  EXPECT_FALSE(ParseDecimal(u"nan", value));
  EXPECT_FALSE(ParseDecimal(u"\uFF11", value));  // a full-width digit is no digit here
  EXPECT_TRUE(ParseDecimal(u"-2.5e1", value));
  EXPECT_EQ(value, -25);
}

}  // namespace
}  // namespace engine::ui
