#pragma once
// Draws a canvas to a PNG file with cairo: the active graphics below it in
// hierarchy order (a parent before its children, components in order) at
// the canvas's pixel size. Texts draw their glyphs through the font's
// TrueType face at the generator's glyph positions (a synthetic font draws
// its boxes); images draw their sprite's texture or, without one, their
// colour; other graphics fill their mesh quads.

#include <filesystem>
#include <functional>
#include <vector>

#include "engine/ui/geometry.h"

namespace engine {
class Log;
}

namespace engine::ui {

class Canvas;
class Graphic;

struct PngRenderOptions {
  Color background{0.12f, 0.12f, 0.14f, 1};
  // Rectangles in a graphic's local space to outline (click areas, say).
  std::function<std::vector<Rect>(const Graphic&)> outlines;
  Color outlineColor{1, 0.2f, 0.2f, 1};
};

// False (after one error line) when the file cannot be written.
bool RenderCanvasToPng(const Canvas& canvas, const std::filesystem::path& file,
                       const PngRenderOptions& options, Log& log);

}  // namespace engine::ui
