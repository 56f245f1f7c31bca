// "files.txt": every name that passes can only name a file inside the data
// folder, and a leading byte-order mark changes nothing.
#include <cstdint>
#include <string>

#include "engine/content_format.h"
#include "fuzz/fuzz_input.h"

namespace {

// A file strictly below the data folder: not the folder itself, not a
// folder by its trailing "/", nothing outside.
bool StaysInside(std::string_view name) {
  if (name.empty() || name.front() == '/' || name.back() == '/') return false;
  if (name.find('\\') != std::string_view::npos || name.find('\0') != std::string_view::npos)
    return false;
  bool namesAFile = false;
  std::size_t start = 0;
  while (start <= name.size()) {
    const std::size_t end = std::min(name.find('/', start), name.size());
    const std::string_view segment = name.substr(start, end - start);
    if (segment == "..") return false;
    if (!segment.empty() && segment != ".") namesAFile = true;
    start = end + 1;
  }
  return namesAFile;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const engine::FileList list = engine::ParseFileList(text);
  for (const std::string& name : list.names)
    if (!StaysInside(name)) fuzz::Fail("an unsafe name passed", name);
  if (text.starts_with("\xEF\xBB\xBF")) return 0;  // only one mark is dropped
  const std::string marked = "\xEF\xBB\xBF" + std::string(text);
  if (engine::WithoutByteOrderMark(marked) != text) fuzz::Fail("the mark strip changed the text");
  if (engine::ParseFileList(marked).names != list.names)
    fuzz::Fail("a byte-order mark changed the list");
  return 0;
}
