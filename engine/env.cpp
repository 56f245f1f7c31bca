#include "engine/env.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace engine {
namespace fs = std::filesystem;
namespace {

// Closes a file descriptor when the scope ends.
class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  ~FileDescriptor() {
    if (fd_ >= 0) close(fd_);
  }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

// A flock, released when its descriptor closes.
struct HeldFlock final : FileLock {
  explicit HeldFlock(int descriptor) : fd(descriptor) {}
  FileDescriptor fd;
};

bool Fail(std::string* error, const std::string& reason) {
  if (error != nullptr) *error = reason;
  return false;
}

class Posix final : public Env {
 public:
  std::optional<std::string> ReadFile(const std::string& path, ReadError* error) const override {
    const FileDescriptor file(open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (file.get() < 0) return Failed(error, false);
    std::string bytes;
    std::array<char, 64 * 1024> buffer{};
    for (;;) {
      const ssize_t got = read(file.get(), buffer.data(), buffer.size());
      if (got < 0 && errno == EINTR) continue;
      if (got < 0) return Failed(error, true);
      if (got == 0) return bytes;
      bytes.append(buffer.data(), static_cast<std::size_t>(got));
    }
  }

  bool WriteFile(const std::string& path, std::string_view bytes, std::string* error) override {
    const FileDescriptor file(open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
    if (file.get() < 0) return Fail(error, std::strerror(errno));
    while (!bytes.empty()) {
      const ssize_t put = write(file.get(), bytes.data(), bytes.size());
      if (put < 0 && errno == EINTR) continue;
      if (put < 0) return Fail(error, std::strerror(errno));
      bytes.remove_prefix(static_cast<std::size_t>(put));
    }
    return true;
  }

  bool Exists(const std::string& path) const override {
    std::error_code error;
    return fs::exists(path, error);
  }
  bool IsDirectory(const std::string& path) const override {
    std::error_code error;
    return fs::is_directory(path, error);
  }
  bool IsRegularFile(const std::string& path) const override {
    std::error_code error;
    return fs::is_regular_file(path, error);
  }
  bool IsLink(const std::string& path) const override {
    struct stat info {};
    return lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode);
  }

  std::vector<std::string> ListFolder(const std::string& path) const override {
    std::vector<std::string> names;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(path, error)) {
      names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
  }

  bool CreateDirectories(const std::string& path, std::string* error) override {
    std::error_code code;
    fs::create_directories(path, code);
    if (code) return Fail(error, code.message());
    return true;
  }

  bool CreatePrivateDirectory(const std::string& path, std::string* error) override {
    const fs::path dir = fs::path(path).lexically_normal();
    std::error_code code;
    if (dir.has_parent_path()) fs::create_directories(dir.parent_path(), code);
    if (!code && mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST) {
      code = std::error_code(errno, std::generic_category());
    }
    // Whatever stood there already is checked before its mode changes.
    if (!code && !IsDirectory(dir.string())) return Fail(error, "not a directory");
    if (!code && chmod(dir.c_str(), 0700) != 0) {
      code = std::error_code(errno, std::generic_category());
    }
    if (code) return Fail(error, code.message());
    if (!IsDirectory(dir.string())) return Fail(error, "not a directory");
    return true;
  }

  bool RemoveAll(const std::string& path, std::string* error) override {
    std::error_code code;
    fs::remove_all(path, code);  // removes links, not their targets
    if (code) return Fail(error, code.message());
    return true;
  }

  std::optional<std::string> GetEnv(const char* name) const override {
    const char* value = std::getenv(name);
    if (value == nullptr) return std::nullopt;
    return std::string(value);
  }

  std::unique_ptr<FileLock> LockFile(const std::string& path, std::string* error) override {
    auto held = std::make_unique<HeldFlock>(open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600));
    if (held->fd.get() < 0) {
      Fail(error, std::strerror(errno));
      return nullptr;
    }
    while (flock(held->fd.get(), LOCK_EX | LOCK_NB) != 0) {
      if (errno == EINTR) continue;
      Fail(error, errno == EWOULDBLOCK ? "held by another process" : std::strerror(errno));
      return nullptr;
    }
    return held;
  }

 private:
  static std::optional<std::string> Failed(ReadError* error, bool opened) {
    if (error != nullptr) *error = {opened, std::strerror(errno)};
    return std::nullopt;
  }
};

// The lexical form the memory files are kept under: "/" separated, no "."
// or ".." segments, no trailing "/" (but "/" itself).
std::string Key(const std::string& path) {
  std::string key = fs::path(path).lexically_normal().generic_string();
  while (key.size() > 1 && key.back() == '/') key.pop_back();
  return key.empty() ? "." : key;
}

std::string Parent(const std::string& key) {
  const std::size_t slash = key.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : key.substr(0, slash);
}

bool IsBelow(const std::string& key, const std::string& folder) {
  if (folder == "/") return key.size() > 1 && key.front() == '/';
  return key.size() > folder.size() && key.starts_with(folder) && key[folder.size()] == '/';
}

}  // namespace

std::optional<std::vector<std::uint8_t>> Env::ReadBytes(const std::string& path) const {
  std::optional<std::string> text = ReadFile(path);
  if (!text) return std::nullopt;
  return std::vector<std::uint8_t>(text->begin(), text->end());
}

bool Env::CopyFile(const std::string& from, const std::string& to, std::string* error) {
  ReadError failure;
  const std::optional<std::string> bytes = ReadFile(from, &failure);
  if (!bytes) return Fail(error, from + ": " + failure.reason);
  return WriteFile(to, *bytes, error);
}

Env& PosixEnv() {
  static Posix env;
  return env;
}

MemoryEnv::MemoryEnv() { folders_ = {"/", "."}; }

std::optional<std::string> MemoryEnv::ReadFile(const std::string& path, ReadError* error) const {
  std::lock_guard lock(mutex_);
  const std::string key = Key(path);
  if (const auto found = files_.find(key); found != files_.end()) return found->second;
  if (error != nullptr) {
    *error = folders_.contains(key) ? ReadError{true, std::strerror(EISDIR)}
                                    : ReadError{false, std::strerror(ENOENT)};
  }
  return std::nullopt;
}

bool MemoryEnv::WriteFile(const std::string& path, std::string_view bytes, std::string* error) {
  std::lock_guard lock(mutex_);
  const std::string key = Key(path);
  if (folders_.contains(key)) return Fail(error, std::strerror(EISDIR));
  if (!folders_.contains(Parent(key))) return Fail(error, std::strerror(ENOENT));
  files_.insert_or_assign(key, std::string(bytes));
  return true;
}

bool MemoryEnv::Exists(const std::string& path) const {
  std::lock_guard lock(mutex_);
  const std::string key = Key(path);
  return files_.contains(key) || folders_.contains(key);
}

bool MemoryEnv::IsDirectory(const std::string& path) const {
  std::lock_guard lock(mutex_);
  return folders_.contains(Key(path));
}

bool MemoryEnv::IsRegularFile(const std::string& path) const {
  std::lock_guard lock(mutex_);
  return files_.contains(Key(path));
}

std::vector<std::string> MemoryEnv::ListFolder(const std::string& path) const {
  std::lock_guard lock(mutex_);
  const std::string folder = Key(path);
  std::set<std::string> names;
  const auto collect = [&](const std::string& key) {
    if (key != folder && Parent(key) == folder) names.insert(key.substr(key.rfind('/') + 1));
  };
  for (const auto& [key, bytes] : files_) collect(key);
  for (const std::string& key : folders_) collect(key);
  return {names.begin(), names.end()};
}

bool MemoryEnv::CreateDirectories(const std::string& path, std::string* error) {
  std::lock_guard lock(mutex_);
  std::vector<std::string> missing;
  for (std::string key = Key(path); !folders_.contains(key); key = Parent(key)) {
    if (files_.contains(key)) return Fail(error, std::strerror(ENOTDIR));
    missing.push_back(key);
  }
  folders_.insert(missing.begin(), missing.end());
  return true;
}

bool MemoryEnv::RemoveAll(const std::string& path, std::string* /*error*/) {
  std::lock_guard lock(mutex_);
  const std::string key = Key(path);
  files_.erase(key);
  std::erase_if(files_, [&](const auto& entry) { return IsBelow(entry.first, key); });
  if (key != "/" && key != ".") {
    folders_.erase(key);
    std::erase_if(folders_, [&](const std::string& folder) { return IsBelow(folder, key); });
  }
  return true;
}

namespace {

// A name in its environment's set of locked files while it lives.
class MemoryLock final : public FileLock {
 public:
  MemoryLock(std::mutex& mutex, std::set<std::string>& locked, std::string key)
      : mutex_(mutex), locked_(locked), key_(std::move(key)) {}
  ~MemoryLock() override {
    std::lock_guard lock(mutex_);
    locked_.erase(key_);
  }

 private:
  std::mutex& mutex_;
  std::set<std::string>& locked_;
  std::string key_;
};

}  // namespace

std::unique_ptr<FileLock> MemoryEnv::LockFile(const std::string& path, std::string* error) {
  if (!Exists(path) && !WriteFile(path, "", error)) return nullptr;
  std::lock_guard lock(mutex_);
  std::string key = Key(path);
  if (!locked_.insert(key).second) {
    Fail(error, "held by another holder");
    return nullptr;
  }
  return std::make_unique<MemoryLock>(mutex_, locked_, std::move(key));
}

std::optional<std::string> MemoryEnv::GetEnv(const char* name) const {
  std::lock_guard lock(mutex_);
  const auto found = vars_.find(name);
  if (found == vars_.end()) return std::nullopt;
  return found->second;
}

void MemoryEnv::SetVar(const std::string& name, std::optional<std::string> value) {
  std::lock_guard lock(mutex_);
  if (value) {
    vars_.insert_or_assign(name, std::move(*value));
  } else {
    vars_.erase(name);
  }
}

}  // namespace engine
