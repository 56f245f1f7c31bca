#include "host/worker/thread_manager.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "base/clock.h"
#include "base/random.h"
#include "engine/world.h"
#include "host/bus/facade.h"
#include "host/bus/host_world.h"
#include "host/bus/manager_name.h"
#include "host/bus/script_host.h"
#include "host/startup/game_manager.h"
#include "host/worker/thread_jobs.h"
#include "testing/frame_driver.h"
#include "testing/host_runtime.h"
#include "testing/http_server.h"
#include "testing/log_capture.h"
#include "testing/temp_dir.h"

namespace host {
namespace {

using engine::Value;

// A gate a fake job waits at until the test opens it (or the worker stops).
class Gate {
 public:
  void Open() {
    {
      std::lock_guard lock(mutex_);
      open_ = true;
    }
    changed_.notify_all();
  }
  void Wait(std::stop_token stop) {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, stop, [this] { return open_; });
  }

 private:
  std::mutex mutex_;
  std::condition_variable_any changed_;
  bool open_ = false;
};

// Waits (in real time, bounded) for something another thread does.
bool Eventually(const std::function<bool()>& done) {
  return testkit::Eventually(done, std::chrono::seconds(20), std::chrono::milliseconds(1));
}

// Records what the scripts' "Game.OnSolution" receives.
class FakeScripts : public Manager, public IScriptHost {
 public:
  std::optional<Value::List> CallFunction(std::string_view name,
                                          std::span<const Value> args) override {
    calls.push_back(std::string(name) + "(" + (args.empty() ? "" : args[0].ToString()) + ")");
    return Value::List{};
  }
  void LuaGC() override {}
  std::vector<std::string> calls;
};

// Records the bus messages it is registered for.
class Listener : public View {
 public:
  void OnMessage(IMessage& message) override {
    seen->push_back("bus " + message.Name() + " " + message.Body().ToString());
  }
  std::vector<std::string>* seen = nullptr;
};

struct Delivered {
  std::string name;
  std::string value;
  friend bool operator==(const Delivered&, const Delivered&) = default;
};

class Worker : public testing::Test {
 protected:
  // The manager is made (creation callback run) but not started.
  void MakeManager(SolveFunction solve) {
    threads_ = Facade::AddManager<ThreadManager>(ManagerName::Thread);
    ASSERT_NE(threads_, nullptr);
    threads_->SetSolve(std::move(solve));
  }
  // Queues a job whose completion appends to delivered_.
  void Queue(std::string key, Value::List args = {}) {
    threads_->AddEvent(ThreadEvent{std::move(key), std::move(args)}, [this](const NotiData& d) {
      delivered_.push_back({d.evName, d.evParam.ToString()});
    });
  }
  bool FramesUntil(const std::function<bool()>& done) {
    return Eventually([&] {
      frames_.Step();
      return done();
    });
  }

  testkit::HostRuntime host_;
  engine::World& world_ = host_.world;
  testkit::LogCapture log_{world_.log()};
  engine::SceneObject& game_ = world_.CreateObject(ManagerName::Game);
  testkit::FrameDriver frames_{world_};
  ThreadManager* threads_ = nullptr;
  std::vector<Delivered> delivered_;
};

SolveFunction Answer(std::vector<char> moves) {
  return [moves](std::string_view, std::stop_token) { return moves; };
}

TEST_F(Worker, JobQueuedBeforeTheStartCallbackRunsAfterIt) {
  // Start callbacks run in the order the components were added.
  struct Probe : engine::Component {
    void Start() override { started->store(true); }
    std::atomic<bool>* started;
  };
  std::atomic<bool> probeStarted = false;
  game_.AddComponent<Probe>()->started = &probeStarted;
  std::atomic<bool> solved = false;
  std::atomic<bool> sawStart = false;
  MakeManager([&](std::string_view, std::stop_token) {
    solved = true;
    sawStart = probeStarted.load();
    return std::vector<char>{'R'};
  });
  Queue(NotiConst::GET_SOLUTION, {"facelets"});
  // A worker started too early would take the job in this pause.
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_FALSE(solved);
  ASSERT_TRUE(FramesUntil([&] { return !delivered_.empty(); }));
  EXPECT_TRUE(sawStart);
  EXPECT_EQ(delivered_, (std::vector<Delivered>{{"GET_SOLUTION", "[R]"}}));
}

TEST_F(Worker, FramesGoOnWhileAJobRunsAndItsReportComesAfter) {
  Gate gate;
  std::atomic<bool> holding = false;
  MakeManager([&](std::string_view facelets, std::stop_token stop) {
    if (facelets != "held") return std::vector<char>{'F'};
    holding = true;
    gate.Wait(stop);
    return std::vector<char>{'U', 'U'};
  });
  Queue(NotiConst::GET_SOLUTION, {"held"});
  frames_.Step();  // starts the worker
  ASSERT_TRUE(Eventually([&] { return holding.load(); }));
  Queue(NotiConst::GET_SOLUTION, {"next"});  // returns although the worker is busy
  frames_.Step(30);
  EXPECT_TRUE(delivered_.empty());
  gate.Open();
  ASSERT_TRUE(FramesUntil([&] { return delivered_.size() == 2; }));
  EXPECT_EQ(delivered_,
            (std::vector<Delivered>{{"GET_SOLUTION", "[U, U]"}, {"GET_SOLUTION", "[F]"}}));
}

// Each row queues one job, then a marker job; the marker's report shows
// that the worker has passed the row's job.
TEST_F(Worker, EachJobIsIsolated) {
  struct Row {
    const char* what;
    ThreadEvent job;
    std::vector<Delivered> reports;
    std::vector<std::string> errors;
    std::vector<std::string> warnings;
  };
  const Row rows[] = {
      {"throwing job", {"THROWS", {}}, {}, {"boom"}, {}},
      {"unknown key", {"NO_SUCH_JOB", {}}, {}, {}, {}},
      {"empty key", {"", {}}, {}, {}, {}},
      {"extract", {NotiConst::THREAD_EXTRACT, {1, "two"}}, {}, {}, {"Thread evParams: >>2"}},
      {"throwing solve",
       {NotiConst::GET_SOLUTION, {"throw"}},
       {{"GET_SOLUTION", "[]"}},
       {"GET_SOLUTION failed: no solve"},
       {}},
      {"no facelets",
       {NotiConst::GET_SOLUTION, {}},
       {{"GET_SOLUTION", "[]"}},
       {"GET_SOLUTION: the facelet argument is missing or not text"},
       {}},
      {"facelets not text",
       {NotiConst::GET_SOLUTION, {Value(5)}},
       {{"GET_SOLUTION", "[]"}},
       {"GET_SOLUTION: the facelet argument is missing or not text"},
       {}},
  };
  MakeManager([](std::string_view facelets, std::stop_token) {
    if (facelets == "throw") throw std::runtime_error("no solve");
    return std::vector<char>{'F'};
  });
  threads_->SetJob("THROWS", [](JobContext&) { throw std::runtime_error("boom"); });
  threads_->SetJob("MARK", [](JobContext& job) { job.Report(NotiData("MARK", {})); });
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    delivered_.clear();
    log_.Clear();
    Queue(row.job.Key, row.job.evParams);
    Queue("MARK");
    ASSERT_TRUE(
        FramesUntil([&] { return !delivered_.empty() && delivered_.back().name == "MARK"; }));
    delivered_.pop_back();
    EXPECT_EQ(delivered_, row.reports);
    EXPECT_EQ(log_.Errors(), row.errors);
    EXPECT_EQ(log_.Warnings(), row.warnings);
    EXPECT_TRUE(log_.Infos().empty());
  }
}

TEST_F(Worker, CompletionRunsBeforeTheBusAndAThrowingOneSparesTheNextReport) {
  std::vector<std::string> seen;
  Listener* listener = world_.CreateObject("view").AddComponent<Listener>();
  listener->seen = &seen;
  listener->RegisterMessage(*listener, {"FIRST", "SECOND"});
  std::atomic<bool> reported = false;
  MakeManager({});
  threads_->SetJob("TWICE", [&](JobContext& job) {
    job.Report(NotiData("FIRST", 1));
    job.Report(NotiData("SECOND", 2));
    reported = true;
  });
  threads_->AddEvent(ThreadEvent{"TWICE", {}}, [&](const NotiData& report) {
    seen.push_back("completion " + report.evName);
    if (report.evName == "FIRST") throw std::runtime_error("script error");
  });
  frames_.Step();  // starts the worker
  ASSERT_TRUE(Eventually([&] { return reported.load(); }));
  frames_.Step();  // both reports in this one frame
  EXPECT_EQ(seen, (std::vector<std::string>{"completion FIRST", "bus FIRST 1", "completion SECOND",
                                            "bus SECOND 2"}));
  EXPECT_EQ(log_.Errors(), std::vector<std::string>{"completion of FIRST failed: script error"});
  listener->RemoveMessage(*listener, {"FIRST", "SECOND"});
}

TEST_F(Worker, SolutionReachesTheScriptsAndThenTheBus) {
  FakeScripts* scripts = Facade::AddManager<FakeScripts>(ManagerName::Lua);
  Listener* listener = world_.CreateObject("view").AddComponent<Listener>();
  listener->seen = &scripts->calls;  // one record shows the order
  listener->RegisterMessage(*listener, {NotiConst::GET_SOLUTION});
  MakeManager(Answer({'R', 'L', 'U', 'U', 'r'}));
  GameManager* game = Facade::AddManager<GameManager>(ManagerName::Game);
  game->GetSolution(Value("facelets"));
  game->GetSolution(Value());  // not text: answered, with the empty text
  EXPECT_TRUE(scripts->calls.empty());
  ASSERT_TRUE(FramesUntil([&] { return scripts->calls.size() == 4; }));
  EXPECT_EQ(scripts->calls,
            (std::vector<std::string>{"Game.OnSolution(RLUUr)", "bus GET_SOLUTION [R, L, U, U, r]",
                                      "Game.OnSolution()", "bus GET_SOLUTION []"}));
  listener->RemoveMessage(*listener, {NotiConst::GET_SOLUTION});
}

TEST_F(Worker, DestroyingTheManagerStopsARunningSolveAndDropsTheRest) {
  std::atomic<bool> solving = false;
  MakeManager([&](std::string_view, std::stop_token stop) {
    solving = true;
    Gate never;
    never.Wait(stop);  // only a stop request ends it
    return std::vector<char>{'R'};
  });
  Queue(NotiConst::GET_SOLUTION, {"long"});
  Queue(NotiConst::GET_SOLUTION, {"queued"});
  frames_.Step();
  ASSERT_TRUE(Eventually([&] { return solving.load(); }));
  world_.DestroyImmediate(*threads_);  // returns once the worker has stopped
  frames_.Step(3);
  EXPECT_TRUE(delivered_.empty());
}

TEST(SpeedText, KilobytesPerSecondWithTwoDecimals) {
  struct Row {
    std::int64_t bytes;
    std::int64_t nanos;
    const char* text;
  };
  const Row rows[] = {
      {512 * 1024, 1'000'000'000, "512.00 kb/s"},
      {512 * 1024, 0, "0.00 kb/s"},
      {0, 0, "0.00 kb/s"},
      {1536, 1'000'000'000, "1.50 kb/s"},
      {1024, 3'000'000'000, "0.33 kb/s"},
      {10 * 1024, 500'000'000, "20.00 kb/s"},
  };
  for (const Row& row : rows) EXPECT_EQ(SpeedText(row.bytes, row.nanos), row.text) << row.bytes;
}

// Hands each download's progress handler to the test.
class FakeDownloads : public DownloadClient {
 public:
  void DownloadFileAsync(const std::string& address, const std::string&,
                         DownloadProgressHandler onProgress) override {
    std::lock_guard lock(mutex_);
    address_ = address;
    handler_ = std::move(onProgress);
  }
  DownloadProgressHandler Take() {
    std::lock_guard lock(mutex_);
    return std::move(handler_);
  }
  bool Started() {
    std::lock_guard lock(mutex_);
    return static_cast<bool>(handler_);
  }

 private:
  std::mutex mutex_;
  std::string address_;
  DownloadProgressHandler handler_;
};

TEST_F(Worker, DownloadSpeedUsesTheInjectedClock) {
  base::ManualClock clock;
  MakeManager({});
  auto client = std::make_unique<FakeDownloads>();
  FakeDownloads& downloads = *client;
  threads_->SetDownloadClient(std::move(client));
  threads_->SetClock(clock);
  Queue(NotiConst::THREAD_DOWNLOAD, {"http://example.invalid/a", "/tmp/unused"});
  frames_.Step();
  ASSERT_TRUE(Eventually([&] { return downloads.Started(); }));
  DownloadProgressHandler progress = downloads.Take();
  progress({512 * 1024, 1024 * 1024, 50});
  clock.AdvanceMillis(1000);
  progress({512 * 1024, 1024 * 1024, 50});
  progress({1024 * 1024, 1024 * 1024, 100});
  progress = nullptr;  // the download has ended
  ASSERT_TRUE(FramesUntil([&] { return delivered_.size() == 4; }));
  EXPECT_EQ(delivered_, (std::vector<Delivered>{{"UPDATE_SPEED", "0.00 kb/s"},
                                                {"UPDATE_SPEED", "512.00 kb/s"},
                                                {"UPDATE_SPEED", "1024.00 kb/s"},
                                                {"UPDATE_FINISH_ONE", "0"}}));
  EXPECT_EQ(threads_->currDownFile(), "/tmp/unused");
}

// Digits, ".", two digits, " kb/s".
bool IsSpeedText(std::string_view text) {
  const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
  const std::size_t dot = text.find('.');
  if (dot == 0 || dot == std::string_view::npos || text.size() < dot + 3) return false;
  if (text.substr(dot + 3) != " kb/s") return false;
  for (std::size_t i = 0; i < dot + 3; ++i)
    if (i != dot && !isDigit(text[i])) return false;
  return true;
}

class Download : public Worker {
 protected:
  Download() {
    base::RandomSource random(7);
    for (int i = 0; i < 256 * 1024; ++i) body_.push_back(static_cast<char>(random.Next(256)));
    server_.Serve("/file.bin", {200, body_, std::nullopt, std::nullopt});
    server_.Serve("/cut.bin", {200, body_, body_.size() / 2, std::nullopt});
    server_.Serve("/stall.bin", {200, body_, std::nullopt, body_.size() / 2});
  }
  // Downloads and waits until the download has ended (its completion is
  // released then).
  void DownloadAndWait(const std::string& path) {
    auto alive = std::make_shared<int>(0);
    std::weak_ptr<int> watch = alive;
    threads_->AddEvent(ThreadEvent{NotiConst::THREAD_DOWNLOAD, {server_.Url(path), file_}},
                       [this, alive = std::move(alive)](const NotiData& d) {
                         delivered_.push_back({d.evName, d.evParam.ToString()});
                       });
    ASSERT_TRUE(FramesUntil([&] { return watch.expired(); }));
  }

  testkit::HttpServer server_;
  // On the disk: the web client writes the downloaded file itself.
  testkit::TempDir dir_;
  std::string file_ = (dir_.path() / "download.bin").string();
  std::string body_;
};

TEST_F(Download, FileArrivesWithSpeedReportsThenOneFinish) {
  std::vector<std::string> bus;
  Listener* listener = world_.CreateObject("view").AddComponent<Listener>();
  listener->seen = &bus;
  listener->RegisterMessage(*listener, {NotiConst::UPDATE_SPEED, NotiConst::UPDATE_FINISH_ONE});
  MakeManager({});
  frames_.Step();
  DownloadAndWait("/file.bin");

  std::ifstream in(file_, std::ios::binary);
  const std::string got((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_TRUE(got == body_);
  ASSERT_GE(delivered_.size(), 2u);
  EXPECT_EQ(delivered_.back(), (Delivered{"UPDATE_FINISH_ONE", "0"}));
  for (std::size_t i = 0; i + 1 < delivered_.size(); ++i) {
    EXPECT_EQ(delivered_[i].name, "UPDATE_SPEED");
    EXPECT_TRUE(IsSpeedText(delivered_[i].value)) << delivered_[i].value;
  }
  ASSERT_EQ(bus.size(), delivered_.size());
  for (std::size_t i = 0; i < bus.size(); ++i) {
    EXPECT_EQ(bus[i], "bus " + delivered_[i].name + " " + delivered_[i].value);
  }
  listener->RemoveMessage(*listener, {NotiConst::UPDATE_SPEED, NotiConst::UPDATE_FINISH_ONE});
}

// A failure itself reports nothing: a 404 brings no report at all; a cut
// connection at most the speed of bytes that did arrive, never a finish.
TEST_F(Download, FailedDownloadsReportNoFinish) {
  MakeManager({});
  frames_.Step();
  DownloadAndWait("/missing.bin");
  EXPECT_TRUE(delivered_.empty());
  EXPECT_FALSE(std::filesystem::exists(file_));
  DownloadAndWait("/cut.bin");
  for (const Delivered& report : delivered_) EXPECT_EQ(report.name, "UPDATE_SPEED");
  EXPECT_FALSE(std::filesystem::exists(file_));
  EXPECT_EQ(server_.requests(), 2);
}

// The stop at teardown reaches a download that waits for bytes: the
// manager goes well before the client's own 30-second stall limit, and
// nothing is delivered afterwards.
TEST_F(Download, DestroyingTheManagerAbortsARunningDownload) {
  MakeManager({});
  frames_.Step();
  Queue(NotiConst::THREAD_DOWNLOAD, {server_.Url("/stall.bin"), file_});
  ASSERT_TRUE(FramesUntil([&] { return !delivered_.empty(); }));  // bytes are flowing
  const auto before = std::chrono::steady_clock::now();
  world_.DestroyImmediate(*threads_);
  EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::seconds(10));
  delivered_.clear();
  frames_.Step(3);
  EXPECT_TRUE(delivered_.empty());
  EXPECT_FALSE(std::filesystem::exists(file_));
}

}  // namespace
}  // namespace host
