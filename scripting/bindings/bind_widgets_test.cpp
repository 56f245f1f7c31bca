#include <gtest/gtest.h>

#include <string>

#include "scripting/bindings/bindings.h"
#include "scripting/bindings/script_eval_test_support.h"
#include "scripting/state.h"
#include "scripting/values.h"
#include "testing/canvas_fixture.h"
#include "testing/log_capture.h"
#include "widgets/link_image_text.h"
#include "widgets/rich_text.h"

namespace scripting {
namespace {

using testkit::CanvasFixture;

class BindWidgetsTest : public ::testing::Test {
 protected:
  BindWidgetsTest() {
    BindHost(state);
    BindWidgets(state);
    rich = &fixture.AddText<widgets::RichText>("rich", {200, 100}, CanvasFixture::BoxFont());
    links = &fixture.AddText<widgets::LinkImageText>("links", {200, 100}, CanvasFixture::BoxFont());
    state.Evaluate("function(r, l) rich = r; links = l end").Call([&](Stack& s) {
      PushEngineObject(s, rich);
      PushEngineObject(s, links);
    });
  }
  ~BindWidgetsTest() override { widgets::LinkImageText::funLoadSprite() = nullptr; }

  std::string Eval(const std::string& expression) { return testsupport::Eval(state, expression); }
  void Run(const std::string& code) { state.DoString(code); }

  CanvasFixture fixture;
  testkit::LogCapture log{fixture.world().log()};
  State state;
  widgets::RichText* rich = nullptr;
  widgets::LinkImageText* links = nullptr;
};

TEST_F(BindWidgetsTest, ListenerGetsTheEvent) {
  Run(R"lua(
    rich.text = 'ab<icon name=star w=2 h=2 n=open p=7/>c'
    rich:SetListener(function(name, parameter) got = name .. '|' .. parameter end)
  )lua");
  fixture.Frame();
  EXPECT_EQ(Eval("rich.text"), "ab<icon name=star w=2 h=2 n=open p=7/>c");
  const engine::Vector2 screen = fixture.LocalToScreen(rich->rectNode(), {-75, 35});
  Run("rich:OnPointerClick(Tessel.PointerEventData.New(" + std::to_string(screen.x) + ", " +
      std::to_string(screen.y) + "))");
  EXPECT_EQ(Eval("got"), "open|7");
}

TEST_F(BindWidgetsTest, RaisingListenerLogsAndFramesGoOn) {
  Run(R"lua(
    rich.text = '<icon name=s n=x/>'
    rich:SetListener(function() error('boom') end)
  )lua");
  fixture.Frame();
  rich->ClickAt({-95, 35});
  EXPECT_EQ(log.Errors().size(), 1u);
  EXPECT_TRUE(log.Contains("boom"));
  fixture.Frame(3);
  EXPECT_EQ(rich->transform().childCount(), 2);  // the icon and its area came anyway
}

TEST_F(BindWidgetsTest, ClosedInterpreterIsNeverCalled) {
  Run(R"lua(
    rich.text = '<icon name=s n=x/>'
    rich:SetListener(function() error('called') end)
    links.text = '<a href=x>link</a>'
    links.onHrefClick:AddListener(function() error('called') end)
  )lua");
  fixture.Frame();
  state.Close();
  rich->ClickAt({-95, 35});
  links->ClickAt({-95, 40});
  EXPECT_TRUE(log.Errors().empty());
}

TEST_F(BindWidgetsTest, SpriteLoaderAndHrefListenersWorkFromScripts) {
  fixture.world().sprites().Register(
      "star.big",
      engine::ui::Sprite::Create(engine::ui::Texture::Create(4, 4, {}, "star.big"), {0.5f, 0.5f}));
  Run(R"lua(
    asked = ''
    Tessel.LinkImageText.funLoadSprite = function(name) asked = asked .. name; return name .. '.big' end
    local event = Tessel.LinkImageText.HrefClickEvent.New()
    event:AddListener(function(name) clicked = name end)
    links.onHrefClick = event
    links.text = 'go <a href=home>Home</a> <quad name=star size=20 width=1 />'
  )lua");
  fixture.Frame();
  EXPECT_EQ(Eval("asked"), "star");
  EXPECT_EQ(Eval("type(Tessel.LinkImageText.funLoadSprite)"), "function");
  ASSERT_EQ(links->imagesPool().size(), 1u);
  ASSERT_NE(links->imagesPool()[0]->sprite(), nullptr);
  EXPECT_EQ(links->imagesPool()[0]->sprite()->name, "star.big");
  links->ClickAt({-50, 40});
  EXPECT_EQ(Eval("clicked"), "home");
  Run("Tessel.LinkImageText.funLoadSprite = nil");
  EXPECT_FALSE(widgets::LinkImageText::funLoadSprite());
  EXPECT_EQ(Eval("tostring(links.onHrefClick)"), "Tessel.LinkImageText.HrefClickEvent");
}

}  // namespace
}  // namespace scripting
