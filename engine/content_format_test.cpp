#include "engine/content_format.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

TEST(FileListTest, LinesAndRefusals) {
  struct Row {
    const char* name;
    std::string text;
    std::vector<std::string> names;
    std::size_t refused;
  };
  const std::vector<Row> rows = {
      {"LF with fields", "lua/lua.quarn|a|b\na/b/c.txt\n", {"lua/lua.quarn", "a/b/c.txt"}, 0},
      {"CRLF", "x.quarn|1\r\ny.quarn\r\n", {"x.quarn", "y.quarn"}, 0},
      {"no final line break", "x.quarn", {"x.quarn"}, 0},
      {"blank lines", "\n  \nx.quarn\n\r\n\n", {"x.quarn"}, 0},
      {"a byte-order mark", "\xEF\xBB\xBFx.quarn\n", {"x.quarn"}, 0},
      {"empty", "", {}, 0},
      {"a parent segment", "../evil\na/../../evil|x\nok/..x\n", {"ok/..x"}, 2},
      {"absolute", "/etc/x\n", {}, 1},
      {"a backslash", "a\\b\n", {}, 1},
      {"a NUL", std::string("a\0b\n", 4), {}, 1},
      {"an empty name", "|x\n", {}, 1},
      {"the data directory itself", ".\n./\n.//\n./.|x\n", {}, 4},
      {"a folder", "lua/\nlua/lua.quarn\n", {"lua/lua.quarn"}, 1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const FileList list = ParseFileList(row.text);
    EXPECT_EQ(list.names, row.names);
    EXPECT_EQ(list.refusals.size(), row.refused);
  }
}

// The one rule both the unpacking (files.txt) and the scripts' package names
// go through.
TEST(SafeRelativePath, RefusesWhatCouldLeaveTheDataDirectory) {
  const std::string unsafe[] = {
      "",  "../x", "ui/../../x", "a/..", "/etc/passwd", "ui\\x", std::string("ui\0/x", 5),
      ".", "./",   ".//",        "./.",  "lua/",        "a/./"};
  for (const std::string& path : unsafe) EXPECT_FALSE(IsSafeRelativePath(path)) << path;
  for (const char* path :
       {"x.quarn", "lua/lua.quarn", "ok/..x", "..x/y", "a/b/c.txt", "./x.quarn", ".x", "a/./b"}) {
    EXPECT_TRUE(IsSafeRelativePath(path)) << path;
  }
}

// The packer and the script loader agree on where a folder's scripts go.
TEST(ScriptPackage, KeysAndPaths) {
  EXPECT_EQ(ScriptPackageKey(""), "lua");
  EXPECT_EQ(ScriptPackageKey("Logic/Sub"), "lua_logic_sub");
  EXPECT_EQ(ScriptPackagePath("lua_logic"), "lua/lua_logic.quarn");
  EXPECT_EQ(ResourcePackagePath("UI/Prompt"), "ui/prompt.quarn");
}

TEST(FileListTest, WrittenLinesParseBack) {
  const std::vector<std::uint8_t> bytes = {'a', 'b', 'c'};
  const std::string line = FileListLine("lua/lua.quarn", bytes);
  EXPECT_EQ(line,
            "lua/lua.quarn|ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad|3\n");
  EXPECT_EQ(ParseFileList(line + FileListLine(kManifestPackageName, bytes)).names,
            (std::vector<std::string>{"lua/lua.quarn", "StreamingAssets"}));
}

}  // namespace
}  // namespace engine
