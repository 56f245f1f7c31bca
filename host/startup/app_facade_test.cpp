#include "host/startup/app_facade.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/world.h"
#include "host/bus/base.h"
#include "host/bus/controller.h"
#include "host/bus/manager_name.h"
#include "testing/host_runtime.h"

namespace host {
namespace {

TEST(AppFacadeStartUp, BindsStartUpUntilItIsSent) {
  testkit::HostRuntime host;
  engine::World& world = host.world;
  engine::SceneObject& object = world.CreateObject("panel");
  struct Watcher : View {
    void OnMessage(IMessage& message) override { seen.push_back(message.Name()); }
    std::vector<std::string> seen;
  };
  Watcher* watcher = object.AddComponent<Watcher>();
  Controller::Instance().RegisterViewCommand(*watcher, {NotiConst::START_UP});

  AppFacade& facade = AppFacade::Instance();
  EXPECT_EQ(&facade, &AppFacade::Instance());
  EXPECT_TRUE(facade.HasCommand(NotiConst::START_UP));
  facade.StartUp();
  EXPECT_FALSE(facade.HasCommand(NotiConst::START_UP));
  EXPECT_TRUE(watcher->seen.empty());  // a bound name never reaches views
  Controller::Instance().RemoveViewCommand(*watcher, {NotiConst::START_UP});
  facade.SendMessageCommand(NotiConst::START_UP);
  EXPECT_TRUE(watcher->seen.empty());
}

}  // namespace
}  // namespace host
