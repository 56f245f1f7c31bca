#include "host/bus/facade.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/world.h"
#include "host/bus/base.h"
#include "host/bus/manager_name.h"
#include "testing/host_runtime.h"

namespace host {
namespace {

// Records whether it was already registered when its creation callback ran.
class XManager : public Manager {
 public:
  static inline bool registered_in_awake = false;

 protected:
  void Awake() override { registered_in_awake = Facade::GetManager<XManager>("x") == this; }
};
class YManager : public Manager {};

// A Base with one cached manager accessor, as each manager's accessor is.
class Probe : public Base {
 public:
  XManager* X() { return CachedManager(x_, "x"); }

 private:
  engine::Handle<XManager> x_;
};

class Registry : public testing::Test {
 protected:
  Registry() {
    world_.log().SetSink([this](engine::LogLevel level, std::string_view text) {
      if (level == engine::LogLevel::kError) errors_.emplace_back(text);
    });
  }
  testkit::HostRuntime host_;
  engine::World& world_ = host_.world;
  std::vector<std::string> errors_;
};

TEST_F(Registry, AddsOneManagerPerNameAndForgetsDestroyedOnes) {
  engine::SceneObject& game = world_.CreateObject(ManagerName::Game);
  Probe* probe = world_.CreateObject("probe").AddComponent<Probe>();
  EXPECT_EQ(probe->X(), nullptr);  // asked again later, not cached as none

  XManager* first = Facade::AddManager<XManager>("x");
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(XManager::registered_in_awake);
  EXPECT_EQ(Facade::AddManager<XManager>("x"), first);
  EXPECT_EQ(game.GetComponents<XManager>().size(), 1u);
  EXPECT_EQ(probe->X(), first);
  EXPECT_THROW(Facade::AddManager<YManager>("x"), std::logic_error);
  EXPECT_THROW(Facade::GetManager<YManager>("x"), std::logic_error);

  world_.DestroyImmediate(*first);
  EXPECT_EQ(Facade::GetManager<XManager>("x"), nullptr);
  EXPECT_EQ(probe->X(), nullptr);
  XManager* fresh = Facade::AddManager<XManager>("x");
  ASSERT_NE(fresh, nullptr);
  EXPECT_EQ(game.GetComponents<XManager>().size(), 1u);
  EXPECT_EQ(probe->X(), fresh);
  EXPECT_TRUE(errors_.empty());
}

TEST_F(Registry, NeedsAGameManagerObject) {
  EXPECT_EQ(Facade::AddManager<XManager>("x"), nullptr);
  ASSERT_EQ(errors_.size(), 1u);
  EXPECT_NE(errors_[0].find("GameManager"), std::string::npos);
  EXPECT_EQ(Facade::GetManager<XManager>("x"), nullptr);
  EXPECT_EQ(Facade::GetManager<XManager>("never registered"), nullptr);
}

TEST_F(Registry, FindsAReplacedGameManagerObject) {
  engine::SceneObject& old_game = world_.CreateObject(ManagerName::Game);
  EXPECT_EQ(Facade::AppGameManager(), &old_game);
  world_.DestroyImmediate(old_game);
  EXPECT_EQ(Facade::AppGameManager(), nullptr);
  engine::SceneObject& new_game = world_.CreateObject(ManagerName::Game);
  EXPECT_EQ(Facade::AppGameManager(), &new_game);
}

TEST_F(Registry, RegistersAndRemovesByName) {
  engine::SceneObject& game = world_.CreateObject(ManagerName::Game);
  YManager* y = game.AddComponent<YManager>();
  YManager* other = game.AddComponent<YManager>();
  Facade::AddManager("y", engine::Handle<engine::Object>(y));
  Facade::AddManager("y", engine::Handle<engine::Object>(other));  // the name is taken
  EXPECT_EQ(Facade::GetManager<YManager>("y"), y);
  Facade::RemoveManager("y");
  EXPECT_EQ(Facade::GetManager<YManager>("y"), nullptr);
  world_.RunFrame(1.0 / 30);
  EXPECT_EQ(game.GetComponents<YManager>(), std::vector<YManager*>{other});
}

}  // namespace
}  // namespace host
