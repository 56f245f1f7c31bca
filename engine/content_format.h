#pragma once
// The content folder's format, shared by the packer (tools/) that writes it
// and the host that unpacks and reads it: file and package names, the
// script-package key rule, "files.txt" and "version.txt", and the rule for
// relative paths that must stay inside the data directory.
//
// "files.txt" holds one line per packaged file, fields split by "|": the
// path relative to the content folder (and the data directory), the
// SHA-256 of its bytes in lower-case hex and its size in bytes. Readers use
// only the first field; LF and CRLF both end lines, a leading UTF-8
// byte-order mark is dropped and blank lines are skipped.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

inline constexpr std::string_view kPackageExtension = ".quarn";
// The package holding the manifest; it has no extension.
inline constexpr std::string_view kManifestPackageName = "StreamingAssets";
inline constexpr std::string_view kFileListName = "files.txt";
inline constexpr std::string_view kVersionFileName = "version.txt";
// What "version.txt" holds unless the packer is told otherwise, and the
// version the host expects: a data directory marked with any other is
// emptied and unpacked again, so both sides take it from here.
inline constexpr std::string_view kDefaultVersion = "1.0.7";
// The built-in resources package, made from the source's "resources/"
// folder (its entries keep their folders) and looked for beside the
// executable; it is neither listed in the manifest nor unpacked.
inline constexpr std::string_view kResourcesPackageName = "resources.quarn";
// The folder of the script packages and of their key prefix.
inline constexpr std::string_view kScriptFolder = "lua";

// The key of the script package holding the scripts of `folder` (relative
// to the script root, "/"-separated): "" -> "lua", "Logic/Sub" ->
// "lua_logic_sub" (ASCII lower case).
std::string ScriptPackageKey(std::string_view folder);
// "lua_logic" -> "lua/lua_logic.quarn".
std::string ScriptPackagePath(std::string_view key);
// The package of a resource folder: "UI/Prompt" -> "ui/prompt.quarn".
std::string ResourcePackagePath(std::string_view folder);

// Why `path` may not name a file below the data directory (an empty path,
// an absolute path, a backslash, a NUL character, a ".." segment, nothing
// but "." segments, a trailing "/"), or nullptr when it may. A path that
// passes may still name a folder of the content; the unpacking copies
// regular files only.
const char* UnsafeRelativePathReason(std::string_view path);
inline bool IsSafeRelativePath(std::string_view path) {
  return UnsafeRelativePathReason(path) == nullptr;
}

// `text` without a leading UTF-8 byte-order mark.
std::string_view WithoutByteOrderMark(std::string_view text);

// One "files.txt" line for a packaged file, line break included.
std::string FileListLine(std::string_view path, std::span<const std::uint8_t> bytes);

struct FileList {
  std::vector<std::string> names;     // in list order
  std::vector<std::string> refusals;  // one message per refused line
};
// The paths "files.txt" lists; unsafe ones are left out with a message.
FileList ParseFileList(std::string_view text);

}  // namespace engine
