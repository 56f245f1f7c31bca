#pragma once
// Two components a scene may place to try rich text out: TestRichText logs
// the clicks of its RichText; RichTextTest logs every vertex its layout
// gives.

#include "engine/component.h"
#include "engine/ui/text.h"
#include "widgets/rich_text.h"

namespace widgets {

class TestRichText : public engine::Component {
 public:
  engine::Handle<RichText> richText;
  std::string TypeName() const override { return "TestRichText"; }

 protected:
  // Logs each click's event name and parameter as two warnings.
  void Start() override;
  // The stand-in has no keyboard to read; the original only polled a key.
  void Update() override {}
};

class RichTextTest : public engine::ui::Text {
 public:
  std::string TypeName() const override { return "RichTextTest"; }

 protected:
  void OnPopulateMesh(engine::ui::MeshBuilder& builder) override;
};

}  // namespace widgets
