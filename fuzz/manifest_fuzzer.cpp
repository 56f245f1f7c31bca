// The manifest reader: a manifest that parses stores and parses again to
// the same text, and every walk of its dependencies lists each once.
#include <cstdint>
#include <set>
#include <string>

#include "engine/log.h"
#include "engine/manifest.h"
#include "fuzz/fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  engine::Log log;
  log.SetSink([](engine::LogLevel, std::string_view) {});
  const std::string_view json(reinterpret_cast<const char*>(data), size);
  const auto manifest = engine::Manifest::Parse(json, log);
  if (!manifest) return 0;
  const std::string stored = manifest->ToJson();
  const auto again = engine::Manifest::Parse(stored, log);
  if (!again || again->ToJson() != stored) fuzz::Fail("a manifest does not round-trip", stored);
  // A few walks: every walk of a long chain would be quadratic in all.
  const auto& packages = manifest->packages();
  for (std::size_t i = 0; i < packages.size() && i < 16; ++i) {
    const engine::ManifestEntry& entry = packages[i];
    const std::vector<std::string> walk = manifest->GetAllDependencies(entry.path);
    const std::set<std::string> distinct(walk.begin(), walk.end());
    if (distinct.size() != walk.size() || distinct.contains(entry.path))
      fuzz::Fail("a dependency walk repeats a package", entry.path);
  }
  return 0;
}
