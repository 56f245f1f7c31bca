#include "testing/package_fixture.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>

#include "engine/content_format.h"
#include "engine/log.h"
#include "engine/manifest.h"
#include "engine/package.h"
#include "testing/temp_dir.h"
#include "tools/pack.h"

namespace testkit {
namespace {

void Write(engine::Env& files, const std::filesystem::path& path, const std::string& text) {
  files.CreateDirectories(path.parent_path().string());
  files.WriteFile(path.string(), text);
}

}  // namespace

void PackInto(const PackageTree& tree, const std::filesystem::path& dataDir, engine::Env& files) {
  // On the disk a temporary folder; in memory one that is removed after.
  std::optional<TempDir> disk;
  if (dynamic_cast<engine::MemoryEnv*>(&files) == nullptr) disk.emplace();
  const std::filesystem::path source = disk ? disk->path() : "/.package-tree";
  for (const auto& [path, text] : tree.files) Write(files, source / path, text);
  if (!tree.dependencies.empty())
    Write(files, source / "packages.json", nlohmann::json(tree.dependencies).dump());
  tools::Pack({.source = source, .output = dataDir, .files = &files});
  if (!disk) files.RemoveAll(source.string());
}

void ReorderManifest(const std::filesystem::path& dataDir, const std::vector<std::string>& first,
                     engine::Env& files) {
  engine::Log log;
  const std::filesystem::path file = dataDir / engine::kManifestPackageName;
  const std::vector<std::uint8_t> bytes =
      files.ReadBytes(file.string()).value_or(std::vector<std::uint8_t>{});
  const auto package = engine::Package::Open(bytes, file.string(), log);
  if (!package)
    throw std::runtime_error("ReorderManifest: no manifest package in " + dataDir.string());
  std::optional<engine::Manifest> manifest = engine::Manifest::FromPackage(*package, log);
  if (!manifest) throw std::runtime_error("ReorderManifest: no manifest");
  std::vector<engine::ManifestEntry> entries = manifest->packages();
  auto rank = [&](const engine::ManifestEntry& entry) {
    return std::find(first.begin(), first.end(), entry.path) - first.begin();
  };
  std::stable_sort(entries.begin(), entries.end(),
                   [&](const auto& a, const auto& b) { return rank(a) < rank(b); });
  const std::string json = engine::Manifest(std::move(entries)).ToJson();
  const auto rebuilt =
      engine::BuildPackage({{std::string(engine::kManifestEntryName),
                             std::vector<std::uint8_t>(json.begin(), json.end())}});
  files.WriteFile(file.string(),
                  std::string_view(reinterpret_cast<const char*>(rebuilt.data()), rebuilt.size()));
}

std::string PngHeader(int width, int height) {
  std::string bytes = "\x89PNG\r\n\x1a\n";
  // The explicit length 8 is needed because the text starts with zero bytes, where a plain C
  // string would end.
  bytes += std::string("\0\0\0\x0dIHDR", 8);
  for (int size : {width, height}) {
    // PNG stores sizes with the high byte first: 300 becomes 00 00 01 2c.
    for (int shift : {24, 16, 8, 0}) bytes += static_cast<char>((size >> shift) & 0xff);
  }
  return bytes;
}

}  // namespace testkit
