#include "widgets/test_rich_text.h"

#include <cstdio>

#include "engine/ui/unicode.h"
#include "engine/world.h"

namespace widgets {

void TestRichText::Start() {
  if (!richText) return;
  engine::World& owner = world();
  richText->SetListener([&owner](const std::string& name, const std::string& parameter) {
    owner.log().Warning(name);
    owner.log().Warning(parameter);
  });
}

void RichTextTest::OnPopulateMesh(engine::ui::MeshBuilder& builder) {
  if (!font()) return;
  engine::ui::TextGenerator& generator = cachedTextGenerator();
  std::u16string text = engine::ui::ToUtf16(this->text());
  generator.Populate(text, GetGenerationSettings(rectNode().size()));
  engine::Log& log = world().log();
  const auto& verts = generator.verts();
  for (std::size_t i = 0; i < verts.size(); ++i) {
    if (i % 4 == 0) log.Info("--------------------");
    char line[96];
    const auto& p = verts[i].position;
    std::snprintf(line, sizeof line, "(%.1f, %.1f, %.1f)", static_cast<double>(p.x),
                  static_cast<double>(p.y), static_cast<double>(p.z));
    log.Warning(line);
  }
  AddBaseMesh(verts, builder);
  SetMeshText(std::move(text));
}

}  // namespace widgets
