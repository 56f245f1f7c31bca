#pragma once
// The application's compiled-in settings, plus the three values that scripts
// set while the app runs.

#include <string>
#include <string_view>

#include "engine/content_format.h"

namespace host {

class AppConst {
 public:
  static constexpr bool DebugMode = false;
  static constexpr bool ExampleMode = true;
  static constexpr bool UpdateMode = false;  // the update step is switched off
  static constexpr bool LuaByteMode = false;
  static constexpr bool LuaBundleMode = true;
  static constexpr int TimerInterval = 1;
  static constexpr int GameFrameRate = 30;
  static constexpr std::string_view AppName = "Tessel";
  static constexpr std::string_view LuaTempDir = "Lua/";
  static constexpr std::string_view AppPrefix = "Tessel_";
  static constexpr std::string_view ExtName = engine::kPackageExtension;
  static constexpr std::string_view AssetDir = engine::kManifestPackageName;
  static constexpr std::string_view Version = engine::kDefaultVersion;
  // Nothing reads it while UpdateMode is off.
  static constexpr std::string_view WebUrl =
      "http://192.168.1.10:8080/Corvellan/Android/StreamingAssets/";

  // Set by the scripts, held by the current runtime; main thread only.
  static std::string& UserId();
  static std::string& SocketAddress();
  static int& SocketPort();

  // The engine's data path followed by "/Tessel".
  static std::string FrameworkRoot();
};

}  // namespace host
