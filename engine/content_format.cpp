#include "engine/content_format.h"

#include <algorithm>

#include "base/sha256.h"
#include "engine/package.h"

namespace engine {
namespace {

bool HasParentSegment(std::string_view path) {
  for (std::size_t start = 0; start <= path.size();) {
    const std::size_t end = std::min(path.find('/', start), path.size());
    if (path.substr(start, end - start) == "..") return true;
    start = end + 1;
  }
  return false;
}

// Nothing but "." and empty segments: the data directory itself.
bool NamesNoFile(std::string_view path) {
  for (std::size_t start = 0; start <= path.size();) {
    const std::size_t end = std::min(path.find('/', start), path.size());
    const std::string_view segment = path.substr(start, end - start);
    if (!segment.empty() && segment != ".") return false;
    start = end + 1;
  }
  return true;
}

struct UnsafeRule {
  bool (*matches)(std::string_view path);
  const char* reason;
};

// Checked in order; the first match gives the reason.
constexpr UnsafeRule kUnsafeRules[] = {
    {[](std::string_view p) { return p.empty(); }, "an empty path"},
    {[](std::string_view p) { return p.front() == '/'; }, "an absolute path"},
    {[](std::string_view p) { return p.find('\\') != std::string_view::npos; }, "a backslash"},
    {[](std::string_view p) { return p.find('\0') != std::string_view::npos; }, "a NUL character"},
    {HasParentSegment, "a \"..\" segment"},
    {NamesNoFile, "no file name, only \".\" segments"},
    {[](std::string_view p) { return p.back() == '/'; }, "a folder name (a trailing \"/\")"},
};

// The name as a log line can carry it.
std::string Printable(std::string_view name) {
  std::string text;
  for (char c : name) {
    if (c == '\0') {
      text += "\\0";
    } else {
      text += c;
    }
  }
  return text;
}

bool IsBlank(std::string_view line) {
  return line.find_first_not_of(" \t") == std::string_view::npos;
}

}  // namespace

std::string ScriptPackageKey(std::string_view folder) {
  std::string key(kScriptFolder);
  if (folder.empty()) return key;
  std::string lower = AsciiLower(folder);
  std::replace(lower.begin(), lower.end(), '/', '_');
  return key + "_" + lower;
}

std::string ScriptPackagePath(std::string_view key) {
  return std::string(kScriptFolder) + "/" + std::string(key) + std::string(kPackageExtension);
}

std::string ResourcePackagePath(std::string_view folder) {
  return AsciiLower(folder) + std::string(kPackageExtension);
}

const char* UnsafeRelativePathReason(std::string_view path) {
  for (const UnsafeRule& rule : kUnsafeRules) {
    if (rule.matches(path)) return rule.reason;
  }
  return nullptr;
}

std::string_view WithoutByteOrderMark(std::string_view text) {
  constexpr std::string_view kMark = "\xEF\xBB\xBF";
  return text.starts_with(kMark) ? text.substr(kMark.size()) : text;
}

std::string FileListLine(std::string_view path, std::span<const std::uint8_t> bytes) {
  return std::string(path) + "|" + base::Sha256Hex(bytes) + "|" + std::to_string(bytes.size()) +
         "\n";
}

FileList ParseFileList(std::string_view text) {
  FileList list;
  text = WithoutByteOrderMark(text);
  while (!text.empty()) {
    const std::size_t end = std::min(text.find('\n'), text.size());
    std::string_view line = text.substr(0, end);
    text.remove_prefix(std::min(end + 1, text.size()));
    if (line.ends_with('\r')) line.remove_suffix(1);
    if (IsBlank(line)) continue;
    const std::string_view name = line.substr(0, line.find('|'));
    if (const char* why = UnsafeRelativePathReason(name)) {
      list.refusals.push_back(std::string(kFileListName) + ": left out \"" + Printable(name) +
                              "\": " + why);
    } else {
      list.names.emplace_back(name);
    }
  }
  return list;
}

}  // namespace engine
