#include "engine/resources.h"

#include "engine/package.h"

namespace engine {

void Resources::Open(std::span<const std::uint8_t> bytes, std::string_view label) {
  bundle_.reset();
  if (auto package = Package::Open(bytes, label, log_, EntryNames::kFolders)) {
    bundle_ = std::make_unique<AssetBundle>(std::move(package));
  }
}

void Resources::OpenFile(const std::filesystem::path& file, const PackageReader& reader) {
  const std::optional<std::vector<std::uint8_t>> bytes = reader(file.string());
  if (!bytes) {
    bundle_.reset();
    log_.Error("Built-in resources " + file.string() + " cannot be read: none are available");
    return;
  }
  Open(*bytes, file.string());
}

Handle<LoadedAsset> Resources::Load(std::string_view path, AssetType type) {
  if (!bundle_) return {};
  return bundle_->LoadAsset(path, type, log_);
}

}  // namespace engine
