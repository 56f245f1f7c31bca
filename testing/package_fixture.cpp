#include "testing/package_fixture.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/content_format.h"
#include "engine/log.h"
#include "engine/manifest.h"
#include "engine/package.h"
#include "testing/temp_dir.h"
#include "tools/pack.h"

namespace testkit {
namespace {

void Write(const std::filesystem::path& path, const std::string& text) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

std::vector<std::uint8_t> ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<std::uint8_t>((std::istreambuf_iterator<char>(in)),
                                   std::istreambuf_iterator<char>());
}

}  // namespace

void PackInto(const PackageTree& tree, const std::filesystem::path& dataDir) {
  TempDir source;
  for (const auto& [path, text] : tree.files) Write(source.path() / path, text);
  if (!tree.dependencies.empty())
    Write(source.path() / "packages.json", nlohmann::json(tree.dependencies).dump());
  tools::Pack({.source = source.path(), .output = dataDir});
}

void ReorderManifest(const std::filesystem::path& dataDir, const std::vector<std::string>& first) {
  engine::Log log;
  const std::filesystem::path file = dataDir / engine::kManifestPackageName;
  const std::vector<std::uint8_t> bytes = ReadAll(file);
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
  std::ofstream(file, std::ios::binary)
      .write(reinterpret_cast<const char*>(rebuilt.data()),
             static_cast<std::streamsize>(rebuilt.size()));
}

std::string PngHeader(int width, int height) {
  std::string bytes = "\x89PNG\r\n\x1a\n";
  bytes += std::string("\0\0\0\x0dIHDR", 8);
  for (int size : {width, height}) {
    for (int shift : {24, 16, 8, 0}) bytes += static_cast<char>((size >> shift) & 0xff);
  }
  return bytes;
}

}  // namespace testkit
