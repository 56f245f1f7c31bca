#pragma once
// The packaged file list ("files.txt"): one file per line, fields split by
// "|", the first field the path relative to the content folder and the data
// directory. LF and CRLF both end lines; a leading UTF-8 byte-order mark is
// dropped; blank lines are skipped. A path that could leave the data
// directory (absolute, a ".." segment, a backslash, a NUL) is refused.

#include <string>
#include <string_view>
#include <vector>

namespace host {

struct FileList {
  std::vector<std::string> names;     // in list order
  std::vector<std::string> refusals;  // one message per refused line
};

FileList ParseFileList(std::string_view text);

// `text` without a leading UTF-8 byte-order mark.
std::string_view WithoutByteOrderMark(std::string_view text);

}  // namespace host
