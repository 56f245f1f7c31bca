#include "engine/package.h"

#include <gtest/gtest.h>
#include <zip.h>

#include "base/random.h"
#include "engine/log.h"
#include "engine/manifest.h"
#include "testing/allocation_watch.h"
#include "testing/log_capture.h"

namespace engine {
namespace {

std::vector<std::uint8_t> Bytes(std::string_view text) { return {text.begin(), text.end()}; }

class PackageTest : public ::testing::Test {
 protected:
  // Opens and expects either a package or nullptr with exactly one error line.
  std::shared_ptr<const Package> Open(std::span<const std::uint8_t> bytes) {
    // Cleared first, so the count below covers this call alone; the lines stay readable until the
    // next call.
    capture.Clear();
    auto package = Package::Open(bytes, "test.quarn", log);
    EXPECT_EQ(capture.Errors().size(), package ? 0u : 1u);
    return package;
  }
  // Declared before capture, which is initialized from it; members are built in this order.
  Log log;
  testkit::LogCapture capture{log};
};

TEST_F(PackageTest, RoundTripsWithCaseInsensitiveNamesAndKinds) {
  const auto bytes = BuildPackage({{"Main.lua.bytes", Bytes("print(1)")},
                                   {"Panel.prefab.json", Bytes("{}")},
                                   {"Icon.PNG", Bytes("\x89PNG")},
                                   {"Click.wav", Bytes("RIFF")},
                                   {"Song.ogg", Bytes("OggS")},
                                   {"notes.txt", Bytes(std::string("a\0b", 3))},
                                   {"AssetBundleManifest.json", Bytes("{}")},
                                   {"data.bin", Bytes("?")}});
  auto package = Open(bytes);
  ASSERT_TRUE(package);
  EXPECT_EQ(package->size(), 8u);
  struct Case {
    const char* lookup;
    AssetKind kind;
  };
  for (const Case& c :
       {Case{"main.LUA.bytes", AssetKind::kText}, Case{"PANEL.prefab.json", AssetKind::kTemplate},
        Case{"icon.png", AssetKind::kSprite}, Case{"click.WAV", AssetKind::kAudio},
        Case{"song.ogg", AssetKind::kAudio}, Case{"NOTES.txt", AssetKind::kText},
        Case{"assetbundlemanifest.json", AssetKind::kManifest},
        Case{"data.bin", AssetKind::kOther}}) {
    const Asset* asset = package->Find(c.lookup);
    ASSERT_TRUE(asset) << c.lookup;
    EXPECT_EQ(asset->kind, c.kind) << c.lookup;
  }
  EXPECT_EQ(package->Find("Main.lua.bytes")->name, "Main.lua.bytes");
  EXPECT_EQ(package->LoadAsset("notes.txt")->bytes, Bytes(std::string("a\0b", 3)));
  EXPECT_FALSE(package->Find("Main.lua"));
  EXPECT_EQ(AssetKindOf("Other.AssetBundleManifest.json"), AssetKind::kOther);
}

TEST_F(PackageTest, BuildingIsDeterministicAndRefusesBadNames) {
  std::vector<PackageInput> input = {{"b.txt", Bytes("2")}, {"a.txt", Bytes("1")}};
  EXPECT_EQ(BuildPackage(input), BuildPackage({input[1], input[0]}));
  for (const char* bad : {"", "dir/a.txt", "dir\\a.txt"})
    EXPECT_THROW(BuildPackage({{bad, {}}}), std::invalid_argument) << bad;
  EXPECT_THROW(BuildPackage({{"A.txt", {}}, {"a.TXT", {}}}), std::invalid_argument);
  try {
    BuildPackage({{"ok.txt", {}}, {"caf\xE9.txt", {}}});
    ADD_FAILURE() << "a name that is not UTF-8 was packed";
  } catch (const std::invalid_argument& e) {
    EXPECT_NE(std::string(e.what()).find("caf\xE9.txt"), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find("UTF-8"), std::string::npos) << e.what();
  }
  EXPECT_NO_THROW(BuildPackage({{"caf\xC3\xA9.txt", {}}}));
}

TEST_F(PackageTest, NoAssetsMakeAValidEmptyPackage) {
  for (bool deflate : {true, false}) {
    const auto bytes = BuildPackage({}, deflate);
    const auto package = Open(bytes);
    ASSERT_TRUE(package);
    EXPECT_EQ(package->size(), 0u);
  }
}

// Rewrites the uncompressed size that entry `name` declares, in its local
// header and in the central directory alike.
void DeclareSize(std::vector<std::uint8_t>& zip, std::string_view name, std::uint32_t size) {
  struct Header {
    std::string_view signature;
    std::size_t sizeAt, nameAt;
  };
  for (const Header header : {Header{{"PK\3\4", 4}, 22, 30}, Header{{"PK\1\2", 4}, 24, 46}}) {
    const std::string_view all(reinterpret_cast<const char*>(zip.data()), zip.size());
    for (std::size_t at = all.find(header.signature); at != std::string_view::npos;
         at = all.find(header.signature, at + 1)) {
      if (all.substr(at + header.nameAt, name.size()) != name) continue;
      for (int k = 0; k < 4; ++k)
        zip[at + header.sizeAt + k] = static_cast<std::uint8_t>(size >> (8 * k));
    }
  }
}

TEST_F(PackageTest, AnEntryPastTheSizeLimitIsRefusedBeforeMakingRoomForIt) {
  // Enough stored bytes that the claim passes the compression-ratio check.
  base::RandomSource random(11);
  std::vector<std::uint8_t> padding(kMaxAssetSize / 1000);
  for (auto& b : padding) b = static_cast<std::uint8_t>(random.Next(256));
  auto bytes = BuildPackage({{"big.bytes", Bytes("small")}, {"pad.bytes", padding}}, false);
  ASSERT_TRUE(Open(bytes));
  DeclareSize(bytes, "big.bytes", static_cast<std::uint32_t>(kMaxAssetSize + 1));
  std::size_t largest = 0;
  {
    testkit::AllocationWatch watch;
    EXPECT_FALSE(Open(bytes));
    largest = watch.largest();
  }
  EXPECT_LT(largest, kMaxAssetSize);
  EXPECT_TRUE(capture.Contains("big.bytes")) << capture.Errors().at(0);
  EXPECT_TRUE(capture.Contains("limit"));
  // Within the limit but longer than it claims: refused while reading.
  bytes = BuildPackage({{"big.bytes", Bytes("small")}}, false);
  DeclareSize(bytes, "big.bytes", 2);
  EXPECT_FALSE(Open(bytes));
}

TEST_F(PackageTest, DamagedBytesNeverOpen) {
  const std::string text = "return 'a script that is long enough to compress a little'";
  for (bool deflate : {true, false}) {
    const auto bytes =
        BuildPackage({{"One.lua.bytes", Bytes(text)}, {"Two.txt", Bytes("two")}}, deflate);
    ASSERT_TRUE(Open(bytes));
    for (size_t length = 0; length < bytes.size(); ++length)
      EXPECT_FALSE(Open(std::span(bytes).first(length))) << "truncated to " << length;
  }
  // One flipped byte anywhere in a stored entry's data.
  const auto stored = BuildPackage({{"One.lua.bytes", Bytes(text)}}, false);
  const size_t dataStart =
      30 + std::string_view("One.lua.bytes").size() + (stored[28] | stored[29] << 8);
  for (size_t k = dataStart; k < dataStart + text.size(); ++k) {
    auto damaged = stored;
    damaged[k] ^= 0x20;
    EXPECT_FALSE(Open(damaged)) << "flipped byte " << k;
  }
  base::RandomSource random(7);
  for (int round = 0; round < 200; ++round) {
    std::vector<std::uint8_t> noise(random.Next(600));
    for (auto& b : noise) b = static_cast<std::uint8_t>(random.Next(256));
    if (round % 2) noise.insert(noise.begin(), {'P', 'K', 3, 4});
    EXPECT_FALSE(Open(noise));
  }
}

// A raw archive with the given entry names (the builder refuses such names).
std::vector<std::uint8_t> RawArchive(std::initializer_list<const char*> names) {
  zip_error_t error;
  zip_error_init(&error);
  zip_source_t* buffer = zip_source_buffer_create(nullptr, 0, 0, &error);
  zip_source_keep(buffer);
  zip_t* archive = zip_open_from_source(buffer, ZIP_TRUNCATE, &error);
  static const char kData[] = "x";
  for (const char* name : names)
    zip_file_add(archive, name, zip_source_buffer(archive, kData, 1, 0), 0);
  zip_close(archive);
  zip_stat_t stat;
  zip_source_stat(buffer, &stat);
  std::vector<std::uint8_t> bytes(stat.size);
  zip_source_open(buffer);
  zip_source_read(buffer, bytes.data(), bytes.size());
  zip_source_close(buffer);
  zip_source_free(buffer);
  return bytes;
}

TEST_F(PackageTest, NamesMustBeFlatAndDistinctButForCase) {
  // Shows that a raw archive with good names opens, so the refusals below come from the names.
  EXPECT_TRUE(Open(RawArchive({"a.txt", "b.txt"})));
  EXPECT_FALSE(Open(RawArchive({"Thing.txt", "thing.TXT"})));
  // Reads the line left by the refusal just above, before another Open clears it.
  EXPECT_TRUE(capture.Contains("names ignore case"));
  EXPECT_FALSE(Open(RawArchive({"lua/Thing.txt"})));
}

TEST_F(PackageTest, ManifestChecksHashesAndDependencies) {
  const std::string hash(64, 'a');
  auto entry = [&](const std::string& path, const std::string& deps, const std::string& sha) {
    return "{\"path\":\"" + path + "\",\"sha256\":\"" + sha + "\",\"dependencies\":[" + deps +
           "],\"variant\":false}";
  };
  auto manifest = [](const std::string& entries, const std::string& format = "1") {
    return "{\"format\":" + format + ",\"packages\":[" + entries + "]}";
  };
  const std::string good =
      manifest(entry("a.quarn", "\"b.quarn\"", hash) + "," + entry("b.quarn", "", hash));
  capture.Clear();
  auto parsed = Manifest::Parse(good, log);
  ASSERT_TRUE(parsed);
  EXPECT_EQ(parsed->Find("a.quarn")->dependencies, std::vector<std::string>{"b.quarn"});
  EXPECT_EQ(Manifest::Parse(parsed->ToJson(), log)->ToJson(), parsed->ToJson());
  struct Case {
    const char* what;
    std::string json;
  };
  const Case bad[] = {
      {"not json", "{"},
      {"format", manifest(entry("a", "", hash), "2")},
      {"format out of range", manifest(entry("a", "", hash), "4e44")},
      {"fractional format", manifest(entry("a", "", hash), "1.9")},
      {"format as text", manifest(entry("a", "", hash), "\"1\"")},
      {"format past int", manifest(entry("a", "", hash), "4294967297")},
      {"no format", "{\"packages\":[]}"},
      {"not an object", "[1]"},
      {"too deep", std::string(100000, '[') + std::string(100000, ']')},
      {"short hash", manifest(entry("a", "", "abc"))},
      {"upper-case hash", manifest(entry("a", "", std::string(64, 'A')))},
      {"unknown dependency", manifest(entry("a", "\"x\"", hash))},
      {"self cycle", manifest(entry("a", "\"a\"", hash))},
      {"cycle", manifest(entry("a", "\"b\"", hash) + "," + entry("b", "\"c\"", hash) + "," +
                         entry("c", "\"a\"", hash))},
      {"duplicate", manifest(entry("a", "", hash) + "," + entry("a", "", hash))},
  };
  for (const Case& c : bad) {
    capture.Clear();
    EXPECT_FALSE(Manifest::Parse(c.json, log)) << c.what;
    EXPECT_EQ(capture.Errors().size(), 1u) << c.what;
  }
  auto package = Open(BuildPackage({{std::string(kManifestEntryName), Bytes(good)}}));
  ASSERT_TRUE(package);
  EXPECT_TRUE(Manifest::FromPackage(*package, log));
  capture.Clear();
  EXPECT_FALSE(Manifest::FromPackage(*Open(BuildPackage({{"x.txt", {}}})), log));
  EXPECT_EQ(capture.Errors().size(), 1u);
}

}  // namespace
}  // namespace engine
