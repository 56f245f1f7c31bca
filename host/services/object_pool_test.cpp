#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "engine/world.h"
#include "host/bus/facade.h"
#include "host/bus/manager_name.h"
#include "host/services/object_pool_manager.h"
#include "testing/host_runtime.h"
#include "testing/log_capture.h"

namespace host {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;

class Pools : public ::testing::Test {
 protected:
  Pools() {
    world_.CreateObject(ManagerName::Game);
    pools_ = Facade::AddManager<ObjectPoolManager>(ManagerName::ObjectPool);
  }
  testkit::HostRuntime host_{{.memoryFiles = true}};
  engine::World& world_ = host_.world;
  testkit::LogCapture log_{world_.log()};
  ObjectPoolManager* pools_ = nullptr;
};

TEST_F(Pools, SceneObjectsComeOutLastInFirstOutActiveAndGoBackInactive) {
  engine::ObjectTemplate bullet;
  bullet.name = "Bullet";
  GameObjectPool& pool = pools_->CreatePool("bullets", 3, 10, bullet);
  engine::Transform& root = pools_->PoolRootObject();
  EXPECT_EQ(root.sceneObject().name(), "ObjectPool");
  EXPECT_EQ(root.sceneObject().parent(), world_.Find(ManagerName::Game));
  EXPECT_EQ(&pools_->PoolRootObject(), &root);  // made once
  ASSERT_EQ(root.childCount(), 3);
  const std::vector<engine::Transform*> made = root.children();

  std::vector<engine::SceneObject*> got;
  for (int i = 0; i < 3; ++i) got.push_back(pools_->Get("bullets"));
  EXPECT_THAT(
      got, ElementsAre(&made[2]->sceneObject(), &made[1]->sceneObject(), &made[0]->sceneObject()));
  for (engine::SceneObject* object : got) EXPECT_TRUE(object->activeSelf());
  EXPECT_EQ(pools_->Get("bullets"), nullptr);
  EXPECT_THAT(log_.Warnings(), ElementsAre("No object available & cannot grow pool: bullets",
                                           "No object available in pool. Consider setting "
                                           "fixedSize to false.: bullets"));

  engine::SceneObject& second = *got[1];
  engine::SceneObject& elsewhere = world_.CreateObject("Elsewhere");
  second.transform().SetParent(&elsewhere.transform());
  second.transform().SetLocalPosition({4, 5, 6});
  pools_->Release("bullets", &second);
  EXPECT_FALSE(second.activeSelf());
  EXPECT_EQ(second.parent(), &root.sceneObject());
  EXPECT_EQ(second.transform().localPosition(), (engine::Vector3{4, 5, 6}));
  pools_->Release("bullets", &second);  // already pooled: ignored
  EXPECT_EQ(pool.availableCount(), 1u);
  EXPECT_EQ(pools_->Get("bullets"), &second);
}

TEST_F(Pools, WrongNamesOnlyLog) {
  engine::ObjectTemplate shell;
  shell.name = "Shell";
  GameObjectPool& pool = pools_->CreatePool("shells", 1, 1, shell);
  engine::SceneObject* shellObject = pools_->Get("shells");
  ASSERT_NE(shellObject, nullptr);
  pool.ReturnObjectToPool("other", shellObject);
  EXPECT_TRUE(shellObject->activeSelf());  // unchanged
  EXPECT_THAT(log_.Errors(), ElementsAre("Trying to add object to incorrect pool shells "));
  EXPECT_EQ(pools_->Get("nothing"), nullptr);
  pools_->Release("nothing", shellObject);
  EXPECT_THAT(log_.Errors(), Contains("Invalid pool name specified: nothing"));
  EXPECT_THAT(log_.Warnings(), Contains("No pool available with name: nothing"));
  pool.AddObjectToPool(nullptr);  // absent: a warning
  EXPECT_EQ(pool.availableCount(), 0u);
}

TEST_F(Pools, ObjectsDestroyedWhileIdleAreSkipped) {
  engine::ObjectTemplate shell;
  shell.name = "Shell";
  pools_->CreatePool("shells", 2, 2, shell);
  engine::Transform& root = pools_->PoolRootObject();
  engine::SceneObject& first = root.GetChild(0)->sceneObject();
  world_.DestroyImmediate(root.GetChild(1)->sceneObject());
  EXPECT_EQ(pools_->Get("shells"), &first);
  EXPECT_EQ(pools_->Get("shells"), nullptr);
}

struct Item {
  int value = 0;
};

TEST_F(Pools, TypedPoolsHandBackTheLastReleasedAndRefuseADoubleRelease) {
  int gets = 0;
  int releases = 0;
  pools_->CreatePool<Item>([&](const std::shared_ptr<Item>&) { ++gets; },
                           [&](const std::shared_ptr<Item>&) { ++releases; });
  ObjectPool<Item>& pool = *pools_->GetPool<Item>();
  EXPECT_THROW(pool.Get(), std::out_of_range);  // the pool never makes one
  auto a = std::make_shared<Item>();
  auto b = std::make_shared<Item>();
  pools_->Release(a);
  pools_->Release(b);
  EXPECT_EQ(pools_->Get<Item>(), b);
  EXPECT_EQ(gets, 1);
  log_.Clear();
  pools_->Release(a);  // a is still in the pool
  EXPECT_THAT(log_.Errors(), ElementsAre("Internal error. Trying to destroy object that is "
                                         "already released to pool."));
  EXPECT_EQ(pool.countInactive(), 1);
  EXPECT_EQ(releases, 2);
  EXPECT_EQ(pool.countAll(), 2);
  EXPECT_GE(pool.countActive(), 0);
  EXPECT_EQ(pools_->Get<int>(), nullptr);  // no pool for the type
}

}  // namespace
}  // namespace host
