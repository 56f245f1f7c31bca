#pragma once
// Run-time images: textures (pixels), sprites (a texture region with a
// pivot) and the sprite registry that widgets look names up in. A texture
// lives as long as its last sprite (or other holder).

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "engine/ui/geometry.h"

namespace engine {
class Log;
class LoadedAsset;
}  // namespace engine

namespace engine::ui {

// 32-bit pixels, premultiplied ARGB in native byte order (what cairo draws).
class Texture {
  struct Key {
    explicit Key() = default;
  };

 public:
  // Both sides at least 1 and at most kMaxSide, else nullptr.
  static std::shared_ptr<Texture> Create(int width, int height, Color fill, std::string name = {});
  // A PNG decoded with cairo, or nullptr after one error line.
  static std::shared_ptr<Texture> FromPng(std::span<const std::uint8_t> bytes, std::string name,
                                          Log& log);
  // The pixels of a ".png" asset (sprite or texture kind).
  static std::shared_ptr<Texture> FromAsset(const LoadedAsset& asset, Log& log);
  static constexpr int kMaxSide = 8192;

  Texture(Key, int width, int height, std::string name);
  ~Texture();
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  int width() const { return width_; }
  int height() const { return height_; }
  const std::string& name() const { return name_; }
  std::uint32_t* pixels() { return pixels_.get(); }
  const std::uint32_t* pixels() const { return pixels_.get(); }
  int stride() const { return width_ * 4; }

  // Textures alive in the process (for leak checks).
  static long LiveCount() { return live_.load(); }

 private:
  int width_;
  int height_;
  std::string name_;
  std::unique_ptr<std::uint32_t[]> pixels_;
  static inline std::atomic<long> live_{0};
};

struct Sprite {
  std::string name;
  std::shared_ptr<Texture> texture;
  Rect rect;  // texture pixels
  Vector2 pivot{0.5f, 0.5f};
  // The whole texture.
  static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, Vector2 pivot,
                                        std::string name = {});
};

// Sprites by exact name. Names are keys only: nothing here reads files.
class SpriteRegistry {
 public:
  void Register(std::string name, std::shared_ptr<Sprite> sprite);
  void Remove(std::string_view name);
  // nullptr for an empty or unknown name.
  std::shared_ptr<Sprite> Find(std::string_view name) const;
  std::size_t size() const { return sprites_.size(); }

 private:
  std::map<std::string, std::shared_ptr<Sprite>, std::less<>> sprites_;
};

}  // namespace engine::ui
