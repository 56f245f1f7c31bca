#include "host/lua/lua_loader.h"

#include "engine/content_format.h"
#include "engine/env.h"
#include "engine/package.h"
#include "engine/world.h"
#include "host/bus/facade.h"
#include "host/bus/host_world.h"
#include "host/bus/manager_name.h"
#include "host/runtime.h"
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
  EraseAll(key, std::string(engine::kScriptFolder) + "/");
  EraseAll(key, engine::kPackageExtension);
  return engine::AsciiLower(key);
}

ScriptLocation LocateScript(std::string_view fileName) {
  ScriptLocation location{engine::ScriptPackageKey(""), std::string(fileName)};
  const size_t firstSlash = fileName.find('/');
  if (firstSlash != std::string_view::npos && firstSlash > 0) {
    const size_t lastSlash = fileName.rfind('/');
    location.key = engine::ScriptPackageKey(fileName.substr(0, lastSlash));
    location.asset = std::string(fileName.substr(lastSlash + 1));
  }
  if (!location.asset.ends_with(".lua")) location.asset += ".lua";
  location.asset += ".bytes";
  return location;
}

LuaLoader::LuaLoader() { scripting::SetProcessLoader(this); }

LuaLoader::~LuaLoader() = default;  // the base clears the process-wide loader when it is this one

void LuaLoader::AddBundle(const std::string& bundleName) {
  const std::string path = Util::DataPath() + engine::AsciiLower(bundleName);
  const engine::Env& files = Runtime::Current().files();
  if (!files.IsRegularFile(path)) return;
  const std::vector<std::uint8_t> bytes =
      files.ReadBytes(path).value_or(std::vector<std::uint8_t>{});
  engine::World* world = BoundWorld();
  engine::Log fallback;
  auto package = engine::Package::Open(bytes, path, world ? world->log() : fallback);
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
