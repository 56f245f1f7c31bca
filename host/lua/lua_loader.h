#pragma once
// The loader through which the interpreter reads scripts: always in package
// mode, reading from the script packages registered with AddBundle.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/object.h"
#include "scripting/state.h"

namespace engine {
class Package;
}

namespace host {

// Where a script lives: the package key and the asset name in it.
struct ScriptLocation {
  std::string key;    // "lua", "lua_logic", ...
  std::string asset;  // "Network.lua.bytes"
  friend bool operator==(const ScriptLocation&, const ScriptLocation&) = default;
};

// "lua/lua_logic.quarn" -> "lua_logic": every "lua/" and every package extension
// removed, then ASCII lower case.
std::string BundleKey(std::string_view bundleName);
// "Logic/Sub/Thing" -> {lua_logic_sub, Thing.lua.bytes}; "Main.lua" ->
// {lua, Main.lua.bytes}; a name whose first "/" is its first character
// stays in "lua" whole ("/Thing" -> "/Thing.lua.bytes").
ScriptLocation LocateScript(std::string_view fileName);

class LuaLoader : public scripting::FileLoader {
 public:
  // Becomes the process-wide loader; package mode is always on.
  LuaLoader();
  ~LuaLoader() override;
  LuaLoader(const LuaLoader&) = delete;
  LuaLoader& operator=(const LuaLoader&) = delete;

  // Registers the package at DataPath + the lower-cased name; a missing file
  // is skipped silently, one that does not open with one error line. A later
  // package with the same key replaces the earlier one.
  void AddBundle(const std::string& bundleName);
  std::optional<std::vector<std::uint8_t>> ReadFile(const std::string& fileName) override;
  bool HasBundle(std::string_view key) const { return m_bundles.contains(std::string(key)); }

  // The manager registered as "ResourceManager", looked up on first use and
  // kept weakly (looked up again once gone); none when there is none.
  engine::Object* resMgr();

 private:
  std::map<std::string, std::shared_ptr<const engine::Package>> m_bundles;
  engine::Handle<engine::Object> m_resMgr;
};

}  // namespace host
