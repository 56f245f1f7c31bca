#include "host/lua/lua_helper.h"

#include <stdexcept>

#include "host/bus/facade.h"
#include "host/bus/host_log.h"
#include "host/bus/manager_name.h"

namespace host {

engine::Object* LuaHelper::GetGameManager() {
  return Facade::GetManager<engine::Object>(ManagerName::Game);
}
engine::Object* LuaHelper::GetPanelManager() {
  return Facade::GetManager<engine::Object>(ManagerName::Panel);
}
engine::Object* LuaHelper::GetResManager() {
  return Facade::GetManager<engine::Object>(ManagerName::Resource);
}
engine::Object* LuaHelper::GetNetManager() {
  return Facade::GetManager<engine::Object>(ManagerName::Network);
}
engine::Object* LuaHelper::GetSoundManager() {
  return Facade::GetManager<engine::Object>(ManagerName::Sound);
}

void LuaHelper::OnCallLuaFunc(const std::optional<std::vector<std::uint8_t>>& data,
                              const scripting::LuaRef* func) {
  if (func && func->IsSet()) {
    func->Call([&](scripting::Stack& s) {
      if (data)
        s.PushString({reinterpret_cast<const char*>(data->data()), data->size()});
      else
        s.PushNil();
    });
  }
  if (!data) throw std::invalid_argument("OnCallLuaFunc: data is not a byte array");
  detail::LogWarning("OnCallLuaFunc length:>>" + std::to_string(data->size()));
}

void LuaHelper::OnJsonCallFunc(const std::optional<std::string>& data,
                               const scripting::LuaRef* func) {
  if (!data) throw std::invalid_argument("OnJsonCallFunc: data is nil");
  detail::LogWarning("OnJsonCallback data:>>" + *data + " lenght:>>" +
                     std::to_string(Utf16Length(*data)));
  if (func && func->IsSet()) func->Call([&](scripting::Stack& s) { s.PushString(*data); });
}

size_t LuaHelper::Utf16Length(std::string_view text) {
  size_t units = 0;
  for (size_t k = 0; k < text.size();) {
    const auto lead = static_cast<unsigned char>(text[k]);
    const size_t length = lead >= 0xF8   ? 1
                          : lead >= 0xF0 ? 4
                          : lead >= 0xE0 ? 3
                          : lead >= 0xC0 ? 2
                                         : 1;
    const bool complete = length > 1 && k + length <= text.size();
    units += complete && length == 4 ? 2 : 1;
    k += complete ? length : 1;
  }
  return units;
}

}  // namespace host
