#pragma once
// Assets loaded from packages, decoded as far as the stand-in needs: a
// template becomes an object tree, a picture gives its size, a manifest its
// entries, a sound its clip; every other kind keeps its bytes.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio.h"
#include "engine/log.h"
#include "engine/manifest.h"
#include "engine/object.h"
#include "engine/package.h"

namespace engine {

// What a load asks for; kAny takes any kind.
enum class AssetType { kAny, kPrefab, kFont, kSprite, kAudioClip, kMaterial, kTexture, kManifest };

// Whether an entry of `kind` is an asset of `type` (a picture is a sprite
// and a texture).
bool IsOfType(AssetKind kind, AssetType type);

// One object of a template and its children.
struct ObjectTemplate {
  struct ComponentTemplate {
    std::string type;
    std::string json;  // the component's whole description
  };
  std::string name;
  std::string tag = "Untagged";
  int layer = 0;
  bool active = true;
  std::vector<ComponentTemplate> components;
  std::vector<ObjectTemplate> children;
};

struct ImageSize {
  int width = 0;
  int height = 0;
  friend bool operator==(const ImageSize&, const ImageSize&) = default;
};

class LoadedAsset final : public Object {
  struct DecodeOnly {  // only Decode makes assets
    explicit DecodeOnly() = default;
  };

 public:
  // The decoded asset, or nullptr after one error line (a template that is
  // not valid JSON, a picture without a PNG header, a bad manifest, a sound
  // that is no clip).
  static std::unique_ptr<LoadedAsset> Decode(const Asset& asset, Log& log);

  const std::string& name() const { return name_; }
  AssetKind kind() const { return kind_; }
  const std::vector<std::uint8_t>& bytes() const { return bytes_; }
  std::string text() const { return std::string(bytes_.begin(), bytes_.end()); }
  const ObjectTemplate* objectTemplate() const { return template_ ? &*template_ : nullptr; }
  std::optional<ImageSize> imageSize() const { return imageSize_; }
  const Manifest* manifest() const { return manifest_ ? &*manifest_ : nullptr; }
  // The clip of a sound; it lives as long as this asset.
  AudioClip* audioClip() const { return clip_.get(); }

  std::string ToString() const override { return name_; }

  LoadedAsset(DecodeOnly, const Asset& asset)
      : name_(asset.name), kind_(asset.kind), bytes_(asset.bytes) {}

 private:
  std::string name_;
  AssetKind kind_;
  std::vector<std::uint8_t> bytes_;
  std::optional<ObjectTemplate> template_;
  std::optional<ImageSize> imageSize_;
  std::optional<Manifest> manifest_;
  std::unique_ptr<AudioClip> clip_;
};

// The width and height in a PNG header, or nullopt.
std::optional<ImageSize> PngSize(std::span<const std::uint8_t> bytes);
// The deepest a template's objects may nest (the root is at depth 1): deep
// enough for any panel, shallow enough that every walk of the tree is safe.
inline constexpr int kMaxTemplateDepth = 64;
// The template in `json`; throws std::runtime_error on a malformed one, one
// that nests deeper than kMaxTemplateDepth, or a layer that is not an integer
// in the range of int.
ObjectTemplate ParseTemplate(std::string_view json, std::string_view defaultName);

}  // namespace engine
