#include "host/lua/lua_loader.h"

#include <filesystem>
#include <fstream>

#include "engine/package.h"
#include "engine/world.h"
#include "host/bus/facade.h"
#include "host/bus/host_world.h"
#include "host/bus/manager_name.h"
#include "host/util/util.h"

namespace host {
namespace {

void EraseAll(std::string& text, std::string_view part) {
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at))
    text.erase(at, part.size());
}

}  // namespace

std::string BundleKey(std::string_view bundleName) {
  std::string key(bundleName);
  EraseAll(key, "lua/");
  EraseAll(key, ".quarn");
  return engine::AsciiLower(key);
}

ScriptLocation LocateScript(std::string_view fileName) {
  ScriptLocation location{"lua", std::string(fileName)};
  const size_t firstSlash = fileName.find('/');
  if (firstSlash != std::string_view::npos && firstSlash > 0) {
    const size_t lastSlash = fileName.rfind('/');
    std::string folder = engine::AsciiLower(fileName.substr(0, lastSlash));
    for (char& c : folder)
      if (c == '/') c = '_';
    location.key += "_" + folder;
    location.asset = std::string(fileName.substr(lastSlash + 1));
  }
  if (!location.asset.ends_with(".lua")) location.asset += ".lua";
  location.asset += ".bytes";
  return location;
}

LuaLoader::LuaLoader() { scripting::SetProcessLoader(this); }

LuaLoader::~LuaLoader() = default;  // the base clears the process-wide loader when it is this one

void LuaLoader::AddBundle(const std::string& bundleName) {
  const std::filesystem::path path = Util::DataPath() + engine::AsciiLower(bundleName);
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) return;
  std::ifstream in(path, std::ios::binary);
  const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
  engine::World* world = BoundWorld();
  engine::Log fallback;
  auto package = engine::Package::Open(bytes, path.string(), world ? world->log() : fallback);
  if (!package) return;
  m_bundles.insert_or_assign(BundleKey(bundleName), std::move(package));
}

std::optional<std::vector<std::uint8_t>> LuaLoader::ReadFile(const std::string& fileName) {
  const ScriptLocation location = LocateScript(fileName);
  auto bundle = m_bundles.find(location.key);
  if (bundle == m_bundles.end()) return std::nullopt;
  std::optional<engine::Asset> asset = bundle->second->LoadAsset(location.asset);
  if (!asset || asset->kind != engine::AssetKind::kText) return std::nullopt;
  return std::move(asset->bytes);  // the asset itself goes here; its package stays
}

engine::Object* LuaLoader::resMgr() {
  if (!m_resMgr) m_resMgr = Facade::GetManager<engine::Object>(ManagerName::Resource);
  return m_resMgr.get();
}

}  // namespace host
