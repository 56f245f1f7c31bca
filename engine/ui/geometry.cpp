#include "engine/ui/geometry.h"

#include <cctype>

namespace engine::ui {

namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) != b[i]) return false;
  }
  return true;
}

}  // namespace

std::optional<Color> ParseHtmlColor(std::string_view text) {
  if (text.empty()) return std::nullopt;
  if (text.front() != '#') {
    for (const NamedColor& named : kColorNames) {
      if (SameName(text, named.name)) return named.color;
    }
    return std::nullopt;
  }
  const std::string_view hex = text.substr(1);
  for (const char c : hex) {
    if (HexDigit(c) < 0) return std::nullopt;
  }
  float channels[4] = {1, 1, 1, 1};
  if (hex.size() == 3 || hex.size() == 4) {
    for (std::size_t i = 0; i < hex.size(); ++i) channels[i] = HexDigit(hex[i]) * 17 / 255.0f;
  } else if (hex.size() == 6 || hex.size() == 8) {
    for (std::size_t i = 0; i < hex.size() / 2; ++i) {
      channels[i] = (HexDigit(hex[2 * i]) * 16 + HexDigit(hex[2 * i + 1])) / 255.0f;
    }
  } else {
    return std::nullopt;
  }
  return Color{channels[0], channels[1], channels[2], channels[3]};
}

}  // namespace engine::ui
