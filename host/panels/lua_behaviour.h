#pragma once
// The component of a script-driven panel. Its object's name names the
// panel's script module (the global table of that name), which gets the
// panel's life: "Awake" (object) when the component is added, "Start" on
// the next frame, "OnDestroy" when it goes. It keeps the script functions
// bound to the panel's buttons and, on destruction, gives back the panel's
// count on its resource package.

#include <map>
#include <memory>
#include <string>

#include "engine/scene_object.h"
#include "engine/ui/button.h"
#include "host/bus/base.h"
#include "scripting/stack.h"

namespace host {

class LuaBehaviour : public View {
 public:
  // A function bound to one button's click. Shared with the button's
  // listener, which calls nothing once `released` is set.
  struct BoundClick {
    scripting::LuaRef function;
    engine::Handle<engine::ui::Button> button;
    engine::ui::ClickEvent::ListenerId listener = 0;
    bool released = false;
  };

  // By the button object's name; one entry per name.
  std::map<std::string, std::shared_ptr<BoundClick>> buttons;

  // The package this panel holds a count on, as the resource manager
  // counted it ("ui/prompt.quarn"); set by PanelManager::CreatePanel
  // before the component's creation callback. Empty: derived from the
  // object's name (PackageOf).
  std::string packagePath;

  // Binds `luafunc` to the click of the button on `go`: a click calls it
  // with `go`. Nothing for an absent object or function. Throws, binding
  // nothing, for a name already bound or an object without a button.
  void AddClick(engine::SceneObject* go, scripting::LuaRef luafunc);
  // Releases the function bound under the object's name and detaches its
  // listener, when there is one.
  void RemoveClick(engine::SceneObject* go);
  // Releases and detaches every bound function.
  void ClearClick();
  // The module's "OnClick", with no arguments or with `go`.
  void OnClick();
  void OnClickEvent(engine::SceneObject* go);

  // The package a panel object of that name belongs to: the name in lower
  // case with every "panel" taken out in one left-to-right pass, then
  // ".quarn" ("PromptPanel" -> "prompt.quarn", "AboutPanelPanel" ->
  // "about.quarn", "PPanelanel" -> "panel.quarn").
  static std::string PackageOf(std::string_view objectName);

  std::string TypeName() const override { return "LuaBehaviour"; }

 protected:
  void Awake() override;
  void Start() override;
  // "OnDestroy" of the module, ClearClick, the package's count, ClearMemory
  // and the line "~<name> was destroy!", each step on its own: one that
  // fails (an absent or closed manager) is logged and the rest still run.
  void OnDestroy() override;

 private:
  static void Release(BoundClick& bound);
};

}  // namespace host
