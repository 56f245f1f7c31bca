#pragma once
// Script-driven panels, registered as "PanelManager": CreatePanel("Prompt")
// loads the template "PromptPanel" from the package "prompt.quarn" on the
// asynchronous resource path and, on a later frame, makes it a child of the
// object tagged "UILayerRoot" with a LuaBehaviour; ClosePanel destroys it
// (at the end of the frame, like every Destroy: a ClosePanel("X") followed
// by CreatePanel("X") in the same frame therefore creates nothing, as the
// old panel is still there).

#include <functional>
#include <set>
#include <string>

#include "engine/scene_object.h"
#include "host/bus/base.h"

namespace host {

class PanelManager : public Manager {
 public:
  // Called with the new panel object.
  using PanelAction = std::function<void(engine::SceneObject& panel)>;

  // Requests the panel and returns; `func` (optional) runs when it is made.
  // Nothing happens while a panel of that name exists or its load is
  // pending. Throws without a "UILayerRoot" object, before the resource
  // manager's Initialize, and for a package the manifest does not list.
  void CreatePanel(const std::string& name, PanelAction func = {});
  // Destroys the panel "<name>Panel" under the parent, when there is one.
  // Throws without a "UILayerRoot" object.
  void ClosePanel(const std::string& name);
  // The transform of the object tagged "UILayerRoot", looked up on first
  // use and again whenever the kept one is destroyed; nullptr when none.
  engine::Transform* Parent();

  std::string TypeName() const override { return "PanelManager"; }

 private:
  engine::Transform& RequireParent(const char* operation);
  void OnPanelLoaded(const std::string& name, const std::string& path,
                     const engine::Handle<engine::Object>& asset, const PanelAction& func);

  engine::Handle<engine::Transform> parent;
  // Asset names whose load is queued and not yet served or dropped.
  std::set<std::string> pending_;
};

}  // namespace host
