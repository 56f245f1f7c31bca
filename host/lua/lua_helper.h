#pragma once
// Script helpers: the managers, and two ways to hand data to a script
// function.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/object.h"
#include "scripting/stack.h"

namespace host {

class LuaHelper {
 public:
  // The manager registered under "GameManager", "PanelManager",
  // "ResourceManager", "NetworkManager" or "SoundManager", or nullptr.
  static engine::Object* GetGameManager();
  static engine::Object* GetPanelManager();
  static engine::Object* GetResManager();
  static engine::Object* GetNetManager();
  static engine::Object* GetSoundManager();

  // Calls func (when given) with the bytes as a string, then warns
  // "OnCallLuaFunc length:>>N". Without data: throws after the call.
  static void OnCallLuaFunc(const std::optional<std::vector<std::uint8_t>>& data,
                            const scripting::LuaRef* func);
  // Warns "OnJsonCallback data:>>D lenght:>>N" (N in UTF-16 units), then
  // calls func (when given) with the text. Without data: throws first.
  static void OnJsonCallFunc(const std::optional<std::string>& data, const scripting::LuaRef* func);

  // UTF-16 code units of a UTF-8 text (a stray byte counts as one).
  static size_t Utf16Length(std::string_view text);
};

}  // namespace host
