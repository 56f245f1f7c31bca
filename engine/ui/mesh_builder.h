#pragma once
// Builds a graphic's mesh: vertices and triangles, four vertices per quad
// (0, 1, 2 and 2, 3, 0). Mesh effects edit it between the graphic and the
// canvas.

#include <span>
#include <vector>

#include "engine/ui/geometry.h"

namespace engine::ui {

struct Mesh {
  std::vector<UIVertex> vertices;
  std::vector<int> indices;  // triangles
};

class MeshBuilder {
 public:
  void Clear() {
    vertices_.clear();
    indices_.clear();
  }
  int currentVertCount() const { return static_cast<int>(vertices_.size()); }
  int currentIndexCount() const { return static_cast<int>(indices_.size()); }

  void AddVert(const UIVertex& vertex) { vertices_.push_back(vertex); }
  void AddTriangle(int a, int b, int c) { indices_.insert(indices_.end(), {a, b, c}); }
  // Four vertices (top-left, top-right, bottom-right, bottom-left) and their
  // two triangles.
  void AddUIVertexQuad(std::span<const UIVertex, 4> quad);
  // Out-of-range indices are ignored (the vertex is left as it was).
  void PopulateUIVertex(UIVertex& vertex, int index) const;
  void SetUIVertex(const UIVertex& vertex, int index);
  // One vertex per index: the triangle list.
  void GetUIVertexStream(std::vector<UIVertex>& stream) const;
  void FillMesh(Mesh& mesh) const;

  const std::vector<UIVertex>& vertices() const { return vertices_; }

 private:
  std::vector<UIVertex> vertices_;
  std::vector<int> indices_;
};

}  // namespace engine::ui
