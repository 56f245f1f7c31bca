#include "host/startup/file_list.h"

namespace host {
namespace {

// Why `name` may not be unpacked, or nullptr when it may.
const char* Unsafe(std::string_view name) {
  if (name.empty()) return "an empty path";
  if (name.front() == '/') return "an absolute path";
  if (name.find('\\') != std::string_view::npos) return "a backslash";
  if (name.find('\0') != std::string_view::npos) return "a NUL character";
  for (std::size_t start = 0; start <= name.size();) {
    const std::size_t end = std::min(name.find('/', start), name.size());
    if (name.substr(start, end - start) == "..") return "a \"..\" segment";
    start = end + 1;
  }
  return nullptr;
}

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

std::string_view WithoutByteOrderMark(std::string_view text) {
  constexpr std::string_view kMark = "\xEF\xBB\xBF";
  return text.starts_with(kMark) ? text.substr(kMark.size()) : text;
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
    if (const char* why = Unsafe(name)) {
      list.refusals.push_back("files.txt: left out \"" + Printable(name) + "\": " + why);
    } else {
      list.names.emplace_back(name);
    }
  }
  return list;
}

}  // namespace host
