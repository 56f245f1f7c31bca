// The path members of Util and AppConst.

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "host/util/app_const.h"
#include "host/util/paths.h"
#include "host/util/util.h"

namespace host {

const std::string& Util::DataPath() { return CurrentPaths().data_dir; }

const std::string& Util::AppContentPath() { return CurrentPaths().content_dir; }

// The phone form: DataPath is absolute, so this has four slashes.
std::string Util::GetRelativePath() { return "file:///" + DataPath(); }

std::string Util::GetFileText(const std::string& path) {
  if (std::filesystem::is_directory(path)) {
    throw std::runtime_error("GetFileText: " + path + " is a directory");
  }
  std::ifstream file(path, std::ios::binary);
  if (!file) throw std::runtime_error("GetFileText: cannot open " + path);
  std::ostringstream text;
  text << file.rdbuf();
  if (file.bad()) throw std::runtime_error("GetFileText: cannot read " + path);
  return text.str();
}

std::string AppConst::FrameworkRoot() { return CurrentPaths().engine_data_path + "/Tessel"; }

}  // namespace host
