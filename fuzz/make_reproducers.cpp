// make_reproducers OUT: writes the reproducers of faults that are too large
// to keep in the tree into OUT/<target>/, for the regression tests to
// replay: a 100,000-deep dependency chain, a template nested 10,000 deep,
// and a small package whose entry claims 300 MiB.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "base/random.h"
#include "engine/package.h"

namespace {

void Write(const std::filesystem::path& file, const std::string& bytes) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << bytes;
}

std::string DeepChainManifest(int length) {
  const std::string hash(64, 'a');
  std::string json = R"({"format":1,"packages":[)";
  for (int i = 0; i < length; ++i) {
    if (i > 0) json += ',';
    json +=
        R"({"path":"p)" + std::to_string(i) + R"(","sha256":")" + hash + R"(","dependencies":[)";
    if (i + 1 < length) json += "\"p" + std::to_string(i + 1) + "\"";
    json += "]}";
  }
  return json + "]}";
}

std::string DeepTemplate(int depth) {
  std::string json;
  for (int i = 0; i < depth; ++i) json += R"({"children":[)";
  json += "{}";
  for (int i = 0; i < depth; ++i) json += "]}";
  return json;
}

// A package of a small entry whose headers claim `claimed` bytes, beside
// enough stored noise that the claim looks like possible compression.
std::string ClaimingPackage(std::uint32_t claimed) {
  base::RandomSource random(5);
  std::vector<std::uint8_t> noise(claimed / 1000);
  for (auto& b : noise) b = static_cast<std::uint8_t>(random.Next(256));
  std::vector<std::uint8_t> zip =
      engine::BuildPackage({{"big.bytes", {'s', 'm', 'a', 'l', 'l'}}, {"pad.bytes", noise}}, false);
  const std::string name = "big.bytes";
  struct Header {
    std::string signature;
    std::size_t sizeAt, nameAt;
  };
  for (const Header& header : {Header{"PK\3\4", 22, 30}, Header{"PK\1\2", 24, 46}}) {
    for (std::size_t at = 0; at + header.nameAt + name.size() <= zip.size(); ++at) {
      if (std::string(zip.begin() + at, zip.begin() + at + 4) != header.signature) continue;
      if (std::string(zip.begin() + at + header.nameAt,
                      zip.begin() + at + header.nameAt + name.size()) != name)
        continue;
      for (int k = 0; k < 4; ++k)
        zip[at + header.sizeAt + k] = static_cast<std::uint8_t>(claimed >> (8 * k));
    }
  }
  return std::string(zip.begin(), zip.end());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  const std::filesystem::path out = argv[1];
  Write(out / "manifest" / "deep_chain", DeepChainManifest(100000));
  Write(out / "template" / "deep", DeepTemplate(10000));
  Write(out / "package" / "claims_300_mib", ClaimingPackage(300u << 20));
  return 0;
}
