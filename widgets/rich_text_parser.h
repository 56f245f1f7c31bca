#pragma once
// The underline markup of RichText: <material=underline c=... h=... n=...
// p=...> ... </material>, nesting. Parse pairs opening and closing material
// tags with a stack and gives the underline tags in closing order (inner
// tags before the tags around them).

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/geometry.h"

namespace engine {
class Log;
}

namespace widgets {

enum class RichTextTagType { None = 0, Underline = 1 };

class RichTextTag {
 public:
  virtual ~RichTextTag() = default;
  virtual RichTextTagType tagType() const = 0;
  virtual void SetValue(std::u16string_view key, std::u16string_view value) = 0;

  int start = 0;  // first character inside the tag
  int end = 0;    // last character inside
};

class RichTextUnderlineTag final : public RichTextTag {
 public:
  RichTextTagType tagType() const override { return RichTextTagType::Underline; }
  // "c": an HTML colour (a parse failure keeps the colour); "h": the
  // thickness, a finite decimal (else 0); "n", "p": the click event.
  // Other keys are ignored; a later key wins.
  void SetValue(std::u16string_view key, std::u16string_view value) override;

  engine::ui::Color color = engine::ui::Color::White();
  float height = 1;  // local units
  std::string eventName;
  std::string eventParameter;
};

// One opening tag waiting for its end.
class RichTextTagParser {
 public:
  // The underline tag of `content`, or nullptr.
  std::unique_ptr<RichTextTag> Parse(engine::Log* log = nullptr) const;

  std::u16string content;
  int start = 0;
  int end = 0;
};

class RichTextParser {
 public:
  static constexpr std::u16string_view endStr = u"</material>";

  // Valid until the next Parse of this parser.
  const std::vector<std::unique_ptr<RichTextTag>>& Parse(std::u16string_view text,
                                                         engine::Log* log = nullptr);

 private:
  std::vector<RichTextTagParser> tagParserStack_;
  std::vector<std::unique_ptr<RichTextTag>> tagList_;
};

}  // namespace widgets
