#include "engine/instantiate.h"

#include <nlohmann/json.hpp>

#include "engine/audio.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/rect_node.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/world.h"

namespace engine {
namespace {

using Json = nlohmann::json;

Vector2 Vector2Of(const Json& node) {
  if (!node.is_array() || node.size() != 2) throw std::runtime_error("[x, y] expected");
  return {node.at(0).get<float>(), node.at(1).get<float>()};
}

// Adds a T and sets its fields; fields of the wrong kind take it away again.
template <class T, class F>
void AddWith(SceneObject& object, std::string_view json, F&& configure) {
  const Json node = Json::parse(json);
  T* component = object.AddComponent<T>();
  if (component == nullptr) return;
  try {
    configure(*component, node);
  } catch (...) {
    object.world().DestroyImmediate(*component);
    throw;
  }
}

constexpr ComponentType kComponentTypes[] = {
    {"Button", [](SceneObject& object, std::string_view) { object.AddComponent<ui::Button>(); }},
    {"RectNode",
     [](SceneObject& object, std::string_view json) {
       AddWith<ui::RectNode>(object, json, [](ui::RectNode& rect, const Json& node) {
         if (node.contains("offsetMin")) rect.SetOffsetMin(Vector2Of(node["offsetMin"]));
         if (node.contains("offsetMax")) rect.SetOffsetMax(Vector2Of(node["offsetMax"]));
       });
     }},
    {"Text",
     [](SceneObject& object, std::string_view json) {
       AddWith<ui::Text>(object, json, [](ui::Text& text, const Json& node) {
         text.SetText(node.value("text", std::string()));
       });
     }},
    {"Slider",
     [](SceneObject& object, std::string_view json) {
       AddWith<ui::Slider>(object, json, [](ui::Slider& slider, const Json& node) {
         slider.SetRange(node.value("min", 0.0f), node.value("max", 1.0f));
         slider.SetValue(node.value("value", 0.0f));
       });
     }},
    {"CanvasScaler",
     [](SceneObject& object, std::string_view json) {
       AddWith<ui::CanvasScaler>(object, json, [](ui::CanvasScaler& scaler, const Json& node) {
         scaler.SetMatchWidthOrHeight(node.value("matchWidthOrHeight", 0.0f));
       });
     }},
    {"AudioSource",
     [](SceneObject& object, std::string_view json) {
       AddWith<AudioSource>(object, json, [](AudioSource& source, const Json& node) {
         source.SetLoop(node.value("loop", false));
       });
     }},
};

const ComponentType* TypeNamed(std::string_view type) {
  for (const ComponentType& entry : kComponentTypes)
    if (entry.type == type) return &entry;
  return nullptr;
}

SceneObject& Make(World& world, const ObjectTemplate& node, Transform* parent) {
  SceneObject& object = world.CreateObject(node.name, parent ? &parent->sceneObject() : nullptr);
  object.SetTag(node.tag);
  object.SetLayer(node.layer);
  object.SetActive(node.active);
  for (const ObjectTemplate::ComponentTemplate& component : node.components) {
    const ComponentType* type = TypeNamed(component.type);
    if (type == nullptr) {
      world.log().Warning("Instantiate: " + node.name + " names the unknown component type " +
                          component.type);
      continue;
    }
    try {
      type->add(object, component.json);
    } catch (const std::exception& error) {
      world.log().Warning("Instantiate: " + node.name + " has a bad " + component.type + ": " +
                          error.what());
    }
  }
  for (const ObjectTemplate& child : node.children) Make(world, child, &object.transform());
  return object;
}

}  // namespace

std::span<const ComponentType> ComponentTypes() { return kComponentTypes; }

SceneObject& Instantiate(World& world, const ObjectTemplate& objectTemplate, Transform* parent) {
  return Make(world, objectTemplate, parent);
}

}  // namespace engine
