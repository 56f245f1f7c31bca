// The start-up sequence end to end on the first scene: a ready start, a
// first-run unpacking, the version check, the file list, the start panel
// and the life-cycle events.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <thread>

#include "engine/content_format.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/world.h"
#include "host/bus/facade.h"
#include "host/bus/manager_name.h"
#include "host/lua/lua_manager.h"
#include "host/startup/app_facade.h"
#include "host/startup/app_view.h"
#include "host/startup/first_scene.h"
#include "host/startup/game_manager.h"
#include "host/util/app_const.h"
#include "host/util/data_directory.h"
#include "host/util/paths.h"
#include "host/util/runner.h"
#include "host/util/util.h"
#include "host/worker/thread_manager.h"
#include "scripting/bindings/bindings.h"
#include "testing/frame_driver.h"
#include "testing/host_runtime.h"
#include "testing/log_capture.h"
#include "testing/temp_dir.h"
#include "tools/pack.h"

namespace host {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::IsSupersetOf;

using Scripts = std::map<std::string, std::string>;

void Write(const fs::path& path, std::string_view text) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

std::string Read(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), {});
}

// Start scripts that append what runs to `trace`.
Scripts TraceScripts() {
  return {
      {"Main.lua", R"(
trace = { "main-chunk" }
function Main()
  trace[#trace + 1] = "Main"
  hadGameManager = Tessel.LuaHelper.GetGameManager() ~= nil
  Tessel.Looper.Add("Frame", function() trace[#trace + 1] = "frame" end)
end
function Trace() return table.concat(trace, ",") end
)"},
      {"Logic/VeGame.lua", R"(
trace[#trace + 1] = "VeGame"
Game = {}
function Game.OnInitOK(...) trace[#trace + 1] = "Game.OnInitOK" initArgs = select("#", ...) end
function Game.OnApplicationQuit(...) quitArgs = select("#", ...) end
function Game.OnApplicationFocus(...) focusArgs = { n = select("#", ...), ... } end
function Game.OnApplicationPause(...) pauseArgs = { n = select("#", ...), ... } end
)"},
      {"Logic/BlueTooth.lua", R"(trace[#trace + 1] = "BlueTooth")"},
      {"Logic/VelmoraAccount.lua", R"(trace[#trace + 1] = "VelmoraAccount")"},
      {"Logic/Network.lua", R"(
trace[#trace + 1] = "Network"
Network = {}
function Network.Start() trace[#trace + 1] = "Network.Start" end
function Network.Unload() Tessel.Util.Log("Network.Unload") end
)"},
  };
}

constexpr const char* kFullTrace =
    "main-chunk,Main,VeGame,BlueTooth,VelmoraAccount,Network,Network.Start,Game.OnInitOK";

// Records the bus messages it is told about, in order, as "NAME(body)".
class Recorder : public engine::Component, public IView {
 public:
  std::vector<std::string> seen;
  void OnMessage(IMessage& message) override {
    seen.push_back(message.Name() + "(" + message.Body().ToString() + ")");
  }
};

// One app on a fresh world and runtime: the first scene, a content folder
// and a data directory in a temp folder, as a new process would have them.
// These tests use the disk: they follow files from the packer's output
// through the unpacking copy into the data directory, and carry a data
// directory over from one run to the next, as the program does.
struct App {
  App() : App(Layout{}) {}
  struct Layout {
    std::string content = "content/";
    std::string data = "data/";
  };
  explicit App(const Layout& layout)
      : content(root.Slashed() + layout.content), data(root.Slashed() + layout.data) {
    BuildFirstScene(world);
  }
  ~App() { world.DestroyAll(); }

  void Pack(const std::string& into, const Scripts& scripts = TraceScripts()) {
    testkit::TempDir source;
    for (const auto& [path, text] : scripts) Write(source.path() / "lua" / path, text);
    tools::Pack({.source = source.path(), .output = into});
  }
  // A data directory an earlier run of this host unpacked, with its mark.
  void PackReady(const Scripts& scripts = TraceScripts()) {
    Pack(data, scripts);
    Write(data + std::string(kDataMarkName), "");
  }
  void PackContent(const Scripts& scripts = TraceScripts()) { Pack(content, scripts); }

  Recorder& RecordProgress() {
    Recorder* recorder = world.CreateObject("Recorder").AddComponent<Recorder>();
    Controller::Instance().RegisterViewCommand(
        *recorder, {NotiConst::EXTRACT_ALL_COUNT, NotiConst::EXTRACT_FILE_NAME,
                    NotiConst::EXTRACT_FINISH_ONE});
    return *recorder;
  }

  // The start callback of Main runs in the first frame.
  void Start() {
    AddStartComponent(world);
    frames.Step();
  }
  LuaManager* Lua() { return Facade::GetManager<LuaManager>(ManagerName::Lua); }
  engine::Value Eval(const std::string& expression) {
    LuaManager* lua = Lua();
    if (lua == nullptr || !lua->lua) return {};
    lua->lua->DoString("function __eval() return " + expression + " end");
    return lua->CallFunction("__eval", {})->at(0);
  }
  std::string Trace() { return Eval("Trace and Trace() or ''").ToString(); }
  bool Initialized() { return Trace().find("Game.OnInitOK") != std::string::npos; }
  bool RunUntilInitialized(int maxFrames = 100) {
    return frames.RunUntil([&] { return Initialized(); }, maxFrames);
  }
  bool Logged(std::string_view text) const {
    for (const auto& line : capture.lines()) {
      if (line.text == text) return true;
    }
    return false;
  }
  // Positions of `texts` in the log, in order, or fewer when one is missing.
  bool LoggedInOrder(std::initializer_list<std::string_view> texts) const {
    const auto lines = capture.lines();
    auto at = lines.begin();
    for (std::string_view text : texts) {
      at = std::find_if(at, lines.end(), [&](const auto& line) { return line.text == text; });
      if (at == lines.end()) return false;
      ++at;
    }
    return true;
  }

  testkit::TempDir root;
  std::string content;
  std::string data;
  testkit::HostRuntime host_{
      {.paths = PathSettings{data, content, root.Slashed()}, .binders = {scripting::BindHost}}};
  engine::World& world = host_.world;
  testkit::LogCapture capture{world.log()};
  testkit::FrameDriver frames{world};
};

// ---- a ready start -------------------------------------------------------

TEST(StartUpTest, ReadyStartRunsEverythingInsideMainsStartCallback) {
  App app;
  app.PackReady();
  app.Start();
  EXPECT_EQ(app.Trace(), kFullTrace) << "no per-frame call yet";
  EXPECT_EQ(app.Eval("hadGameManager"), true);
  EXPECT_EQ(app.Eval("initArgs"), 0.0);
  EXPECT_TRUE(
      app.LoggedInOrder({"localVersion:1.0.7", "AppConst.Version:1.0.7", "Initialize OK!!!"}));
  EXPECT_FALSE(app.Logged("正在解包文件:>files.txt"));
  EXPECT_EQ(app.world.screen().targetFrameRate(), 30);
  EXPECT_EQ(app.world.screen().sleepTimeout(), engine::Screen::kNeverSleep);
  app.frames.Step();
  EXPECT_EQ(app.Trace(), std::string(kFullTrace) + ",frame");
}

TEST(StartUpTest, OnAReadyStartTheScriptsRunBeforeTheFrameRateAndTheManagersStart) {
  App app;
  Scripts scripts = TraceScripts();
  scripts["Logic/VeGame.lua"] += R"(function Game.OnInitOK() Tessel.Util.Log("Game.OnInitOK") end)";
  app.PackReady(scripts);
  // What the world looks like while "OnInitOK" runs.
  struct Seen {
    int frameRate = 0;
    int sleepTimeout = 0;
    std::vector<std::string> started;
  };
  std::optional<Seen> seen;
  const engine::LogSink capture = app.world.log().SetSink({});
  app.world.log().SetSink([&](engine::LogLevel level, std::string_view text) {
    capture(level, text);
    if (text != "Game.OnInitOK") return;
    seen.emplace(Seen{app.world.screen().targetFrameRate(), app.world.screen().sleepTimeout(), {}});
    for (Manager* manager : app.world.Find("GameManager")->GetComponents<Manager>()) {
      if (manager->IsStarted()) seen->started.push_back(manager->TypeName());
    }
  });
  app.Start();
  app.world.log().SetSink(capture);
  ASSERT_TRUE(seen);
  EXPECT_NE(seen->frameRate, AppConst::GameFrameRate);
  EXPECT_NE(seen->sleepTimeout, engine::Screen::kNeverSleep);
  EXPECT_THAT(seen->started, IsEmpty()) << "the sound, timer and thread managers start later";
  app.frames.Step();
  for (const char* name : {ManagerName::Sound, ManagerName::Timer, ManagerName::Thread}) {
    EXPECT_TRUE(Facade::GetManager<Manager>(name)->IsStarted()) << name;
  }
}

TEST(StartUpTest, ASolveAskedForInOnInitOKIsAnsweredOnALaterFrame) {
  // On a ready start "OnInitOK" runs before the worker starts; the job waits.
  App app;
  app.host_.runtime().solve() = [](std::string_view, std::stop_token) {
    return std::vector<char>{'R', 'u'};
  };
  Scripts scripts = TraceScripts();
  scripts["Logic/VeGame.lua"] += R"(
function Game.OnInitOK() Tessel.LuaHelper.GetGameManager():GetSolution(string.rep("U", 54)) end
function Game.OnSolution(moves) solution = moves end
)";
  app.PackReady(scripts);
  app.Start();
  EXPECT_EQ(app.Eval("solution"), engine::Value());
  bool answered = false;
  for (int frame = 0; frame < 2000 && !answered; ++frame) {
    app.frames.Step();
    answered = app.Eval("solution") == engine::Value("Ru");
    if (!answered) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_TRUE(answered);
}

TEST(StartUpTest, TheCommandAddsThePanelAndTheManagersInOrderOnce) {
  App app;
  app.PackReady();
  app.Start();
  engine::SceneObject* managers = app.world.Find("GameManager");
  ASSERT_NE(managers, nullptr);
  std::vector<std::string> order;
  for (auto* component : managers->GetComponents<Manager>()) order.push_back(component->TypeName());
  EXPECT_THAT(order, ElementsAre("LuaManager", "PanelManager", "SoundManager", "TimerManager",
                                 "NetworkManager", "ResourceManager", "ThreadManager",
                                 "ObjectPoolManager", "GameManager"));
  EXPECT_NE(Facade::GetManager<Manager>(ManagerName::Timer), nullptr);
  EXPECT_EQ(Facade::GetManager<Manager>("TimerManager"), nullptr);
  EXPECT_NE(app.world.Find("GlobalGenerator")->GetComponent<AppView>(), nullptr);
  EXPECT_TRUE(AppFacade::Instance().HasCommand(NotiConst::DISPATCH_MESSAGE));
  EXPECT_FALSE(AppFacade::Instance().HasCommand(NotiConst::START_UP));
  EXPECT_TRUE(managers->keepsOnLoad());
  EXPECT_TRUE(app.world.FindWithTag("UICanvas")->keepsOnLoad());

  AppFacade::Instance().SendMessageCommand(NotiConst::START_UP);
  EXPECT_EQ(managers->GetComponents<Manager>().size(), order.size());
}

TEST(StartUpTest, WithoutTheGeneratorThereIsNoPanelAndStartUpCompletes) {
  App app;
  app.world.DestroyImmediate(*app.world.Find("GlobalGenerator"));
  app.PackContent();
  app.Start();
  EXPECT_TRUE(app.RunUntilInitialized());
  for (engine::SceneObject* root : app.world.RootObjects()) {
    EXPECT_EQ(root->GetComponent<AppView>(), nullptr) << root->name();
  }
}

// ---- first run -----------------------------------------------------------

// Sees the data directory at each frame's start: copies are made at the end
// of a frame, so what appears between two looks was made in one frame.
class Probe : public engine::Component {
 public:
  std::vector<std::string> watched;  // files to count
  std::string versionFile;
  std::function<bool()> initialized;
  int mostCopiedInOneFrame = 0;
  double versionSeen = -1;
  double initSeen = -1;

 protected:
  void Update() override {
    int present = 0;
    for (const std::string& file : watched) present += fs::exists(file);
    mostCopiedInOneFrame = std::max(mostCopiedInOneFrame, present - last_);
    last_ = present;
    if (versionSeen < 0 && fs::exists(versionFile)) versionSeen = world().time();
    if (initSeen < 0 && initialized()) initSeen = world().time();
  }

 private:
  int last_ = 0;
};

TEST(UnpackingTest, CopiesEachListedFileOnItsOwnFrameThenStarts) {
  App app;
  app.PackContent();
  // A fourth line, under two new folders; the packed lines carry extra fields.
  Write(app.content + "a/b/c.txt", "nested");
  std::ofstream(app.content + "files.txt", std::ios::app) << "a/b/c.txt\n";
  Write(app.data + "stale.txt", "from an earlier version");  // no version.txt: not ready
  Write(app.data + std::string(kDataMarkName), "");          // but the host's
  const engine::FileList list = engine::ParseFileList(Read(app.content + "files.txt"));
  ASSERT_EQ(list.names.size(), 4u);
  EXPECT_EQ(list.names[0], "lua/lua.quarn");
  EXPECT_THAT(Read(app.content + "files.txt"), HasSubstr("lua/lua.quarn|"));

  Recorder& recorder = app.RecordProgress();
  Probe* probe = app.world.CreateObject("Probe").AddComponent<Probe>();
  for (const std::string& name : list.names) probe->watched.push_back(app.data + name);
  probe->versionFile = app.data + "version.txt";
  probe->initialized = [&] { return app.Initialized(); };

  app.Start();
  ASSERT_TRUE(app.RunUntilInitialized());
  app.frames.Step();

  std::vector<std::string> expected = {"EXTRACT_ALL_COUNT(4)"};
  for (const std::string& name : list.names) {
    expected.push_back("EXTRACT_FILE_NAME(" + name + ")");
    expected.push_back("EXTRACT_FINISH_ONE(0)");
  }
  EXPECT_THAT(recorder.seen, ElementsAreArray(expected));
  for (const std::string& name : list.names) {
    EXPECT_EQ(Read(app.data + name), Read(app.content + name)) << name;
  }
  EXPECT_EQ(Read(app.data + "version.txt"), "1.0.7");
  EXPECT_FALSE(fs::exists(app.data + "stale.txt"));
  EXPECT_EQ(probe->mostCopiedInOneFrame, 1);
  EXPECT_GE(probe->initSeen - probe->versionSeen, 0.1 - 1e-9);
  EXPECT_THAT(app.Trace(), ::testing::StartsWith(std::string(kFullTrace) + ",frame"));
  EXPECT_EQ(app.Eval("hadGameManager"), true);
  EXPECT_TRUE(app.LoggedInOrder({"正在解包文件:>files.txt", "正在解包：lua/lua.quarn",
                                 "正在解包：a/b/c.txt", "Initialize OK!!!"}));
  EXPECT_EQ(fs::status(app.data).permissions() & fs::perms::all, fs::perms::owner_all);
}

TEST(UnpackingTest, TheVersionDecidesWhetherToUnpack) {
  struct Row {
    const char* name;
    std::function<void(App&)> arrange;  // on a ready data directory
    bool versionChecked;                // "localVersion:" is logged
    bool keptByVersionCheck;            // the version check alone leaves the marker
    bool unpacks;
  };
  const std::vector<Row> rows = {
      {"the version", [](App&) {}, true, true, false},
      {"a byte-order mark before it",
       [](App& app) {
         Write(app.data + "version.txt",
               "\xEF\xBB\xBF"
               "1.0.7");
       },
       true, true, false},
      {"a line break after it", [](App& app) { Write(app.data + "version.txt", "1.0.7\n"); }, true,
       false, true},
      {"another version", [](App& app) { Write(app.data + "version.txt", "1.0.6"); }, true, false,
       true},
      {"no lua folder", [](App& app) { fs::remove_all(app.data + "lua"); }, true, true, true},
      {"no files.txt", [](App& app) { fs::remove(app.data + "files.txt"); }, true, true, true},
      {"no version.txt", [](App& app) { fs::remove(app.data + "version.txt"); }, false, true, true},
      {"no data directory", [](App& app) { fs::remove_all(app.data); }, false, false, true},
  };
  const auto versionLogged = [](const App& app) {
    const auto lines = app.capture.lines();
    return std::any_of(lines.begin(), lines.end(),
                       [](const auto& line) { return line.text.starts_with("localVersion:"); });
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    App app;
    app.PackContent();
    app.PackReady();
    Write(app.data + "marker", "kept");
    row.arrange(app);
    app.Start();
    ASSERT_TRUE(app.RunUntilInitialized());
    EXPECT_EQ(versionLogged(app), row.versionChecked);
    EXPECT_EQ(app.Logged("正在解包文件:>files.txt"), row.unpacks);
    EXPECT_EQ(fs::exists(app.data + "marker"), !row.unpacks);
    if (row.unpacks) {
      EXPECT_EQ(Read(app.data + "version.txt"), "1.0.7");
    }

    // The version check on its own: only a version file that differs
    // empties the directory; a missing piece is left to the unpacking (and
    // without a directory there is no marker to keep).
    Write(app.data + "marker", "kept");
    row.arrange(app);
    Facade::GetManager<GameManager>(ManagerName::Game)->CheckLocalVersion();
    EXPECT_EQ(fs::exists(app.data + "marker"), row.keptByVersionCheck);
  }
  EXPECT_TRUE(GameManager::IsCurrentVersion("1.0.7"));
  EXPECT_TRUE(
      GameManager::IsCurrentVersion("\xEF\xBB\xBF"
                                    "1.0.7"));
  for (const char* other : {"1.0.7\n", "1.0.7\r\n", " 1.0.7", "1.0.6", "", "1.0.70"}) {
    EXPECT_FALSE(GameManager::IsCurrentVersion(other)) << other;
  }
}

TEST(UnpackingTest, UnsafeNamesAreLeftOutAndAnEmptyListGoesOn) {
  App app({.content = "c/content/", .data = "d/data/"});
  app.PackContent();
  // Sources beside the content folder, where "../evil" would point.
  Write(app.root.path() / "c/evil", "evil");
  Write(app.content + "a\\b", "backslash");
  Write(app.content + "files.txt", "../evil\n/etc/x\na\\b\n");
  Recorder& recorder = app.RecordProgress();
  app.Start();
  app.frames.Step(30);
  EXPECT_THAT(recorder.seen, ElementsAre("EXTRACT_ALL_COUNT(0)"));
  EXPECT_EQ(app.capture.Errors().size(), 3u + 1u) << "three refusals, then no scripts to start";
  EXPECT_FALSE(fs::exists(app.root.path() / "d/evil"));
  EXPECT_FALSE(fs::exists(app.data + "a\\b"));
  // The list is done: the version mark is written and start-up goes on.
  EXPECT_EQ(Read(app.data + "version.txt"), "1.0.7");
  EXPECT_TRUE(app.Logged("Initialize OK!!!"));
}

TEST(UnpackingTest, AMissingSourceStopsBeforeTheVersionMarkAndTheNextStartUnpacksAgain) {
  testkit::TempDir shared;
  for (int start = 0; start < 2; ++start) {
    SCOPED_TRACE(start == 0 ? "first start" : "second start");
    App app;
    app.PackContent();
    std::ofstream(app.content + "files.txt", std::ios::app) << "missing.bin\n";
    if (start == 1) fs::copy(shared.path() / "data", app.data, fs::copy_options::recursive);
    app.Start();
    app.frames.Step(30);
    EXPECT_TRUE(app.Logged("正在解包文件:>files.txt"));
    EXPECT_FALSE(fs::exists(app.data + "version.txt"));
    EXPECT_FALSE(app.Initialized());
    EXPECT_FALSE(app.capture.Errors().empty());
    if (start == 0) fs::copy(app.data, shared.path() / "data", fs::copy_options::recursive);
  }
}

// ---- the start panel -------------------------------------------------------

struct Panel {
  Panel() {
    BuildFirstScene(app.world);
    view = app.world.Find("GlobalGenerator")->AddComponent<AppView>();
  }
  engine::SceneObject* Widget(const char* name) {
    return Util::Child(app.world.FindWithTag("UILayerRoot"), std::string("StartPanel/") + name);
  }
  std::string Text(const char* name) {
    return Widget(name)->GetComponent<engine::ui::Text>()->text();
  }
  engine::ui::Slider& Slider() { return *Widget("Slider")->GetComponent<engine::ui::Slider>(); }
  void Send(const char* name, engine::Value body) {
    AppFacade::Instance().SendMessageCommand(name, std::move(body));
  }

  App app;
  AppView* view = nullptr;
};

TEST(StartPanelTest, ShowsOneMessagePerFrame) {
  Panel panel;
  EXPECT_FALSE(panel.Widget("Slider")->activeSelf());
  panel.Send(NotiConst::EXTRACT_ALL_COUNT, 3);
  for (const char* name : {"lua/a.quarn", "lua/b.quarn", "StreamingAssets"}) {
    panel.Send(NotiConst::EXTRACT_FILE_NAME, name);
    panel.Send(NotiConst::EXTRACT_FINISH_ONE, 0);
  }
  panel.app.frames.Step();
  EXPECT_EQ(panel.Text("CountText"), "0/3");
  EXPECT_TRUE(panel.Widget("Slider")->activeSelf());
  panel.app.frames.Step(5);
  EXPECT_EQ(panel.Text("CountText"), "2/3");
  panel.app.frames.Step();
  EXPECT_EQ(panel.Text("CountText"), "3/3");
  EXPECT_EQ(panel.Slider().value(), 1.0f);
  EXPECT_EQ(panel.Text("FileNameText"), "正在解压文件:StreamingAssets");
  EXPECT_EQ(panel.view->message, NotiConst::EXTRACT_FINISH_ONE);
}

TEST(StartPanelTest, EdgeMessages) {
  {
    Panel panel;
    panel.Slider().SetValue(0.5f);
    panel.Send(NotiConst::EXTRACT_ALL_COUNT, 0);
    panel.app.frames.Step();
    EXPECT_EQ(panel.Text("CountText"), "0/0");
    EXPECT_EQ(panel.Slider().value(), 0.0f);
    // One done of no total: no division by zero either.
    panel.Send(NotiConst::EXTRACT_FINISH_ONE, 0);
    panel.app.frames.Step();
    EXPECT_EQ(panel.Text("CountText"), "1/0");
    EXPECT_EQ(panel.Slider().value(), 0.0f);
  }
  {
    // An unknown name and a bad count each use up one frame's turn.
    Panel panel;
    Message other("SOMETHING_ELSE");
    panel.view->OnMessage(other);
    panel.Send(NotiConst::EXTRACT_ALL_COUNT, "three");
    panel.Send(NotiConst::UPDATE_SPEED, "12.50 kb/s");
    panel.app.frames.Step(2);
    EXPECT_EQ(panel.Text("CountText"), "");
    EXPECT_EQ(panel.Text("SpeedText"), "");
    EXPECT_EQ(panel.app.capture.Errors().size(), 1u);
    panel.app.frames.Step();
    EXPECT_EQ(panel.Text("SpeedText"), "速度:12.50 kb/s");
    panel.app.frames.Step(3);
    EXPECT_EQ(panel.app.capture.Errors().size(), 1u) << "a failed message is not met again";
  }
  {
    Panel panel;
    panel.Send(NotiConst::UPDATE_FAILED, 0);
    panel.app.frames.Step();
    EXPECT_EQ(panel.Text("FileNameText"), "更新失败!");
  }
}

TEST(StartPanelTest, CanvasBlendFollowsTheScreen) {
  struct Row {
    int width, height;
    float blend;
  };
  for (const Row& row : {Row{1080, 2340, 0.0f}, Row{1080, 2160, 0.2f}, Row{1080, 1920, 1.0f},
                         Row{1080, 2339, 0.2f}, Row{1080, 2159, 1.0f}}) {
    SCOPED_TRACE(std::to_string(row.width) + "x" + std::to_string(row.height));
    EXPECT_EQ(AppView::BlendFor(row.width, row.height), row.blend);
    App app;
    app.world.screen().SetSize(row.width, row.height);
    BuildFirstScene(app.world);
    app.world.Find("GlobalGenerator")->AddComponent<AppView>();
    auto* scaler = app.world.FindWithTag("UICanvas")->GetComponent<engine::ui::CanvasScaler>();
    EXPECT_EQ(scaler->matchWidthOrHeight(), row.blend);
    EXPECT_TRUE(app.Logged("Screen.height:" + std::to_string(row.height)));
  }
}

// ---- life-cycle --------------------------------------------------------

TEST(LifeCycleTest, EventsReachTheGameModuleWithTheirArguments) {
  App app;
  app.PackReady();
  app.Start();
  app.frames.Step();  // life-cycle events reach started components
  app.world.NotifyFocus(true);
  EXPECT_EQ(app.Eval("focusArgs.n == 1 and focusArgs[1] == true"), true);
  app.world.NotifyPause(false);
  EXPECT_EQ(app.Eval("pauseArgs.n == 1 and pauseArgs[1] == false"), true);
  app.world.NotifyQuit();
  EXPECT_EQ(app.Eval("quitArgs"), 0.0);
  EXPECT_TRUE(app.LoggedInOrder(
      {"OnApplicationFocus:True", "OnApplicationPause:False", "OnApplicationQuit"}));

  LuaManager* lua = app.Lua();
  app.world.DestroyImmediate(*app.world.Find("GameManager"));
  EXPECT_TRUE(app.LoggedInOrder(
      {"Network.Unload", "~GameManager was destroyed", "~NetworkManager was destroy"}));
  EXPECT_EQ(app.Lua(), nullptr);
  (void)lua;
}

TEST(LifeCycleTest, AFailingStartScriptEndsOnlyItsStep) {
  App app;
  Scripts scripts = TraceScripts();
  scripts["Logic/BlueTooth.lua"] = "trace[#trace + 1] = 'BlueTooth' error('no radio')";
  app.PackReady(scripts);
  app.Start();
  app.frames.Step(3);
  EXPECT_EQ(app.Trace(), "main-chunk,Main,VeGame,BlueTooth,frame,frame,frame");
  EXPECT_THAT(app.capture.Errors().front(), HasSubstr("no radio"));
  EXPECT_FALSE(AppFacade::Instance().HasCommand(NotiConst::START_UP));
}

TEST(LifeCycleTest, ScriptsCanAskToQuit) {
  App app;
  Scripts scripts = TraceScripts();
  scripts["Logic/VeGame.lua"] += "function Game.OnInitOK() Tessel.Runner.Quit(3) end";
  app.PackReady(scripts);
  EXPECT_FALSE(Runner::RequestedExit());
  app.Start();
  EXPECT_EQ(Runner::RequestedExit(), 3);
  EXPECT_TRUE(app.world.IsStopRequested());
}

}  // namespace
}  // namespace host

namespace host {
namespace {

// Prepends `lines` to the content's "files.txt".
void PrependToFileList(const App& app, const std::string& lines) {
  Write(app.content + "files.txt", lines + Read(app.content + "files.txt"));
}

TEST(UnpackingTest, AListedFolderFailsBeforeDeletingAndAnEarlyVersionWaitsForTheEnd) {
  App app;
  app.PackContent();
  // "version.txt" listed first, then the content's script folder by name.
  PrependToFileList(app, "version.txt\nlua\n");
  app.Start();
  EXPECT_FALSE(app.RunUntilInitialized(40));
  EXPECT_EQ(Runner::RequestedExit(), 1);
  EXPECT_TRUE(app.world.IsStopRequested());
  EXPECT_FALSE(fs::exists(app.data + "version.txt")) << "a failed unpack never looks complete";
  EXPECT_FALSE(GameManager::IsDataReady());
  EXPECT_TRUE(app.capture.Contains("not a file of the content folder"));
}

TEST(UnpackingTest, NamesOfTheDataFolderItselfAreLeftOutAndTheRestUnpacks) {
  App app;
  app.PackContent();
  PrependToFileList(app, ".\n./\n.//\n./.\n");
  app.Start();
  ASSERT_TRUE(app.RunUntilInitialized());
  EXPECT_EQ(app.capture.Errors().size(), 4u);
  EXPECT_TRUE(GameManager::IsDataReady());
}

TEST(UnpackingTest, AFolderThatIsNotTheHostsIsNeverEmptied) {
  App app;
  app.PackContent();
  Write(app.data + "notes.txt", "the user's");  // no mark, no earlier layout
  app.Start();
  EXPECT_FALSE(app.RunUntilInitialized(20));
  EXPECT_EQ(Read(app.data + "notes.txt"), "the user's");
  EXPECT_EQ(Runner::RequestedExit(), 1);
}

TEST(StartupTest, VersionsAreLoggedShortAndAReadyStartNamesItsVersion) {
  {
    App app;
    app.PackReady();
    app.Start();
    ASSERT_TRUE(app.RunUntilInitialized());
    EXPECT_TRUE(app.capture.Contains("is ready, version 1.0.7"));
  }
  App app;
  app.PackContent();
  app.PackReady();
  Write(app.data + "version.txt", std::string(10 << 20, '9'));
  app.Start();
  ASSERT_TRUE(app.RunUntilInitialized());
  for (const auto& line : app.capture.lines())
    EXPECT_LT(line.text.size(), 1000u) << line.text.substr(0, 80);
  EXPECT_TRUE(app.capture.Contains("localVersion:999"));
}

TEST(StartupTest, AQuitBeforeTheScriptsRunTellsNoScript) {
  App app;
  app.PackContent();  // the first frame only begins the unpack
  app.Start();
  app.world.NotifyQuit();
  app.world.DestroyAll();
  EXPECT_TRUE(app.Logged("OnApplicationQuit"));
  EXPECT_TRUE(app.capture.Warnings().empty()) << app.capture.Warnings().front();
}

}  // namespace
}  // namespace host
