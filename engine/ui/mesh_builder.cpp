#include "engine/ui/mesh_builder.h"

namespace engine::ui {

void MeshBuilder::AddUIVertexQuad(std::span<const UIVertex, 4> quad) {
  const int first = currentVertCount();
  vertices_.insert(vertices_.end(), quad.begin(), quad.end());
  AddTriangle(first, first + 1, first + 2);
  AddTriangle(first + 2, first + 3, first);
}

void MeshBuilder::PopulateUIVertex(UIVertex& vertex, int index) const {
  if (index >= 0 && index < currentVertCount()) vertex = vertices_[static_cast<std::size_t>(index)];
}

void MeshBuilder::SetUIVertex(const UIVertex& vertex, int index) {
  if (index >= 0 && index < currentVertCount()) vertices_[static_cast<std::size_t>(index)] = vertex;
}

void MeshBuilder::GetUIVertexStream(std::vector<UIVertex>& stream) const {
  stream.clear();
  stream.reserve(indices_.size());
  for (const int index : indices_) stream.push_back(vertices_[static_cast<std::size_t>(index)]);
}

void MeshBuilder::FillMesh(Mesh& mesh) const {
  mesh.vertices = vertices_;
  mesh.indices = indices_;
}

}  // namespace engine::ui
