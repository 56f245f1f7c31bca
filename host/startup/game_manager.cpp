#include "host/startup/game_manager.h"

#include <algorithm>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "engine/content_format.h"
#include "engine/env.h"
#include "engine/world.h"
#include "host/bus/facade.h"
#include "host/bus/manager_name.h"
#include "host/channel/network_manager.h"
#include "host/lua/lua_manager.h"
#include "host/resources/resource_manager.h"
#include "host/runtime.h"
#include "host/startup/first_scene.h"
#include "host/util/app_const.h"
#include "host/util/data_directory.h"
#include "host/util/paths.h"
#include "host/util/runner.h"
#include "host/util/util.h"
#include "host/worker/thread_manager.h"

namespace host {
namespace {

namespace fs = std::filesystem;
using engine::WithoutByteOrderMark;

const std::string kFileList(engine::kFileListName);
const std::string kVersionFile(engine::kVersionFileName);
const std::string kScriptFolder(engine::kScriptFolder);

constexpr const char* kStartScripts[] = {"Logic/VeGame", "Logic/BlueTooth", "Logic/VelmoraAccount",
                                         "Logic/Network"};

engine::Env& Files() { return Runtime::Current().files(); }

bool Exists(const std::string& path) { return Files().Exists(path); }

// Deletes `path` (inside the data directory) when it exists; throws when
// it cannot.
void RemoveIfPresent(const std::string& path) {
  if (Exists(path) && !DeleteInDataDirectory(path)) {
    throw std::runtime_error("cannot delete " + path);
  }
}

// Empties the data directory (all but the host's mark), or throws when it
// is not the host's or cannot be emptied.
void RecreateDataDirectory() {
  if (!EmptyDataDirectory(Util::DataPath())) {
    throw std::runtime_error("cannot empty the data directory " + Util::DataPath());
  }
}

// A log line carries at most this much of a file's text.
constexpr std::size_t kLoggedTextLimit = 64;

std::string Shortened(std::string_view text) {
  if (text.size() <= kLoggedTextLimit) return std::string(text);
  return std::string(text.substr(0, kLoggedTextLimit)) + "... (" + std::to_string(text.size()) +
         " bytes)";
}

void CopyInto(const std::string& from, const std::string& to) {
  std::string error;
  if (!Files().CopyFile(from, to, &error)) {
    throw std::runtime_error("cannot copy " + from + " to " + to + ": " + error);
  }
}

}  // namespace

void GameManager::Init() {
  sceneObject().DontDestroyOnLoad();
  if (engine::SceneObject* canvas = world().FindWithTag(FirstScene::CanvasTag))
    canvas->DontDestroyOnLoad();
  try {
    CheckLocalVersion();
  } catch (const std::exception& error) {
    StartupFailed(error.what());  // a data directory that cannot be emptied
    return;
  }
  CheckExtractResource();
  world().screen().SetSleepTimeout(engine::Screen::kNeverSleep);
  world().screen().SetTargetFrameRate(AppConst::GameFrameRate);
}

void GameManager::CheckLocalVersion() {
  const std::string path = Util::DataPath() + kVersionFile;
  if (!Files().IsRegularFile(path)) return;
  const std::string text = Util::GetFileText(path);
  Util::Log("localVersion:" + Shortened(WithoutByteOrderMark(text)));
  Util::Log("AppConst.Version:" + std::string(AppConst::Version));
  if (!IsCurrentVersion(text)) RecreateDataDirectory();
}

// The whole file, exactly: a trailing line break is another version.
bool GameManager::IsCurrentVersion(std::string_view text) {
  return WithoutByteOrderMark(text) == AppConst::Version;
}

bool GameManager::IsDataReady() {
  const std::string& data = Util::DataPath();
  const engine::Env& files = Files();
  return files.IsDirectory(data) && files.IsDirectory(data + kScriptFolder) &&
         files.IsRegularFile(data + kFileList) && files.IsRegularFile(data + kVersionFile);
}

void GameManager::CheckExtractResource() {
  if (IsDataReady()) {
    const std::string version = Util::GetFileText(Util::DataPath() + kVersionFile);
    Util::Log("The data directory " + Util::DataPath() + " is ready, version " +
              Shortened(WithoutByteOrderMark(version)) +
              "; it is unpacked again only for another version");
    StartRoutine(OnUpdateResource());
  } else {
    StartRoutine(OnExtractResource());
  }
}

void GameManager::StartupFailed(std::string_view reason) {
  Util::LogError("start-up failed: " + std::string(reason));
  // A stop already on its way (a signal, a script's quit) keeps its status.
  if (!world().IsStopRequested()) Runner::Quit(1);
}

engine::Routine GameManager::OnExtractResource() {
  const std::string dataPath = Util::DataPath();
  const std::string resPath = Util::AppContentPath();
  std::string failure;
  try {
    if (!Files().IsDirectory(resPath))
      throw std::runtime_error("there is no content folder " + resPath + " (--content)");
    RecreateDataDirectory();
    Util::Log("正在解包文件:>" + kFileList);
    CopyInto(resPath + kFileList, dataPath + kFileList);
    co_yield engine::Wait::EndOfFrame();

    // The names come from the copy in the data directory. "version.txt" is
    // left for the end, whatever its place in the list.
    engine::FileList list = engine::ParseFileList(Util::GetFileText(dataPath + kFileList));
    for (const std::string& refusal : list.refusals) Util::LogError(refusal);
    std::erase_if(list.names, [](const std::string& name) {
      return fs::path(name).lexically_normal() == fs::path(kVersionFile);
    });
    for (const std::string& name : list.names) {
      Files().CreateDirectories(fs::path(dataPath + name).parent_path().string());
    }
    facade().SendMessageCommand(NotiConst::EXTRACT_ALL_COUNT,
                                static_cast<std::int32_t>(list.names.size()));

    for (const std::string& name : list.names) {
      Util::Log("正在解包：" + name);
      // Checked before anything at its place is deleted: a listed folder
      // must not take the data directory's folder of that name with it.
      if (!Files().IsRegularFile(resPath + name))
        throw std::runtime_error(kFileList + " lists " + name +
                                 ", which is not a file of the content folder " + resPath);
      const std::string outfile = dataPath + name;
      RemoveIfPresent(outfile);
      facade().SendMessageCommand(NotiConst::EXTRACT_FILE_NAME, name);
      CopyInto(resPath + name, outfile);
      facade().SendMessageCommand(NotiConst::EXTRACT_FINISH_ONE, 0);
      co_yield engine::Wait::EndOfFrame();
    }

    // Last, as the mark of a complete unpacking: without it the next start
    // unpacks again.
    RemoveIfPresent(dataPath + kVersionFile);
    CopyInto(resPath + kVersionFile, dataPath + kVersionFile);
    co_yield engine::Wait::EndOfFrame();
  } catch (const std::exception& error) {
    failure = error.what();
  }
  if (!failure.empty()) {
    StartupFailed(failure);
    co_return;
  }

  co_yield engine::Wait::Seconds(0.1);
  StartRoutine(OnUpdateResource());
}

engine::Routine GameManager::OnUpdateResource() {
  // With the update step switched off there is nothing to fetch.
  OnResourceInited();
  co_return;
}

void GameManager::OnResourceInited() {
  if (ResourceManager* resources = ResManager()) resources->SyncInitialize();
  Util::Log("Initialize OK!!!");
  try {
    OnInitialize();
  } catch (const std::exception& error) {
    StartupFailed(error.what());
  }
}

void GameManager::OnInitialize() {
  LuaManager* lua = Facade::GetManager<LuaManager>(ManagerName::Lua);
  if (lua == nullptr) throw std::runtime_error("OnInitialize: there is no LuaManager");
  lua->InitStart();
  scriptsStarted_ = true;
  for (const char* script : kStartScripts) lua->DoFile(script);
  if (NetworkManager* network = NetManager()) network->OnInit();
  Util::CallMethod("Game", "OnInitOK");
}

// Before the scripts start there is no "Game" or "Network" to tell.
void GameManager::OnApplicationQuit() {
  Util::Log("OnApplicationQuit");
  if (scriptsStarted_) Util::CallMethod("Game", "OnApplicationQuit");
}

void GameManager::OnApplicationFocus(bool focused) {
  Util::Log(std::string("OnApplicationFocus:") + (focused ? "True" : "False"));
  if (scriptsStarted_) Util::CallMethod("Game", "OnApplicationFocus", focused);
}

void GameManager::OnApplicationPause(bool paused) {
  Util::Log(std::string("OnApplicationPause:") + (paused ? "True" : "False"));
  if (scriptsStarted_) Util::CallMethod("Game", "OnApplicationPause", paused);
}

void GameManager::OnDestroy() {
  // Each neighbour only while it is still alive.
  try {
    NetworkManager* network = NetManager();
    if (network != nullptr && scriptsStarted_) network->Unload();
  } catch (const std::exception& error) {
    Util::LogError(std::string("Unload: ") + error.what());
  }
  if (LuaManager* lua = Facade::GetManager<LuaManager>(ManagerName::Lua)) lua->Close();
  Util::Log("~GameManager was destroyed");
}

// ---- the switched-off update step ----

void GameManager::BeginDownload(const std::string& url, const std::string& file) {
  host::ThreadManager* threads = ThreadManager();
  if (threads == nullptr) return;
  threads->AddEvent(ThreadEvent{NotiConst::THREAD_DOWNLOAD, {url, file}},
                    [self = engine::Handle<GameManager>(this)](const NotiData& data) {
                      if (self) self->OnThreadCompleted(data);
                    });
}

void GameManager::OnThreadCompleted(const NotiData& data) {
  // The download job reports under other names; the extract job reports
  // nothing.
  if (data.evName == NotiConst::THREAD_DOWNLOAD) downloadFiles.push_back(data.evParam.ToString());
}

bool GameManager::IsDownOK(const std::string& file) const {
  return std::find(downloadFiles.begin(), downloadFiles.end(), file) != downloadFiles.end();
}

void GameManager::OnUpdateFailed(const std::string& file) {
  Util::LogError("更新失败!>" + file);
  facade().SendMessageCommand(NotiConst::UPDATE_FAILED, 0);
}

void GameManager::GetSolution(engine::Value facelets) {
  host::ThreadManager* threads = ThreadManager();
  if (threads == nullptr) {
    Util::LogError("GetSolution: there is no ThreadManager");
    return;
  }
  ThreadEvent job{NotiConst::GET_SOLUTION, {std::move(facelets)}};
  threads->AddEvent(std::move(job),
                    [self = engine::Handle<GameManager>(this)](const NotiData& data) {
                      if (self) self->OnGetSolution(data);
                    });
}

void GameManager::OnGetSolution(const NotiData& data) {
  std::string moves;
  if (const auto* list = data.evParam.Get<engine::Value::List>()) {
    for (const engine::Value& move : *list) moves += move.ToString();
  }
  Util::CallMethod("Game", "OnSolution", moves);
}

}  // namespace host
