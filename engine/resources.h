#pragma once
// The built-in resources: one package shipped beside the executable whose
// entries keep their folders ("Sound/click.wav"), looked up by path without
// extension ("Sound/click"), ASCII case-insensitively. Each asset is decoded
// once and kept. Main thread only.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string_view>

#include "engine/asset.h"
#include "engine/asset_bundle.h"
#include "engine/content_format.h"
#include "engine/log.h"

namespace engine {

class Resources {
 public:
  explicit Resources(Log& log) : log_(log) {}

  // Replaces the package with the one in `bytes`; bytes that do not open
  // leave no package (the package's error line names `label`).
  void Open(std::span<const std::uint8_t> bytes, std::string_view label);
  // The same from a file; a missing or unreadable file leaves no package,
  // after one error line.
  void OpenFile(const std::filesystem::path& file, const PackageReader& reader = FileReader());
  bool IsOpen() const { return bundle_ != nullptr; }
  std::size_t size() const { return bundle_ ? bundle_->package().size() : 0; }

  // The asset at `path` (without its kind's extension) of `type`, or an
  // empty handle. Handles read absent once the package is replaced.
  Handle<LoadedAsset> Load(std::string_view path, AssetType type = AssetType::kAny);

 private:
  Log& log_;
  std::unique_ptr<AssetBundle> bundle_;
};

}  // namespace engine
