#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/world.h"
#include "host/bus/base.h"
#include "host/bus/facade.h"
#include "host/bus/host_world.h"
#include "host/bus/manager_name.h"
#include "host/bus/script_host.h"
#include "host/util/util.h"
#include "testing/host_runtime.h"

namespace host {
namespace {

class SceneUtil : public testing::Test {
 protected:
  SceneUtil() {
    world_.log().SetSink([this](engine::LogLevel level, std::string_view text) {
      lines_.push_back(std::to_string(static_cast<int>(level)) + " " + std::string(text));
    });
  }
  testkit::HostRuntime host_;
  engine::World& world_ = host_.world;
  std::vector<std::string> lines_;
};

TEST_F(SceneUtil, ChildAndPeerWalkTheHierarchy) {
  engine::SceneObject& root = world_.CreateObject("R");
  engine::SceneObject& a = world_.CreateObject("A", &root);
  engine::SceneObject& b = world_.CreateObject("B", &a);
  engine::SceneObject& s = world_.CreateObject("S", &root);
  a.SetActive(false);  // child lookups find inactive objects too
  struct Case {
    const char* what;
    engine::SceneObject* found;
    engine::SceneObject* expected;
  };
  const Case cases[] = {
      {"child", Util::Child(&root, "A"), &a},
      {"child of a transform", Util::Child(&root.transform(), "A"), &a},
      {"two levels", Util::Child(&root, "A/B"), &b},
      {"grandchild is not a child", Util::Child(&root, "B"), nullptr},
      {"no object", Util::Child(static_cast<engine::SceneObject*>(nullptr), "A"), nullptr},
      {"peer", Util::Peer(&a, "S"), &s},
      {"peer of a transform", Util::Peer(&a.transform(), "S"), &s},
      {"root has no peers", Util::Peer(&root, "A"), nullptr},
      {"get component of no child", Util::Get<engine::Component>(&root, "X") ? &root : nullptr,
       nullptr},
  };
  for (const Case& c : cases) EXPECT_EQ(c.found, c.expected) << c.what;
}

// Records its object's name when destroyed.
std::vector<std::string> destroyed;
class DestroyRecorder : public engine::Component {
 protected:
  void OnDestroy() override { destroyed.push_back(sceneObject().name()); }
};

TEST_F(SceneUtil, ClearChildDestroysAtFrameEndLastChildFirst) {
  engine::SceneObject& parent = world_.CreateObject("P");
  for (const char* name : {"c1", "c2", "c3"}) {
    world_.CreateObject(name, &parent).AddComponent<DestroyRecorder>();
  }
  destroyed.clear();
  Util::ClearChild(&parent.transform());
  Util::ClearChild(nullptr);
  EXPECT_EQ(parent.transform().childCount(), 3);
  world_.RunFrame(1.0 / 30);
  EXPECT_EQ(destroyed, (std::vector<std::string>{"c3", "c2", "c1"}));
  EXPECT_EQ(parent.transform().childCount(), 0);
}

TEST_F(SceneUtil, AddReplacesTheComponent) {
  engine::SceneObject& object = world_.CreateObject("O");
  object.AddComponent<DestroyRecorder>();
  object.AddComponent<DestroyRecorder>();
  destroyed.clear();
  DestroyRecorder* added = Util::Add<DestroyRecorder>(&object);
  EXPECT_EQ(destroyed.size(), 2u);
  EXPECT_EQ(object.GetComponents<DestroyRecorder>(), std::vector<DestroyRecorder*>{added});
  EXPECT_EQ(Util::Add<DestroyRecorder>(nullptr), nullptr);
}

class FakeScripts : public Manager, public IScriptHost {
 public:
  std::optional<engine::Value::List> CallFunction(std::string_view name,
                                                  std::span<const engine::Value> args) override {
    calls.emplace_back(name);
    if (name == "Game.Nothing") return engine::Value::List{};
    if (name == "Game.Echo") return engine::Value::List(args.begin(), args.end());
    if (name == "Game.Fail") throw std::runtime_error("error in script");
    return std::nullopt;
  }
  void LuaGC() override { ++collections; }

  std::vector<std::string> calls;
  int collections = 0;
};

TEST_F(SceneUtil, CallMethodGoesThroughTheLuaManager) {
  EXPECT_EQ(Util::CallMethod("Game", "Echo", 1), std::nullopt);  // no managers yet
  Util::ClearMemory();
  EXPECT_EQ(world_.unloadRequests(), 1);

  world_.CreateObject(ManagerName::Game);
  FakeScripts* scripts = Facade::AddManager<FakeScripts>(ManagerName::Lua);
  ASSERT_NE(scripts, nullptr);
  EXPECT_EQ(Util::CallMethod("Game", "Missing"), std::nullopt);
  EXPECT_EQ(Util::CallMethod("Game", "Nothing"), engine::Value::List{});
  EXPECT_EQ(Util::CallMethod("Game", "Echo", 1, "x"), (engine::Value::List{1, "x"}));
  EXPECT_THROW(Util::CallMethod("Game", "Fail"), std::runtime_error);
  EXPECT_EQ(scripts->calls,
            (std::vector<std::string>{"Game.Missing", "Game.Nothing", "Game.Echo", "Game.Fail"}));
  Util::ClearMemory();
  EXPECT_EQ(scripts->collections, 1);
  EXPECT_EQ(world_.unloadRequests(), 2);

  world_.DestroyImmediate(*scripts);
  EXPECT_EQ(Util::CallMethod("Game", "Echo", 1), std::nullopt);  // looked up on every call
}

TEST_F(SceneUtil, NetworkStateFollowsReachability) {
  struct Case {
    engine::Reachability reachability;
    bool available;
    bool wifi;
  };
  const Case cases[] = {{engine::Reachability::kViaLocalAreaNetwork, true, true},
                        {engine::Reachability::kViaCarrierDataNetwork, true, false},
                        {engine::Reachability::kNotReachable, false, false}};
  for (const Case& c : cases) {
    world_.SetReachability(c.reachability);
    EXPECT_EQ(Util::NetAvailable(), c.available);
    EXPECT_EQ(Util::IsWifi(), c.wifi);
  }
}

TEST_F(SceneUtil, LogsAtEachLevel) {
  Util::Log("i");
  Util::LogWarning("w");
  Util::LogError("e");
  EXPECT_EQ(lines_, (std::vector<std::string>{"0 i", "1 w", "2 e"}));
}

}  // namespace
}  // namespace host
