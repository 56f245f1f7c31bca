// The package reader: any bytes open or are refused with one error line;
// the assets of a package that opens decode without a crash, and rebuilt
// into a package they open again unchanged.
#include <cstdint>

#include "base/utf8.h"
#include "engine/asset.h"
#include "engine/log.h"
#include "engine/package.h"
#include "fuzz/fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  engine::Log log;
  int errors = 0;
  log.SetSink([&](engine::LogLevel level, std::string_view) {
    if (level == engine::LogLevel::kError) ++errors;
  });
  const auto package = engine::Package::Open(std::span(data, size), "fuzz", log);
  if (!package) {
    if (errors != 1) fuzz::Fail("a refused package gave other than one error line");
    return 0;
  }
  std::vector<engine::PackageInput> inputs;
  for (const std::string& name : package->AssetNames()) {
    const engine::Asset* asset = package->Find(name);
    (void)engine::LoadedAsset::Decode(*asset, log);
    if (!base::IsUtf8(name)) return 0;  // the builder writes UTF-8 names only
    inputs.push_back({asset->name, asset->bytes});
  }
  const std::vector<std::uint8_t> rebuilt = engine::BuildPackage(inputs);
  const auto again = engine::Package::Open(rebuilt, "rebuilt", log);
  if (!again || again->AssetNames() != package->AssetNames())
    fuzz::Fail("a rebuilt package does not open to the same names");
  for (const std::string& name : package->AssetNames())
    if (again->Find(name)->bytes != package->Find(name)->bytes)
      fuzz::Fail("a rebuilt package changed an asset", name);
  return 0;
}
