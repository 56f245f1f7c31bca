#include "engine/package.h"

#include <zip.h>

#include <algorithm>
#include <ctime>
#include <stdexcept>

#include "base/utf8.h"
#include "engine/log.h"

namespace engine {
namespace {

bool EndsWith(std::string_view text, std::string_view suffix) {
  // The length is compared first because the subtraction would wrap round for a text shorter than
  // the suffix.
  return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

struct ArchiveCloser {
  // Drops the archive without writing anything back, which suits one opened only for reading.
  void operator()(zip_t* archive) const { zip_discard(archive); }
};
struct FileCloser {
  void operator()(zip_file_t* file) const { zip_fclose(file); }
};
using Archive = std::unique_ptr<zip_t, ArchiveCloser>;
using EntryFile = std::unique_ptr<zip_file_t, FileCloser>;

std::string ZipMessage(zip_error_t* error) {
  // The text belongs to the error object, so it is copied before that is released.
  std::string text = zip_error_strerror(error);
  zip_error_fini(error);
  return text;
}

Archive OpenArchive(std::span<const std::uint8_t> bytes) {
  if (bytes.empty()) throw std::runtime_error("no bytes");  // libzip would see a new, empty archive
  zip_error_t error;
  zip_error_init(&error);
  // The 0 leaves the bytes with the caller, so they must outlive the archive.
  zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
  if (!source) throw std::runtime_error(ZipMessage(&error));
  zip_t* archive = zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error);
  if (!archive) {
    // A failed open does not take the source, so it is released here; after a successful one the
    // archive owns it.
    zip_source_free(source);
    throw std::runtime_error(ZipMessage(&error));
  }
  zip_error_fini(&error);
  return Archive(archive);
}

// Reads one entry to its end, which is where libzip checks the CRC.
std::vector<std::uint8_t> ReadEntry(zip_t* archive, zip_uint64_t index, zip_uint64_t size) {
  EntryFile file(zip_fopen_index(archive, index, 0));
  if (!file) throw std::runtime_error(zip_strerror(archive));
  // Allocates the recorded size up front, so the caller must have bounded it.
  std::vector<std::uint8_t> bytes(size);
  zip_uint64_t done = 0;
  while (true) {
    std::uint8_t spare;
    // Once `size` bytes are in, reading goes on with one spare byte to reach the true end. For a
    // size of 3, a first read of 3 is followed by a request for 1: a result of 0 ends the loop,
    // while 1 makes `done` 4 and is refused. An empty entry starts with the spare byte straight
    // away.
    std::uint8_t* target = done < size ? bytes.data() + done : &spare;
    const zip_int64_t got = zip_fread(file.get(), target, done < size ? size - done : 1);
    if (got < 0) throw std::runtime_error(zip_file_strerror(file.get()));
    if (got == 0) break;
    done += static_cast<zip_uint64_t>(got);
    if (done > size) throw std::runtime_error("entry longer than its recorded size");
  }
  if (done != size) throw std::runtime_error("entry shorter than its recorded size");
  return bytes;
}

}  // namespace

// Changes only A to Z, whatever the locale; other bytes, such as those of UTF-8 letters, stay as
// they are, and the length never changes.
std::string AsciiLower(std::string_view text) {
  std::string lower(text);
  for (char& c : lower)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return lower;
}

namespace {

struct KindRule {
  std::string_view suffix;
  AssetKind kind;
};
// Longer suffixes before the ones they end in.
constexpr KindRule kKindRules[] = {{"assetbundlemanifest.json", AssetKind::kManifest},
                                   {".prefab.json", AssetKind::kTemplate},
                                   {".mat.json", AssetKind::kMaterial},
                                   {".bytes", AssetKind::kText},
                                   {".txt", AssetKind::kText},
                                   {".png", AssetKind::kSprite},
                                   {".wav", AssetKind::kAudio},
                                   {".ogg", AssetKind::kAudio},
                                   {".ttf", AssetKind::kFont}};

// The first matching rule wins. The manifest rule needs the whole name, so
// "myassetbundlemanifest.json" matches nothing and counts as kOther.
const KindRule* RuleOf(std::string_view name) {
  const std::string lower = AsciiLower(name);
  for (const KindRule& rule : kKindRules)
    if (EndsWith(lower, rule.suffix) && (rule.kind != AssetKind::kManifest || lower == rule.suffix))
      return &rule;
  return nullptr;
}

}  // namespace

AssetKind AssetKindOf(std::string_view name) {
  const KindRule* rule = RuleOf(name);
  return rule ? rule->kind : AssetKind::kOther;
}

std::string_view WithoutKindExtension(std::string_view name) {
  const KindRule* rule = RuleOf(name);
  if (!rule) return name;
  const std::size_t cut =
      rule->kind == AssetKind::kManifest ? std::string_view(".json").size() : rule->suffix.size();
  return name.substr(0, name.size() - cut);
}

bool IsEntryName(std::string_view name, EntryNames names) {
  if (name.empty() || name.find('\\') != std::string_view::npos) return false;
  if (names == EntryNames::kFlat) return name.find('/') == std::string_view::npos;
  while (true) {
    const std::size_t slash = name.find('/');
    const std::string_view segment = name.substr(0, slash);
    if (segment.empty() || segment == "." || segment == "..") return false;
    if (slash == std::string_view::npos) return true;
    name.remove_prefix(slash + 1);
  }
}

std::shared_ptr<const Package> Package::Open(std::span<const std::uint8_t> bytes,
                                             std::string_view label, Log& log, EntryNames names) {
  auto package = std::make_shared<Package>();
  try {
    Archive archive = OpenArchive(bytes);
    const zip_int64_t count = zip_get_num_entries(archive.get(), 0);
    for (zip_int64_t i = 0; i < count; ++i) {
      zip_stat_t stat;
      zip_stat_init(&stat);
      if (zip_stat_index(archive.get(), static_cast<zip_uint64_t>(i), 0, &stat) != 0 ||
          !(stat.valid & ZIP_STAT_NAME) || !(stat.valid & ZIP_STAT_SIZE))
        throw std::runtime_error(zip_strerror(archive.get()));
      const std::string name = stat.name;
      if (stat.size > kMaxAssetSize)
        throw std::runtime_error("entry '" + name + "' of " + std::to_string(stat.size) +
                                 " bytes passes the limit of " + std::to_string(kMaxAssetSize));
      // Deflate expands at most about 1032:1; larger claims are damage.
      if (stat.size >
          std::min<zip_uint64_t>(bytes.size() * zip_uint64_t{1032}, zip_uint64_t{1} << 30))
        throw std::runtime_error("entry '" + name + "' claims an impossible size");
      if (!IsEntryName(name, names))
        throw std::runtime_error(
            "entry '" + name + "' is not " +
            (names == EntryNames::kFlat ? "a flat asset name" : "a plain path"));
      Asset asset{name, AssetKindOf(name),
                  ReadEntry(archive.get(), static_cast<zip_uint64_t>(i), stat.size)};
      if (!package->assets_.emplace(AsciiLower(name), std::move(asset)).second)
        throw std::runtime_error("two entries named '" + name + "' (names ignore case)");
    }
  } catch (const std::exception& e) {
    log.Error("Package " + std::string(label) + " cannot be opened: " + e.what());
    return nullptr;
  }
  return package;
}

std::vector<std::uint8_t> BuildPackage(std::vector<PackageInput> assets, bool deflate,
                                       EntryNames names) {
  std::sort(assets.begin(), assets.end(),
            [](const PackageInput& a, const PackageInput& b) { return a.name < b.name; });
  std::map<std::string, std::string> seen;
  for (const PackageInput& asset : assets) {
    if (!IsEntryName(asset.name, names))
      throw std::invalid_argument(
          (names == EntryNames::kFlat ? "not a flat asset name: '" : "not a plain path: '") +
          asset.name + "'");
    // A zip entry name is stored as UTF-8; libzip refuses anything else.
    if (!base::IsUtf8(asset.name))
      throw std::invalid_argument("asset name is not UTF-8: '" + asset.name + "'");
    if (asset.bytes.size() > kMaxAssetSize)
      throw std::invalid_argument("asset '" + asset.name + "' passes the size limit of " +
                                  std::to_string(kMaxAssetSize) + " bytes");
    auto [it, fresh] = seen.emplace(AsciiLower(asset.name), asset.name);
    if (!fresh)
      throw std::invalid_argument("asset names differ only in case: " + it->second + ", " +
                                  asset.name);
  }
  // libzip writes nothing for an archive without entries: the empty archive
  // is its end-of-central-directory record alone.
  if (assets.empty()) return {'P', 'K', 5, 6, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  zip_error_t error;
  zip_error_init(&error);
  zip_source_t* buffer = zip_source_buffer_create(nullptr, 0, 0, &error);
  if (!buffer) throw std::runtime_error(ZipMessage(&error));
  zip_source_keep(buffer);  // read back after the archive closes
  auto fail = [&](const std::string& what) {
    zip_source_free(buffer);
    throw std::runtime_error("cannot build package: " + what);
  };
  zip_t* archive = zip_open_from_source(buffer, ZIP_TRUNCATE, &error);
  if (!archive) fail(ZipMessage(&error));
  constexpr time_t kFixedTime = 315532800 + 86400;  // 1980-01-02, within the DOS range
  for (const PackageInput& asset : assets) {
    zip_source_t* data = zip_source_buffer(archive, asset.bytes.data(), asset.bytes.size(), 0);
    const zip_int64_t index =
        data ? zip_file_add(archive, asset.name.c_str(), data, ZIP_FL_ENC_UTF_8) : -1;
    if (index < 0) {
      if (data) zip_source_free(data);
      const std::string message = zip_strerror(archive);
      zip_discard(archive);
      fail(message);
    }
    zip_set_file_compression(archive, static_cast<zip_uint64_t>(index),
                             deflate ? ZIP_CM_DEFLATE : ZIP_CM_STORE, deflate ? 9 : 0);
    zip_file_set_mtime(archive, static_cast<zip_uint64_t>(index), kFixedTime, 0);
  }
  if (zip_close(archive) != 0) {
    const std::string message = zip_strerror(archive);
    zip_discard(archive);
    fail(message);
  }
  std::vector<std::uint8_t> bytes;
  zip_stat_t stat;
  zip_stat_init(&stat);
  if (zip_source_stat(buffer, &stat) != 0 || zip_source_open(buffer) != 0)
    fail("cannot read the result");
  bytes.resize(stat.size);
  const zip_int64_t got = zip_source_read(buffer, bytes.data(), bytes.size());
  zip_source_close(buffer);
  zip_source_free(buffer);
  if (got != static_cast<zip_int64_t>(bytes.size()))
    throw std::runtime_error("cannot build package: short read");
  return bytes;
}

std::vector<std::string> Package::AssetNames() const {
  std::vector<std::string> names;
  // Gives the names as spelled in the archive, not the lower-case keys.
  for (const auto& [key, asset] : assets_) names.push_back(asset.name);
  return names;
}

// The package keeps ownership, so the pointer is good only while the package lives.
const Asset* Package::Find(std::string_view name) const {
  auto it = assets_.find(AsciiLower(name));
  return it == assets_.end() ? nullptr : &it->second;
}

const Asset* Package::FindAsset(std::string_view name,
                                const std::function<bool(AssetKind)>& accepts) const {
  const Asset* exact = Find(name);
  if (exact && accepts(exact->kind)) return exact;
  const std::string wanted = AsciiLower(name);
  for (const auto& [key, asset] : assets_) {
    if (accepts(asset.kind) && AsciiLower(WithoutKindExtension(asset.name)) == wanted)
      return &asset;
  }
  return nullptr;
}

std::optional<Asset> Package::LoadAsset(std::string_view name) const {
  const Asset* asset = Find(name);
  if (!asset) return std::nullopt;
  // Returns a copy, which stays usable after the package is gone.
  return *asset;
}

}  // namespace engine
