#pragma once
// Base of the host's managers and views: a component with cached access to
// the facade and to the managers it looks up by registry name.

#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/object.h"
#include "host/bus/controller.h"
#include "host/bus/facade.h"

namespace host {

class ThreadManager;
class ResourceManager;
class NetworkManager;
class SoundManager;
class TimerManager;
class ObjectPoolManager;

class Base : public engine::Component {
 public:
  Facade& facade();  // the current runtime's

  // The managers registered as "ThreadManager", "ResourceManager" and
  // "NetworkManager", or nullptr. Each is defined in its manager's header
  // (worker/, resources/, channel/): a caller includes that header anyway to
  // use the result, and the bus stays below the managers.
  inline host::ThreadManager* ThreadManager();
  inline host::ResourceManager* ResManager();
  inline host::NetworkManager* NetManager();
  // "SoundManager", "TimeManager" and "ObjectPoolManager", likewise (their
  // headers are in services/).
  inline host::SoundManager* SoundManager();
  inline host::TimerManager* TimerManager();
  inline host::ObjectPoolManager* ObjPoolManager();

  // Declares or withdraws the view's interest; nothing for an empty list.
  void RegisterMessage(IView& view, const std::vector<std::string>& names);
  void RemoveMessage(IView& view, const std::vector<std::string>& names);

 protected:
  // The manager under `name`, through `cache`: a cached manager is used
  // while alive; otherwise the registry is asked again (none is not cached
  // for good, so a manager added later is found).
  template <class T>
  static T* CachedManager(engine::Handle<T>& cache, const std::string& name) {
    if (!cache) cache = Facade::GetManager<T>(name);
    return cache.get();
  }

 private:
  Facade* m_Facade = nullptr;
  engine::Handle<host::ThreadManager> m_ThreadMgr;
  engine::Handle<host::ResourceManager> m_ResMgr;
  engine::Handle<host::NetworkManager> m_NetMgr;
  engine::Handle<host::SoundManager> m_SoundMgr;
  engine::Handle<host::TimerManager> m_TimerMgr;
  engine::Handle<host::ObjectPoolManager> m_ObjectPoolMgr;
};

// Marker of the host's managers.
class IManager {
 public:
  virtual ~IManager() = default;
};

class Manager : public Base, public IManager {
 protected:
  void Start() override {}
  void Update() override {}
};

class View : public Base, public IView {
 public:
  void OnMessage(IMessage& /*message*/) override {}
};

}  // namespace host
