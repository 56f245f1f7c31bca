#include "host/panels/panel_manager.h"

#include <stdexcept>

#include "engine/asset.h"
#include "engine/instantiate.h"
#include "engine/package.h"
#include "engine/ui/rect_node.h"
#include "engine/world.h"
#include "host/bus/first_scene_names.h"
#include "host/panels/lua_behaviour.h"
#include "host/resources/resource_manager.h"
#include "host/util/app_const.h"

namespace host {
namespace {

constexpr const char* kLayerRootTag = FirstScene::LayerRoot;
constexpr const char* kPanelSuffix = "Panel";
constexpr int kDefaultLayer = 0;

engine::SceneObject* ChildNamed(const engine::Transform& parent, const std::string& name) {
  for (engine::Transform* child : parent.children())
    if (child->sceneObject().name() == name) return &child->sceneObject();
  return nullptr;
}

}  // namespace

engine::Transform* PanelManager::Parent() {
  if (!parent) {
    if (engine::SceneObject* root = world().FindWithTag(kLayerRootTag)) parent = &root->transform();
  }
  return parent.get();
}

engine::Transform& PanelManager::RequireParent(const char* operation) {
  engine::Transform* found = Parent();
  if (found == nullptr)
    throw std::runtime_error(std::string(operation) + ": no object is tagged " + kLayerRootTag);
  return *found;
}

void PanelManager::CreatePanel(const std::string& name, PanelAction func) {
  const std::string assetName = name + kPanelSuffix;
  const std::string packageName = engine::AsciiLower(name) + std::string(AppConst::ExtName);
  if (ChildNamed(RequireParent("CreatePanel"), assetName) != nullptr) return;
  if (pending_.contains(assetName)) return;  // one load per panel at a time
  ResourceManager* resources = ResManager();
  if (resources == nullptr) throw std::runtime_error("CreatePanel: no ResourceManager");
  if (!resources->assetBundleManifest())
    throw std::logic_error("CreatePanel " + name + ": the resource manager is not initialised");
  // The path the load is counted under; the panel gives that one back.
  const std::optional<std::string> path = resources->GetRealAssetPath(packageName);
  if (!path) throw std::invalid_argument("CreatePanel: no package " + packageName);
  pending_.insert(assetName);
  const engine::Handle<PanelManager> self(this);
  try {
    resources->LoadPrefab(
        *path, {assetName},
        [self, name, path = *path, func = std::move(func)](const AssetList& assets) {
          if (PanelManager* manager = self.get()) {
            manager->OnPanelLoaded(name, path, assets.empty() ? nullptr : assets.front(), func);
          }
        },
        [self, assetName] {
          if (PanelManager* manager = self.get()) manager->pending_.erase(assetName);
        });
  } catch (...) {
    pending_.erase(assetName);
    throw;
  }
}

void PanelManager::OnPanelLoaded(const std::string& name, const std::string& path,
                                 const engine::Handle<engine::Object>& asset,
                                 const PanelAction& func) {
  const std::string assetName = name + kPanelSuffix;
  pending_.erase(assetName);
  const auto* loaded = dynamic_cast<const engine::LoadedAsset*>(asset.get());
  const engine::ObjectTemplate* objectTemplate = loaded ? loaded->objectTemplate() : nullptr;
  if (objectTemplate == nullptr) return;
  engine::Transform& layerRoot = RequireParent("CreatePanel");
  engine::SceneObject& panel = engine::Instantiate(world(), *objectTemplate, &layerRoot);
  panel.SetName(assetName);
  panel.SetLayer(kDefaultLayer);
  panel.transform().SetLocalScale(engine::Vector3::One());
  panel.transform().SetLocalPosition(engine::Vector3::Zero());
  panel.transform().SetLocalRotation(engine::Vector3::Zero());
  auto* rect = panel.GetComponent<engine::ui::RectNode>();
  if (rect == nullptr) rect = panel.AddComponent<engine::ui::RectNode>();
  if (rect != nullptr) {
    rect->SetOffsetMin(engine::Vector2::Zero());
    rect->SetOffsetMax(engine::Vector2::Zero());
  }
  panel.AddComponentWithHook<LuaBehaviour>(
      [&path](LuaBehaviour& behaviour) { behaviour.packagePath = path; });
  if (func) func(panel);
  world().log().Warning("CreatePanel::>> " + name + " " + objectTemplate->name + " (SceneObject)");
}

void PanelManager::ClosePanel(const std::string& name) {
  if (engine::SceneObject* panel = ChildNamed(RequireParent("ClosePanel"), name + kPanelSuffix))
    world().Destroy(*panel);
}

}  // namespace host
