#pragma once
// The one way the host (and the packer) reach files and environment
// variables, as leveldb's Env does: whole-file reads and writes, existence
// checks, folder listing, folder creation and recursive removal, and
// environment lookups. PosixEnv() is the real one; MemoryEnv keeps
// everything in memory for tests that need no disk. Paths are absolute or
// relative texts with "/" separators; both implementations are safe to use
// from any thread.

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Why a whole-file read failed: `opened` tells a failed read from a failed
// open; `reason` is the system's text ("No such file or directory").
struct ReadError {
  bool opened = false;
  std::string reason;
};

// An exclusive lock on a file, held while the object lives.
class FileLock {
 public:
  virtual ~FileLock() = default;
};

class Env {
 public:
  virtual ~Env() = default;

  // The whole file; nullopt (and the reason in `error`) when it cannot be
  // opened or read. A folder fails to read.
  virtual std::optional<std::string> ReadFile(const std::string& path,
                                              ReadError* error = nullptr) const = 0;
  // Creates or replaces the file; its folder must exist.
  virtual bool WriteFile(const std::string& path, std::string_view bytes,
                         std::string* error = nullptr) = 0;
  virtual bool Exists(const std::string& path) const = 0;
  virtual bool IsDirectory(const std::string& path) const = 0;
  virtual bool IsRegularFile(const std::string& path) const = 0;
  // Whether `path` itself is a symbolic link (never followed).
  virtual bool IsLink(const std::string& path) const = 0;
  // The names in the folder, sorted; none for a missing folder.
  virtual std::vector<std::string> ListFolder(const std::string& path) const = 0;
  // The folder and its missing parents.
  virtual bool CreateDirectories(const std::string& path, std::string* error = nullptr) = 0;
  // The folder's missing parents, then the folder itself readable by its
  // owner only (mode 0700), also when it already existed. Something else at
  // `path` (a file) fails and keeps its mode.
  virtual bool CreatePrivateDirectory(const std::string& path, std::string* error = nullptr) = 0;
  // The file, or the folder with everything below it; a link is removed,
  // never its target. True when nothing is left at `path`.
  virtual bool RemoveAll(const std::string& path, std::string* error = nullptr) = 0;
  virtual std::optional<std::string> GetEnv(const char* name) const = 0;
  // An exclusive lock on the file (made, empty, when missing), for as long
  // as the result lives; nullptr, with the reason in `error`, when another
  // holder (another process, for the real files) has it.
  virtual std::unique_ptr<FileLock> LockFile(const std::string& path,
                                             std::string* error = nullptr) = 0;

  // ReadFile as bytes, none when it fails.
  std::optional<std::vector<std::uint8_t>> ReadBytes(const std::string& path) const;
  // Replaces `to` with the bytes of `from`.
  bool CopyFile(const std::string& from, const std::string& to, std::string* error = nullptr);
};

// The process's real files and environment.
Env& PosixEnv();

class MemoryEnv final : public Env {
 public:
  MemoryEnv();  // holds the folder "/" only

  std::optional<std::string> ReadFile(const std::string& path,
                                      ReadError* error = nullptr) const override;
  bool WriteFile(const std::string& path, std::string_view bytes,
                 std::string* error = nullptr) override;
  bool Exists(const std::string& path) const override;
  bool IsDirectory(const std::string& path) const override;
  bool IsRegularFile(const std::string& path) const override;
  bool IsLink(const std::string& /*path*/) const override { return false; }
  std::vector<std::string> ListFolder(const std::string& path) const override;
  bool CreateDirectories(const std::string& path, std::string* error = nullptr) override;
  bool CreatePrivateDirectory(const std::string& path, std::string* error = nullptr) override {
    return CreateDirectories(path, error);
  }
  bool RemoveAll(const std::string& path, std::string* error = nullptr) override;
  std::optional<std::string> GetEnv(const char* name) const override;
  std::unique_ptr<FileLock> LockFile(const std::string& path,
                                     std::string* error = nullptr) override;

  // Sets (or with nullopt, removes) an environment variable.
  void SetVar(const std::string& name, std::optional<std::string> value);

 private:
  mutable std::mutex mutex_;
  std::map<std::string, std::string> files_;
  std::set<std::string> folders_;
  std::map<std::string, std::string> vars_;
  std::set<std::string> locked_;
};

}  // namespace engine
