// The path members of Util and AppConst.

#include <stdexcept>

#include "engine/env.h"
#include "host/runtime.h"
#include "host/util/app_const.h"
#include "host/util/paths.h"
#include "host/util/util.h"

namespace host {

const std::string& Util::DataPath() { return CurrentPaths().dataDir; }

const std::string& Util::AppContentPath() { return CurrentPaths().contentDir; }

// The phone form: DataPath is absolute, so this has four slashes.
std::string Util::GetRelativePath() { return "file:///" + DataPath(); }

std::string Util::GetFileText(const std::string& path) {
  const engine::Env& files = Runtime::Current().files();
  if (files.IsDirectory(path)) {
    throw std::runtime_error("GetFileText: " + path + " is a directory");
  }
  engine::ReadError error;
  std::optional<std::string> text = files.ReadFile(path, &error);
  if (!text) {
    throw std::runtime_error(std::string("GetFileText: ") +
                             (error.opened ? "cannot read " : "cannot open ") + path);
  }
  return *std::move(text);
}

std::string AppConst::FrameworkRoot() { return CurrentPaths().engineDataPath + "/Tessel"; }

std::string& AppConst::UserId() { return Runtime::Current().scriptSettings().userId; }
std::string& AppConst::SocketAddress() { return Runtime::Current().scriptSettings().socketAddress; }
int& AppConst::SocketPort() { return Runtime::Current().scriptSettings().socketPort; }

}  // namespace host
