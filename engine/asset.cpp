#include "engine/asset.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/json_reader.h"

namespace engine {
namespace {

// The array at `key` of `node`, or an empty one; the tree is read in place,
// never copied.
const nlohmann::json& ArrayField(const nlohmann::json& node, const char* key) {
  static const nlohmann::json kEmpty = nlohmann::json::array();
  const auto found = node.find(key);
  if (found == node.end()) return kEmpty;
  if (!found->is_array()) throw std::runtime_error(std::string("\"") + key + "\" must be an array");
  return *found;
}

// `depth` counts the objects above `node`; the document's own nesting limit
// keeps it small, the template limit gives the clearer error.
ObjectTemplate TemplateOf(const nlohmann::json& node, std::string_view defaultName, int depth) {
  if (!node.is_object()) throw std::runtime_error("a template object must be a JSON object");
  if (depth >= kMaxTemplateDepth)
    throw std::runtime_error("a template nests deeper than " + std::to_string(kMaxTemplateDepth) +
                             " objects");
  ObjectTemplate object;
  object.name = node.value("name", std::string(defaultName));
  object.tag = node.value("tag", object.tag);
  object.layer = IntegerField(node, "layer").value_or(0);
  object.active = node.value("active", true);
  for (const auto& component : ArrayField(node, "components")) {
    object.components.push_back({component.at("type").get<std::string>(), component.dump()});
  }
  for (const auto& child : ArrayField(node, "children")) {
    object.children.push_back(TemplateOf(child, "GameObject", depth + 1));
  }
  return object;
}

// The caller must make sure that four bytes are there from `at`. Bytes 00 00 01 00 give 256.
std::uint32_t BigEndian32(std::span<const std::uint8_t> bytes, std::size_t at) {
  return (std::uint32_t{bytes[at]} << 24) | (std::uint32_t{bytes[at + 1]} << 16) |
         (std::uint32_t{bytes[at + 2]} << 8) | std::uint32_t{bytes[at + 3]};
}

}  // namespace

bool IsOfType(AssetKind kind, AssetType type) {
  switch (type) {
    case AssetType::kAny:
      return true;
    case AssetType::kPrefab:
      return kind == AssetKind::kTemplate;
    case AssetType::kFont:
      return kind == AssetKind::kFont;
    case AssetType::kSprite:
    case AssetType::kTexture:
      return kind == AssetKind::kSprite;
    case AssetType::kAudioClip:
      return kind == AssetKind::kAudio;
    case AssetType::kMaterial:
      return kind == AssetKind::kMaterial;
    case AssetType::kManifest:
      return kind == AssetKind::kManifest;
  }
  return false;
}

std::optional<ImageSize> PngSize(std::span<const std::uint8_t> bytes) {
  static constexpr std::uint8_t kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  if (bytes.size() < 24 || !std::equal(std::begin(kSignature), std::end(kSignature), bytes.begin()))
    return std::nullopt;
  if (std::string_view(reinterpret_cast<const char*>(bytes.data()) + 12, 4) != "IHDR")
    return std::nullopt;
  const std::uint32_t width = BigEndian32(bytes, 16);
  const std::uint32_t height = BigEndian32(bytes, 20);
  if (width == 0 || height == 0 || width > 0x7fffffff || height > 0x7fffffff) return std::nullopt;
  return ImageSize{static_cast<int>(width), static_cast<int>(height)};
}

ObjectTemplate ParseTemplate(std::string_view json, std::string_view defaultName) {
  try {
    return TemplateOf(ParseJsonDocument(json), defaultName, 0);
  } catch (const nlohmann::json::exception& error) {
    throw std::runtime_error(error.what());
  }
}

std::unique_ptr<LoadedAsset> LoadedAsset::Decode(const Asset& asset, Log& log) {
  auto loaded = std::make_unique<LoadedAsset>(DecodeOnly{}, asset);
  const std::string_view text(reinterpret_cast<const char*>(asset.bytes.data()),
                              asset.bytes.size());
  try {
    switch (asset.kind) {
      case AssetKind::kTemplate:
        loaded->template_ = ParseTemplate(text, WithoutKindExtension(asset.name));
        break;
      case AssetKind::kSprite:
        loaded->imageSize_ = PngSize(asset.bytes);
        if (!loaded->imageSize_) throw std::runtime_error("not a PNG picture");
        break;
      case AssetKind::kMaterial:
        if (!nlohmann::json::accept(text)) throw std::runtime_error("not valid JSON");
        break;
      case AssetKind::kManifest:
        loaded->manifest_ = Manifest::Parse(text, log);
        if (!loaded->manifest_) return nullptr;  // Parse wrote the line
        break;
      case AssetKind::kAudio:
        loaded->clip_ = AudioClip::Decode(asset.bytes, asset.name, log);
        if (!loaded->clip_) return nullptr;  // Decode wrote the line
        break;
      default:
        break;
    }
  } catch (const std::exception& error) {
    log.Error("Asset " + asset.name + " cannot be decoded: " + error.what());
    return nullptr;
  }
  return loaded;
}

}  // namespace engine
