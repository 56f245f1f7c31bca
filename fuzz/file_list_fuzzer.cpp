// "files.txt": every name that passes can only name a file inside the data
// folder, and a leading byte-order mark changes nothing.
#include <cstdint>
#include <string>

#include "engine/content_format.h"
#include "fuzz/fuzz_input.h"

namespace {

bool StaysInside(std::string_view name) {
  if (name.empty() || name.front() == '/') return false;
  if (name.find('\\') != std::string_view::npos || name.find('\0') != std::string_view::npos)
    return false;
  std::size_t start = 0;
  while (start <= name.size()) {
    const std::size_t end = std::min(name.find('/', start), name.size());
    if (name.substr(start, end - start) == "..") return false;
    start = end + 1;
  }
  return true;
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
