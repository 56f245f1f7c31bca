// The UI's hot paths: laying out 200 wrapped characters on each font, a
// RichText rebuild with icons and underlines, parsing the underline markup
// of 2 KiB, and rendering a canvas to PNG.

#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/ui/png_renderer.h"
#include "engine/ui/unicode.h"
#include "testing/canvas_fixture.h"
#include "widgets/rich_text.h"
#include "widgets/rich_text_parser.h"

namespace {

using testkit::CanvasFixture;

// About 200 characters of words and blanks.
std::u16string Words(std::size_t length) {
  static const char16_t* const kWords[] = {u"quick", u"brown", u"fox", u"jumps", u"over",
                                           u"the",   u"lazy",  u"dog", u"again"};
  std::u16string text;
  for (std::size_t i = 0; text.size() < length; ++i) {
    if (!text.empty()) text += u' ';
    text += kWords[i % std::size(kWords)];
  }
  text.resize(length);
  return text;
}

std::shared_ptr<const engine::ui::Font> FontFor(int index) {
  if (index == 0) return CanvasFixture::BoxFont();
  return engine::ui::FreeTypeFont::DejaVuSans();
}

void BM_Layout200Wrapped(benchmark::State& state) {
  const auto font = FontFor(static_cast<int>(state.range(0)));
  engine::ui::TextGenerationSettings settings;
  settings.font = font.get();
  settings.fontSize = 20;
  settings.generationExtents = {300, 1000};
  const std::u16string text = Words(200);
  engine::ui::TextGenerator generator;
  for (auto _ : state) {
    generator.Populate(text, settings);
    benchmark::DoNotOptimize(generator.verts().data());
  }
  state.SetLabel(font->name());
}
BENCHMARK(BM_Layout200Wrapped)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

std::string RichSample() {
  std::string text = engine::ui::ToUtf8(Words(60));
  text += " <icon name=a n=x p=1/> " + engine::ui::ToUtf8(Words(30));
  text += " <material=underline c=#FF0000 h=2 n=u p=1>" + engine::ui::ToUtf8(Words(40)) +
          "</material> <icon name=b w=2/> ";
  text += "<material=underline n=v>" + engine::ui::ToUtf8(Words(40)) + "</material>";
  text += " <icon name=c/> " + engine::ui::ToUtf8(Words(30));
  return text;
}

void BM_RichTextRebuild(benchmark::State& state) {
  CanvasFixture fixture;
  auto& widget = fixture.AddText<widgets::RichText>("rich", {300, 400},
                                                    FontFor(static_cast<int>(state.range(0))), 20);
  widget.SetText(RichSample());
  fixture.Frame(2);
  for (auto _ : state) {
    widget.RebuildMesh();
    benchmark::DoNotOptimize(widget.mesh().vertices.data());
  }
  state.counters["icons+bars"] = static_cast<double>(widget.imageInfoList().size());
}
BENCHMARK(BM_RichTextRebuild)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_Parse2KiB20Tags(benchmark::State& state) {
  std::u16string text;
  for (int i = 0; i < 10; ++i) {
    text += Words(80) + u" <material=underline c=#00FF00 h=2 n=e" + std::u16string(1, u'0' + i) +
            u">" + Words(60) + u"</material> ";
  }
  text += Words(2048 - text.size());
  widgets::RichTextParser parser;
  for (auto _ : state) benchmark::DoNotOptimize(parser.Parse(text).size());
  state.counters["bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_Parse2KiB20Tags)->Unit(benchmark::kMicrosecond);

void BM_PngRender(benchmark::State& state) {
  CanvasFixture fixture(480, 320, 2);
  auto& widget = fixture.AddText<widgets::RichText>("rich", {220, 140},
                                                    engine::ui::FreeTypeFont::DejaVuSans(), 14);
  widget.SetText(RichSample().substr(0, 300));
  fixture.Frame(3);
  const auto file = std::filesystem::temp_directory_path() / "tessel_ui_bench.png";
  for (auto _ : state) {
    engine::ui::RenderCanvasToPng(fixture.canvas(), file, {}, fixture.world().log());
  }
  std::filesystem::remove(file);
}
BENCHMARK(BM_PngRender)->Unit(benchmark::kMillisecond);

}  // namespace
