#pragma once
// Resource and script packages: zip archives read whole from memory. Entries
// are flat (one asset each, no folders), except in the built-in resources
// package, whose entries may keep folders ("Sound/click.wav"); the asset kind
// follows the entry's extension; names match ASCII case-insensitively. Opening checks every
// entry (CRC included), so a damaged package is refused as a whole.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Log;

enum class AssetKind { kText, kTemplate, kSprite, kAudio, kManifest, kFont, kMaterial, kOther };

// ".bytes"/".txt" text, ".prefab.json" template, ".png" sprite, ".wav"/".ogg"
// audio, ".ttf" font, ".mat.json" material, "AssetBundleManifest.json" the
// manifest; any other name kOther.
AssetKind AssetKindOf(std::string_view name);
// The name without the extension that gives its kind ("PromptPanel" for
// "PromptPanel.prefab.json", "AssetBundleManifest" for the manifest); the
// whole name for kOther.
std::string_view WithoutKindExtension(std::string_view name);
std::string AsciiLower(std::string_view text);

// Whether entry names may hold folders: plain relative paths of "/"-joined
// names, none empty, "." or "..", no "\\".
enum class EntryNames { kFlat, kFolders };
// Whether `name` is an entry name of that form.
bool IsEntryName(std::string_view name, EntryNames names);

struct Asset {
  std::string name;  // as stored in the package
  AssetKind kind = AssetKind::kOther;
  std::vector<std::uint8_t> bytes;
};

// The largest asset a package may hold, uncompressed. Opening refuses a
// larger entry, by its declared size before making room for it and by its
// actual size while reading, so a small archive cannot claim gigabytes.
inline constexpr std::size_t kMaxAssetSize = std::size_t{256} << 20;  // 256 MiB

class Package {
 public:
  // The package in `bytes`, or nullptr after one error line naming `label`
  // (not a zip, truncated, CRC mismatch, folders, names equal but for case,
  // an entry larger than kMaxAssetSize).
  static std::shared_ptr<const Package> Open(std::span<const std::uint8_t> bytes,
                                             std::string_view label, Log& log,
                                             EntryNames names = EntryNames::kFlat);

  std::size_t size() const { return assets_.size(); }
  std::vector<std::string> AssetNames() const;  // stored names, sorted by key
  const Asset* Find(std::string_view name) const;
  // The asset that `name` names with or without its kind's extension, of a
  // kind `accepts` takes; an exact match first, then entries in name order.
  const Asset* FindAsset(std::string_view name,
                         const std::function<bool(AssetKind)>& accepts) const;
  // A copy of the asset; the caller releases it when done.
  std::optional<Asset> LoadAsset(std::string_view name) const;

 private:
  std::map<std::string, Asset, std::less<>> assets_;  // by lower-case name
};

// Builds a package holding `assets` (name, bytes), entries sorted by name,
// deflated (or stored), with a fixed time stamp: the same input gives the same bytes.
// No assets give a valid empty package. Throws std::invalid_argument naming
// the asset for a name that is not an entry name of `names`'s form, is not
// UTF-8 or equals another but for case, and for an asset larger than
// kMaxAssetSize; std::runtime_error when libzip fails.
struct PackageInput {
  std::string name;
  std::vector<std::uint8_t> bytes;
};
std::vector<std::uint8_t> BuildPackage(std::vector<PackageInput> assets, bool deflate = true,
                                       EntryNames names = EntryNames::kFlat);

}  // namespace engine
