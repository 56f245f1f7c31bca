// The phone stand-ins' script hooks: the virtual smart cube, the platform's
// key-value table and the camera that GlobalMethod.GetMainCamera returns.
#include <memory>

#include "engine/camera.h"
#include "platform/hash_table.h"
#include "platform/sdk_world.h"
#include "scripting/bindings/bindings.h"
#include "scripting/state.h"
#include "scripting/values.h"

namespace scripting {
namespace {

std::optional<std::string> OptionalMac(const CallContext& c, int i) { return c.OptString(i); }

std::optional<std::string_view> View(const std::optional<std::string>& text) {
  return text ? std::optional<std::string_view>(*text) : std::nullopt;
}

// Tessel.VirtualCube.Turn(moves[, mac]) and Reset([mac]): the cube with that
// MAC, else the connected one, else the first in range. A bad move text
// raises.
ClassDef VirtualCubeClass() {
  return {.module = "Tessel",
          .name = "VirtualCube",
          .statics = {{"Turn",
                       [](CallContext& c) {
                         c.ExpectCount(1, 2);
                         const std::string moves = c.String(1);
                         const auto mac = OptionalMac(c, 2);
                         platform::SdkWorld::Instance().TurnCube(moves, View(mac));
                       }},
                      {"Reset", [](CallContext& c) {
                         c.ExpectCount(0, 1);
                         const auto mac = OptionalMac(c, 1);
                         platform::SdkWorld::Instance().ResetCube(View(mac));
                       }}}};
}

template <class Read>
FunctionDef Setter(const char* name, Read read) {
  return {name, [read](CallContext& c) {
            c.ExpectCount(2, 2);
            c.Self<platform::HashTable>()->Set(c.String(1), read(c));
          }};
}

ClassDef HashTableClass() {
  return {
      .module = "Tessel",
      .name = "HashTable",
      .methods =
          {Setter("SetString",
                  [](const CallContext& c) -> platform::HashTable::Value { return c.String(2); }),
           Setter("SetInt",
                  [](const CallContext& c) -> platform::HashTable::Value { return c.Int32(2); }),
           Setter("SetDouble",
                  [](const CallContext& c) -> platform::HashTable::Value { return c.Number(2); })},
      .statics = {{"New", [](CallContext& c) {
                     c.ExpectCount(0, 0);
                     // The userdata owns the table.
                     c.PushObject("Tessel.HashTable",
                                  MakeHandle([table = std::make_shared<platform::HashTable>()] {
                                    return table.get();
                                  }));
                   }}}};
}

ClassDef CameraClass() {
  return {.module = "Tessel",
          .name = "Camera",
          .properties = {{"isMain",
                          [](CallContext& c) { c.PushBool(c.Self<engine::Camera>()->isMain()); }}},
          .component = true};
}

}  // namespace

void BindPlatform(State& state) {
  state.Register(VirtualCubeClass());
  state.Register(HashTableClass());
  state.Register(CameraClass());
  RegisterEngineType<engine::Camera>(state, "Tessel.Camera");
}

}  // namespace scripting
