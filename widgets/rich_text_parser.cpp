#include "widgets/rich_text_parser.h"

#include <cmath>

#include "engine/ui/unicode.h"
#include "widgets/rich_text_parameters.h"

namespace widgets {

using engine::ui::Regex;
using engine::ui::RegexMatch;

const Regex& ParameterRegex() {
  static const Regex regex(u"([" TESSEL_WORD_CLASS u"]+)=([^" TESSEL_SPACE_CLASS u"]+)");
  return regex;
}

namespace {

const Regex& MaterialRegex() {
  static const Regex regex(u"</*material[^>]*>");
  return regex;
}

const Regex& TagRegex() {
  static const Regex regex(u"<material=([^>" TESSEL_SPACE_CLASS u"]+)([^>]*)>");
  return regex;
}

}  // namespace

void RichTextUnderlineTag::SetValue(std::u16string_view key, std::u16string_view value) {
  if (key == u"c") {
    if (auto parsed = engine::ui::ParseHtmlColor(engine::ui::ToUtf8(value))) color = *parsed;
  } else if (key == u"h") {
    double parsed = 0;
    height = engine::ui::ParseDecimal(value, parsed) ? static_cast<float>(parsed) : 0.0f;
    if (!std::isfinite(height)) height = 0;
  } else if (key == u"n") {
    eventName = engine::ui::ToUtf8(value);
  } else if (key == u"p") {
    eventParameter = engine::ui::ToUtf8(value);
  }
}

std::unique_ptr<RichTextTag> RichTextTagParser::Parse(engine::Log* log) const {
  RegexMatch match;
  if (!TagRegex().Find(content, 0, match, log)) return nullptr;
  const std::u16string_view value = match.Group(content, 1);
  if (!value.empty() && value.front() == u'#') return nullptr;
  const std::u16string_view parameters = match.Group(content, 2);
  if (value != u"underline") return nullptr;
  auto tag = std::make_unique<RichTextUnderlineTag>();
  tag->start = start;
  tag->end = end;
  ForEachParameter(
      parameters, [&](std::u16string_view key, std::u16string_view v) { tag->SetValue(key, v); },
      log);
  return tag;
}

const std::vector<std::unique_ptr<RichTextTag>>& RichTextParser::Parse(std::u16string_view text,
                                                                       engine::Log* log) {
  tagParserStack_.clear();
  tagList_.clear();
  for (const RegexMatch& match : MaterialRegex().FindAll(text, log)) {
    const std::u16string_view matched = text.substr(static_cast<std::size_t>(match.start),
                                                    static_cast<std::size_t>(match.length()));
    if (matched == endStr) {
      if (tagParserStack_.empty()) continue;
      RichTextTagParser open = std::move(tagParserStack_.back());
      tagParserStack_.pop_back();
      open.end = match.start - 1;
      if (open.end < open.start) continue;
      if (auto tag = open.Parse(log)) tagList_.push_back(std::move(tag));
    } else {
      tagParserStack_.push_back({std::u16string(matched), match.end, 0});
    }
  }
  return tagList_;
}

}  // namespace widgets
