#pragma once
// A fresh directory under the system temp folder, removed with its contents
// when the object goes out of scope.

#include <filesystem>

namespace testkit {

class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& path() const { return path_; }
  // The path as a string ending in "/".
  std::string Slashed() const { return path_.string() + "/"; }

 private:
  std::filesystem::path path_;
};

}  // namespace testkit
