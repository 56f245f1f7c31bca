// The template reader: any text gives a template or a clean refusal, and a
// template never nests past its documented limit.
#include <cstdint>
#include <stdexcept>

#include "engine/asset.h"
#include "fuzz/fuzz_input.h"

namespace {

int Depth(const engine::ObjectTemplate& node, int limit) {
  if (limit == 0) return 1;  // deeper than anything allowed
  int deepest = 0;
  for (const auto& child : node.children) deepest = std::max(deepest, Depth(child, limit - 1));
  return deepest + 1;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view json(reinterpret_cast<const char*>(data), size);
  try {
    const engine::ObjectTemplate root = engine::ParseTemplate(json, "fuzz");
    if (Depth(root, engine::kMaxTemplateDepth + 1) > engine::kMaxTemplateDepth)
      fuzz::Fail("a template nests past the limit");
  } catch (const std::runtime_error&) {
  }
  return 0;
}
