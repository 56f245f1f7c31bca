#pragma once
// Object pools, registered as "ObjectPoolManager": named pools of scene
// objects made from one template, kept idle and inactive under the object
// "ObjectPool" below the manager's own object, and typed pools of plain
// objects. A service for C++ users: scripts cannot reach it.

#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/asset.h"
#include "engine/scene_object.h"
#include "host/bus/base.h"
#include "host/bus/manager_name.h"
#include "host/services/object_pool.h"

namespace host {

// One named pool of scene objects; it never grows beyond what it was made
// with. Objects destroyed while idle are skipped.
class GameObjectPool {
 public:
  // Makes `initCount` instances of the template and pools them under
  // `poolRoot`. `maxSize` is kept and not read.
  GameObjectPool(std::string poolName, engine::ObjectTemplate poolObjectPrefab, int initCount,
                 int maxSize, engine::Transform& poolRoot);

  // A new instance of the template (not pooled).
  engine::SceneObject& NewObjectInstance();
  // Deactivates `go`, pushes it and moves it under the pool root keeping
  // its local placement. An absent object, or one already idle here, is
  // ignored with a warning.
  void AddObjectToPool(engine::SceneObject* go);
  // Pops the object returned last and activates it; nullptr, after a
  // warning, when none is left.
  engine::SceneObject* NextAvailableObject();
  // AddObjectToPool when `pool` is this pool's name; otherwise an error
  // line and the object stays as it is.
  void ReturnObjectToPool(const std::string& pool, engine::SceneObject* po);

  const std::string& poolName() const { return poolName_; }
  int poolSize() const { return poolSize_; }
  int maxSize() const { return maxSize_; }
  std::size_t availableCount() const { return availableObjStack.size(); }

 private:
  engine::World& world_;
  int maxSize_;
  int poolSize_;
  std::string poolName_;
  engine::Handle<engine::Transform> poolRoot;
  engine::ObjectTemplate poolObjectPrefab;
  std::vector<engine::Handle<engine::SceneObject>> availableObjStack;
};

// A pool description; nothing uses it.
struct PoolInfo {
  PoolInfo(std::string poolName, engine::ObjectTemplate prefab, int poolSize, bool fixedSize)
      : poolName(std::move(poolName)),
        prefab(std::move(prefab)),
        poolSize(poolSize),
        fixedSize(fixedSize) {}
  std::string poolName;
  engine::ObjectTemplate prefab;
  int poolSize;
  bool fixedSize;
};

class ObjectPoolManager : public Manager {
 public:
  // "ObjectPool" under the manager's object at scale one and position
  // zero, made once (again only if destroyed).
  engine::Transform& PoolRootObject();

  // ---- scene-object pools, by name ----
  // A new pool, replacing an earlier one of that name.
  GameObjectPool& CreatePool(const std::string& poolName, int initSize, int maxSize,
                             engine::ObjectTemplate prefab);
  GameObjectPool* GetPool(const std::string& poolName);
  // The pool's next object; nullptr with a warning when it is empty, or
  // with an error line when there is no such pool.
  engine::SceneObject* Get(const std::string& poolName);
  // Back to its pool; a warning when there is no such pool.
  void Release(const std::string& poolName, engine::SceneObject* go);

  // ---- typed pools, by element type ----
  template <class T>
  ObjectPool<T>& CreatePool(typename ObjectPool<T>::Action actionOnGet,
                            typename ObjectPool<T>::Action actionOnRelease) {
    auto pool = std::make_shared<ObjectPool<T>>(std::move(actionOnGet), std::move(actionOnRelease));
    ObjectPool<T>& made = *pool;
    m_ObjectPools.insert_or_assign(std::type_index(typeid(T)), std::move(pool));
    return made;
  }
  template <class T>
  ObjectPool<T>* GetPool() {
    const auto found = m_ObjectPools.find(std::type_index(typeid(T)));
    return found == m_ObjectPools.end() ? nullptr
                                        : static_cast<ObjectPool<T>*>(found->second.get());
  }
  // The pool's Get (which throws when it is empty); nullptr without a pool.
  template <class T>
  std::shared_ptr<T> Get() {
    ObjectPool<T>* pool = GetPool<T>();
    return pool ? pool->Get() : nullptr;
  }
  // The pool's Release; nothing without a pool.
  template <class T>
  void Release(std::shared_ptr<T> element) {
    if (ObjectPool<T>* pool = GetPool<T>()) pool->Release(std::move(element));
  }

  std::string TypeName() const override { return "ObjectPoolManager"; }

 private:
  engine::Handle<engine::Transform> m_PoolRootObject;
  std::map<std::type_index, std::shared_ptr<void>> m_ObjectPools;
  std::map<std::string, std::unique_ptr<GameObjectPool>> m_GameObjectPools;
};

inline host::ObjectPoolManager* Base::ObjPoolManager() {
  return CachedManager(m_ObjectPoolMgr, ManagerName::ObjectPool);
}

}  // namespace host
