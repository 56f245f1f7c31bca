#include "host/util/data_directory.h"

#include "engine/content_format.h"
#include "engine/env.h"
#include "host/bus/host_log.h"
#include "host/runtime.h"
#include "host/util/paths.h"

namespace host {
namespace {

std::string Slashed(const std::string& dir) { return dir.ends_with('/') ? dir : dir + "/"; }

bool Overlaps(const std::string& a, const std::string& b) {
  return !a.empty() && !b.empty() && (IsSameOrInside(a, b) || IsSameOrInside(b, a));
}

// Whether the folder is one this host may empty and fill.
bool IsTheHosts(const engine::Env& files, const std::string& dir) {
  if (!files.Exists(dir)) return true;
  if (!files.IsDirectory(dir)) return false;
  if (files.ListFolder(dir).empty()) return true;
  if (files.IsRegularFile(dir + std::string(kDataMarkName))) return true;
  // An earlier host's folder, made before the mark existed.
  return files.IsRegularFile(dir + std::string(engine::kVersionFileName)) &&
         files.IsRegularFile(dir + std::string(engine::kFileListName));
}

}  // namespace

std::string DataDirectoryRefusal(const engine::Env& files, const std::string& dataDir,
                                 const std::string& contentDir) {
  const std::string dir = Slashed(dataDir);
  if (Overlaps(dir, contentDir))
    return "the data folder " + dir + " and the content folder " + contentDir +
           " must not hold one another; give --data a folder of its own";
  if (files.Exists(dir) && !files.IsDirectory(dir))
    return "the data folder " + dir + " is not a folder; give --data a folder";
  if (!IsTheHosts(files, dir))
    return "the data folder " + dir +
           " holds files that are not tessel's and is left as it is; give --data an empty or new "
           "folder";
  return "";
}

DataDirectoryClaim::DataDirectoryClaim(std::unique_ptr<engine::FileLock> lock)
    : lock_(std::move(lock)) {}
DataDirectoryClaim::DataDirectoryClaim(DataDirectoryClaim&&) noexcept = default;
DataDirectoryClaim& DataDirectoryClaim::operator=(DataDirectoryClaim&&) noexcept = default;
DataDirectoryClaim::~DataDirectoryClaim() = default;

std::variant<DataDirectoryClaim, std::string> DataDirectoryClaim::Claim(
    engine::Env& files, const std::string& dataDir, const std::string& contentDir) {
  const std::string dir = Slashed(dataDir);
  if (std::string refusal = DataDirectoryRefusal(files, dir, contentDir); !refusal.empty())
    return refusal;
  std::string error;
  if (!files.IsDirectory(dir) && !files.CreatePrivateDirectory(dir, &error))
    return "cannot create the data folder " + dir + " (--data): " + error;
  // The mark first, then its lock: a second host finds both.
  const std::string mark = dir + std::string(kDataMarkName);
  if (!files.IsRegularFile(mark) && !files.WriteFile(mark, "", &error))
    return "cannot mark the data folder " + dir + " (--data): " + error;
  std::unique_ptr<engine::FileLock> lock = files.LockFile(mark, &error);
  if (!lock)
    return "the data folder " + dir + " is in use by another tessel (" + error +
           "); give --data another folder";
  return DataDirectoryClaim(std::move(lock));
}

bool EmptyDataDirectory(const std::string& dataDir) {
  engine::Env& files = Runtime::Current().files();
  const std::string dir = Slashed(dataDir);
  if (std::string refusal = DataDirectoryRefusal(files, dir, CurrentPaths().contentDir);
      !refusal.empty()) {
    detail::LogError(refusal);
    return false;
  }
  for (const std::string& name : files.ListFolder(dir)) {
    if (name != kDataMarkName && !DeleteInDataDirectory(dir + name, dir)) return false;
  }
  std::string error;
  // Made again as the host makes it: its owner's alone.
  if (!files.CreatePrivateDirectory(dir, &error)) {
    detail::LogError("cannot create the data directory " + dir + ": " + error);
    return false;
  }
  const std::string mark = dir + std::string(kDataMarkName);
  if (!files.IsRegularFile(mark) && !files.WriteFile(mark, "", &error)) {
    detail::LogError("cannot mark the data folder " + dir + ": " + error);
    return false;
  }
  return true;
}

}  // namespace host
