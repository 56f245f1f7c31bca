#include "host/services/object_pool_manager.h"

#include <algorithm>

#include "engine/instantiate.h"
#include "engine/world.h"

namespace host {

GameObjectPool::GameObjectPool(std::string poolName, engine::ObjectTemplate poolObjectPrefab,
                               int initCount, int maxSize, engine::Transform& poolRoot)
    : world_(poolRoot.sceneObject().world()),
      maxSize_(maxSize),
      poolSize_(initCount),
      poolName_(std::move(poolName)),
      poolRoot(&poolRoot),
      poolObjectPrefab(std::move(poolObjectPrefab)) {
  for (int i = 0; i < initCount; ++i) AddObjectToPool(&NewObjectInstance());
}

engine::SceneObject& GameObjectPool::NewObjectInstance() {
  return engine::Instantiate(world_, poolObjectPrefab);
}

void GameObjectPool::AddObjectToPool(engine::SceneObject* go) {
  if (go == nullptr || !go->IsAlive()) {
    world_.log().Warning("Pool " + poolName_ + ": no object to add");
    return;
  }
  const engine::Handle<engine::SceneObject> handle(go);
  if (std::find(availableObjStack.begin(), availableObjStack.end(), handle) !=
      availableObjStack.end()) {
    world_.log().Warning("Pool " + poolName_ + ": " + go->name() + " is already in the pool");
    return;
  }
  go->SetActive(false);
  availableObjStack.push_back(handle);
  go->transform().SetParent(poolRoot.get());  // SetParent keeps the local placement
}

engine::SceneObject* GameObjectPool::NextAvailableObject() {
  while (!availableObjStack.empty()) {
    engine::SceneObject* go = availableObjStack.back().get();
    availableObjStack.pop_back();
    if (go == nullptr) continue;  // destroyed while idle
    go->SetActive(true);
    return go;
  }
  world_.log().Warning("No object available & cannot grow pool: " + poolName_);
  return nullptr;
}

void GameObjectPool::ReturnObjectToPool(const std::string& pool, engine::SceneObject* po) {
  if (pool == poolName_) {
    AddObjectToPool(po);
  } else {
    world_.log().Error("Trying to add object to incorrect pool " + poolName_ + " ");
  }
}

engine::Transform& ObjectPoolManager::PoolRootObject() {
  if (!m_PoolRootObject) {
    engine::SceneObject& root = world().CreateObject("ObjectPool", &sceneObject());
    root.transform().SetLocalScale(engine::Vector3::One());
    root.transform().SetLocalPosition(engine::Vector3::Zero());
    m_PoolRootObject = &root.transform();
  }
  return *m_PoolRootObject;
}

GameObjectPool& ObjectPoolManager::CreatePool(const std::string& poolName, int initSize,
                                              int maxSize, engine::ObjectTemplate prefab) {
  auto pool = std::make_unique<GameObjectPool>(poolName, std::move(prefab), initSize, maxSize,
                                               PoolRootObject());
  GameObjectPool& made = *pool;
  m_GameObjectPools.insert_or_assign(poolName, std::move(pool));
  return made;
}

GameObjectPool* ObjectPoolManager::GetPool(const std::string& poolName) {
  const auto found = m_GameObjectPools.find(poolName);
  return found == m_GameObjectPools.end() ? nullptr : found->second.get();
}

engine::SceneObject* ObjectPoolManager::Get(const std::string& poolName) {
  GameObjectPool* pool = GetPool(poolName);
  if (pool == nullptr) {
    world().log().Error("Invalid pool name specified: " + poolName);
    return nullptr;
  }
  engine::SceneObject* go = pool->NextAvailableObject();
  if (go == nullptr)
    world().log().Warning("No object available in pool. Consider setting fixedSize to false.: " +
                          poolName);
  return go;
}

void ObjectPoolManager::Release(const std::string& poolName, engine::SceneObject* go) {
  if (GameObjectPool* pool = GetPool(poolName)) {
    pool->ReturnObjectToPool(poolName, go);
  } else {
    world().log().Warning("No pool available with name: " + poolName);
  }
}

}  // namespace host
