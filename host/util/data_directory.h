#pragma once
// The data directory belongs to the host only when the host can tell it
// does: a folder it made, found empty, or found in the earlier layout
// ("version.txt" and "files.txt") carries its mark file kDataMarkName. The
// host empties and fills only such a folder, and while it runs it holds an
// exclusive lock on the mark, so a second host on the same folder is refused.
// Any other folder, and one that is or holds the content folder or lies
// inside it, is refused whole: nothing in it is touched.

#include <memory>
#include <string>
#include <string_view>
#include <variant>

namespace engine {
class Env;
class FileLock;
}  // namespace engine

namespace host {

inline constexpr std::string_view kDataMarkName = ".tessel-data";

// Why the host may not use `dataDir` as its data directory, or "" when it
// may. `contentDir` is the content folder it unpacks from ("" for none).
std::string DataDirectoryRefusal(const engine::Env& files, const std::string& dataDir,
                                 const std::string& contentDir);

// The data directory claimed for one run: made (mode 0700) when missing,
// marked, and locked until this object goes.
class DataDirectoryClaim {
 public:
  // The claim, or the one line that says why `dataDir` is refused.
  static std::variant<DataDirectoryClaim, std::string> Claim(engine::Env& files,
                                                             const std::string& dataDir,
                                                             const std::string& contentDir);
  DataDirectoryClaim(DataDirectoryClaim&&) noexcept;
  DataDirectoryClaim& operator=(DataDirectoryClaim&&) noexcept;
  ~DataDirectoryClaim();

 private:
  explicit DataDirectoryClaim(std::unique_ptr<engine::FileLock> lock);
  std::unique_ptr<engine::FileLock> lock_;
};

// Deletes everything in the data directory but its mark (and so its lock),
// after the same ownership check; creates the folder when missing. False,
// with an error line, when the folder is refused or a delete fails.
bool EmptyDataDirectory(const std::string& dataDir);

}  // namespace host
