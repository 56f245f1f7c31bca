#include "engine/ui/text_generator.h"

#include <unicode/utf16.h>

#include <algorithm>
#include <cmath>

#include "engine/ui/unicode.h"

namespace engine::ui {

Vector2 AnchorPivot(TextAnchor anchor) {
  const int index = static_cast<int>(anchor);
  return {static_cast<float>(index % 3) * 0.5f, 1.0f - static_cast<float>(index / 3) * 0.5f};
}

namespace {

constexpr float kFitTolerance = 1e-4f;

const Regex& MarkupPattern() {
  static const Regex pattern(
      u"<(?:/?b|/?i|/size|/color|/material|size=[0-9]*\\.?[0-9]+|color=[^>]+|material=[^>]+"
      u"|quad[^>]*?[" TESSEL_SPACE_CLASS u"]size=([0-9]*\\.?[0-9]+%?)[^>]*/)>");
  return pattern;
}

bool IsBreakSpace(char16_t c) { return c == u' '; }

}  // namespace

float QuadTagSize(std::u16string_view size, float fontSize) {
  const bool percent = !size.empty() && size.back() == u'%';
  if (percent) size.remove_suffix(1);
  double value = 0;
  if (!ParseDecimal(size, value)) return 0;
  const double local = percent ? value / 100.0 * fontSize : value;
  return std::isfinite(local) ? static_cast<float>(std::clamp(local, 0.0, 1e9)) : 0.0f;
}

void ClassifyText(std::u16string_view text, const TextGenerationSettings& settings,
                  std::vector<TextGenerator::Item>& items) {
  const float pixelSize = settings.fontSize * settings.scaleFactor;
  const auto length = static_cast<std::int32_t>(text.size());
  items.assign(text.size(), TextGenerator::Item{});
  RegexMatch match;
  std::int32_t i = 0;
  while (i < length) {
    auto& item = items[static_cast<std::size_t>(i)];
    const char16_t unit = text[static_cast<std::size_t>(i)];
    if (settings.richText && unit == u'<' && MarkupPattern().MatchAt(text, i, match)) {
      for (std::int32_t j = match.start; j < match.end; ++j) {
        items[static_cast<std::size_t>(j)].markup = true;
      }
      if (match.groups[0].first >= 0) {  // a quad: its first character is the square
        const float side =
            QuadTagSize(match.Group(text, 1), settings.fontSize) * settings.scaleFactor;
        item.advance = side;
        item.box = {side, 0, 0, side, side};
      }
      i = match.end;
      continue;
    }
    if (unit == u'\n' || unit == u'\r') {
      item.lineFeed = unit == u'\n';
      ++i;
      continue;
    }
    char32_t c = unit;
    std::int32_t width = 1;
    if (U16_IS_LEAD(unit) && i + 1 < length &&
        U16_IS_TRAIL(text[static_cast<std::size_t>(i + 1)])) {
      c = static_cast<char32_t>(U16_GET_SUPPLEMENTARY(unit, text[static_cast<std::size_t>(i + 1)]));
      width = 2;  // the trail unit keeps an empty quad of no advance
    } else if (U16_IS_SURROGATE(unit)) {
      c = 0xFFFD;
    }
    item.box = settings.font->Glyph(c, pixelSize);
    item.advance = item.box.advance;
    i += width;
  }
}

bool TextGenerator::Populate(std::u16string_view text, const TextGenerationSettings& settings) {
  verts_.clear();
  characters_.clear();
  lines_.clear();
  if (settings.font == nullptr) return false;
  ClassifyText(text, settings, items_);

  const float scale = settings.scaleFactor;
  const float width = settings.generationExtents.x * scale;
  const float height = settings.generationExtents.y * scale;
  const float xMin = -settings.pivot.x * width;
  const float yMin = -settings.pivot.y * height;
  const float yMax = yMin + height;
  const bool wrap = settings.horizontalOverflow == HorizontalWrapMode::kWrap;

  // Line breaking: [start, end) per line.
  struct Span {
    int start;
    int end;
  };
  std::vector<Span> spans;
  const int n = static_cast<int>(items_.size());
  int lineStart = 0;
  float pen = 0;
  int breakAt = -1;  // the latest place the current line may end before
  bool hasAdvance = false;
  for (int i = 0; i < n; ++i) {
    const Item& item = items_[static_cast<std::size_t>(i)];
    const char16_t unit = text[static_cast<std::size_t>(i)];
    const bool wide = !item.markup && IsWideCharacter(unit);
    if (wrap && hasAdvance && item.advance > 0 && !IsBreakSpace(unit) &&
        pen + item.advance > width + kFitTolerance) {
      if (wide) breakAt = i;
      const int next = breakAt > lineStart ? breakAt : i;
      spans.push_back({lineStart, next});
      lineStart = next;
      pen = 0;
      hasAdvance = false;
      for (int j = next; j < i; ++j) {
        pen += items_[static_cast<std::size_t>(j)].advance;
        hasAdvance = hasAdvance || items_[static_cast<std::size_t>(j)].advance > 0;
      }
      breakAt = -1;
    }
    if (wide) breakAt = i;
    pen += item.advance;
    hasAdvance = hasAdvance || item.advance > 0;
    if (IsBreakSpace(unit) || wide) breakAt = i + 1;
    if (item.lineFeed) {
      spans.push_back({lineStart, i + 1});
      lineStart = i + 1;
      pen = 0;
      hasAdvance = false;
      breakAt = -1;
    }
  }
  spans.push_back({lineStart, n});

  const FontMetrics metrics = settings.font->Metrics(settings.fontSize * scale);
  const float lineHeight = metrics.lineHeight * settings.lineSpacing;
  std::size_t kept = spans.size();
  if (settings.verticalOverflow == VerticalWrapMode::kTruncate && lineHeight > 0) {
    const double fit = std::floor((static_cast<double>(height) + kFitTolerance) / lineHeight);
    kept = std::min(kept, static_cast<std::size_t>(std::max(0.0, fit)));
  }
  const Vector2 anchor = AnchorPivot(settings.textAnchor);
  const float total = static_cast<float>(kept) * lineHeight;
  const float firstTop = yMax - (height - total) * (1.0f - anchor.y);

  auto lineStartX = [&](const Span& span) {
    float lineWidth = 0;
    float run = 0;
    for (int i = span.start; i < span.end; ++i) {
      run += items_[static_cast<std::size_t>(i)].advance;
      if (!IsBreakSpace(text[static_cast<std::size_t>(i)])) lineWidth = run;
    }
    return xMin + (width - lineWidth) * anchor.x;
  };

  const int visible = kept == 0 ? 0 : spans[kept - 1].end;
  verts_.reserve(static_cast<std::size_t>(visible) * 4 + 4);
  characters_.reserve(static_cast<std::size_t>(visible) + 1);
  lines_.reserve(kept);
  auto addQuad = [&](float x0, float y0, float x1, float y1) {
    const Color color = settings.color;
    verts_.push_back({{x0, y1, 0}, color, {0, 1}});
    verts_.push_back({{x1, y1, 0}, color, {1, 1}});
    verts_.push_back({{x1, y0, 0}, color, {1, 0}});
    verts_.push_back({{x0, y0, 0}, color, {0, 0}});
  };
  float penX = 0;
  float top = firstTop;
  for (std::size_t l = 0; l < kept; ++l) {
    const Span& span = spans[l];
    top = firstTop - static_cast<float>(l) * lineHeight;
    const float baseline = top - metrics.ascent;
    lines_.push_back({span.start, top, lineHeight});
    penX = lineStartX(span);
    for (int i = span.start; i < span.end; ++i) {
      const Item& item = items_[static_cast<std::size_t>(i)];
      characters_.push_back({{penX, top}, item.advance});
      if (item.box.yMax > item.box.yMin) {
        addQuad(penX + item.box.xMin, baseline + item.box.yMin, penX + item.box.xMax,
                baseline + item.box.yMax);
      } else {
        addQuad(penX + item.box.xMin, baseline, penX + item.box.xMax, baseline);
      }
      penX += item.advance;
    }
  }
  if (kept == 0) penX = lineStartX({0, 0});
  characters_.push_back({{penX, top}, 0});
  addQuad(penX, top - metrics.ascent, penX, top - metrics.ascent);
  return true;
}

float TextGenerator::GetPreferredWidth(std::u16string_view text,
                                       const TextGenerationSettings& settings) const {
  if (settings.font == nullptr) return 0;
  std::vector<Item> items;
  ClassifyText(text, settings, items);
  float widest = 0;
  float run = 0;
  for (const Item& item : items) {
    run += item.advance;
    widest = std::max(widest, run);
    if (item.lineFeed) run = 0;
  }
  return widest;
}

}  // namespace engine::ui
