#include "engine/ui/sprite.h"

#include <cairo.h>

#include <algorithm>
#include <cstring>

#include "engine/asset.h"
#include "engine/log.h"

namespace engine::ui {

Texture::Texture(Key, int width, int height, std::string name)
    : width_(width),
      height_(height),
      name_(std::move(name)),
      pixels_(std::make_unique<std::uint32_t[]>(static_cast<std::size_t>(width) *
                                                static_cast<std::size_t>(height))) {
  ++live_;
}

Texture::~Texture() { --live_; }

namespace {

std::uint32_t Premultiplied(Color c) {
  auto channel = [](float v) {
    return static_cast<std::uint32_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
  };
  const float a = std::clamp(c.a, 0.0f, 1.0f);
  return channel(a) << 24 | channel(c.r * a) << 16 | channel(c.g * a) << 8 | channel(c.b * a);
}

struct PngReader {
  std::span<const std::uint8_t> bytes;
  std::size_t at = 0;
  static cairo_status_t Read(void* closure, unsigned char* data, unsigned int length) {
    auto* self = static_cast<PngReader*>(closure);
    if (self->bytes.size() - self->at < length) return CAIRO_STATUS_READ_ERROR;
    std::memcpy(data, self->bytes.data() + self->at, length);
    self->at += length;
    return CAIRO_STATUS_SUCCESS;
  }
};

}  // namespace

std::shared_ptr<Texture> Texture::Create(int width, int height, Color fill, std::string name) {
  if (width < 1 || height < 1 || width > kMaxSide || height > kMaxSide) return nullptr;
  auto texture = std::make_shared<Texture>(Key{}, width, height, std::move(name));
  std::fill_n(texture->pixels(), static_cast<std::size_t>(width) * static_cast<std::size_t>(height),
              Premultiplied(fill));
  return texture;
}

std::shared_ptr<Texture> Texture::FromPng(std::span<const std::uint8_t> bytes, std::string name,
                                          Log& log) {
  PngReader reader{bytes};
  cairo_surface_t* surface = cairo_image_surface_create_from_png_stream(PngReader::Read, &reader);
  std::shared_ptr<Texture> texture;
  if (cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS) {
    cairo_surface_t* argb = surface;
    const int width = cairo_image_surface_get_width(surface);
    const int height = cairo_image_surface_get_height(surface);
    if (width >= 1 && height >= 1 && width <= kMaxSide && height <= kMaxSide) {
      texture = std::make_shared<Texture>(Key{}, width, height, name);
      // Draw it onto our own ARGB32 buffer whatever format cairo chose.
      cairo_surface_t* target = cairo_image_surface_create_for_data(
          reinterpret_cast<unsigned char*>(texture->pixels()), CAIRO_FORMAT_ARGB32, width, height,
          texture->stride());
      cairo_t* cr = cairo_create(target);
      cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
      cairo_set_source_surface(cr, argb, 0, 0);
      cairo_paint(cr);
      cairo_destroy(cr);
      cairo_surface_flush(target);
      cairo_surface_destroy(target);
    }
  }
  cairo_surface_destroy(surface);
  if (!texture) log.Error("texture \"" + name + "\" is no readable PNG");
  return texture;
}

std::shared_ptr<Texture> Texture::FromAsset(const LoadedAsset& asset, Log& log) {
  return FromPng(asset.bytes(), asset.name(), log);
}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, Vector2 pivot,
                                       std::string name) {
  if (!texture) return nullptr;
  auto sprite = std::make_shared<Sprite>();
  sprite->rect = {0, 0, static_cast<float>(texture->width()),
                  static_cast<float>(texture->height())};
  sprite->name = name.empty() ? texture->name() : std::move(name);
  sprite->texture = std::move(texture);
  sprite->pivot = pivot;
  return sprite;
}

void SpriteRegistry::Register(std::string name, std::shared_ptr<Sprite> sprite) {
  if (name.empty() || !sprite) return;
  sprites_[std::move(name)] = std::move(sprite);
}

void SpriteRegistry::Remove(std::string_view name) {
  const auto found = sprites_.find(name);
  if (found != sprites_.end()) sprites_.erase(found);
}

std::shared_ptr<Sprite> SpriteRegistry::Find(std::string_view name) const {
  if (name.empty()) return nullptr;
  const auto found = sprites_.find(name);
  return found == sprites_.end() ? nullptr : found->second;
}

}  // namespace engine::ui
