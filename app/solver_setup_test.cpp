// The two-phase solve end to end: scripts, worker, real solver, delivery.
#include "app/solver_setup.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "base/random.h"
#include "engine/world.h"
#include "host/bus/facade.h"
#include "host/bus/host_world.h"
#include "host/bus/manager_name.h"
#include "host/lua/lua_manager.h"
#include "host/startup/game_manager.h"
#include "host/worker/thread_manager.h"
#include "scripting/bindings/bindings.h"
#include "testing/cube_simulator.h"
#include "testing/frame_driver.h"
#include "testing/host_runtime.h"
#include "testing/log_capture.h"
#include "testing/random_cube.h"
#include "testing/solve_scripts.h"
#include "twophase/cube_solution_interface.h"

namespace app {
namespace {

using host::Facade;
using host::ManagerName;

// Moves in a two-phase answer: a doubled letter is one half turn.
int MoveCount(std::string_view moves) {
  int count = 0;
  for (std::size_t i = 0; i < moves.size(); ++i, ++count) {
    if (i + 1 < moves.size() && moves[i + 1] == moves[i]) ++i;
  }
  return count;
}

class Solving : public testing::Test {
 protected:
  Solving() {
    world_.CreateObject(ManagerName::Game);
    lua_ = Facade::AddManager<host::LuaManager>(ManagerName::Lua);
    lua_->lua->DoString(testkit::kSolveScripts);
    threads_ = Facade::AddManager<host::ThreadManager>(ManagerName::Thread);
    Facade::AddManager<host::GameManager>(ManagerName::Game);
  }
  engine::Value Call(const std::string& name, engine::Value::List args = {}) {
    const auto results = lua_->CallFunction(name, args);
    return results && !results->empty() ? results->front() : engine::Value();
  }
  bool FramesUntil(const std::function<bool()>& done) {
    return frames_.StepUntil(done, std::chrono::seconds(60), std::chrono::microseconds(500));
  }

  // The program's solve, as its set-up gives it.
  testkit::HostRuntime host_{{.binders = {scripting::BindHost}, .solve = TwophaseSolve()}};
  engine::World& world_ = host_.world;
  testkit::LogCapture log_{world_.log()};
  testkit::FrameDriver frames_{world_};
  host::LuaManager* lua_ = nullptr;
  host::ThreadManager* threads_ = nullptr;
};

TEST_F(Solving, ScriptsGetTheMovesOnALaterFrame) {
  const std::string solved(testkit::kSolvedFacelets);
  struct Row {
    const char* what;
    engine::Value facelets;
    const char* moves;
  };
  const Row rows[] = {
      {"solved cube", solved, "RLUURlBBUURRFFLLDDLLFF"},
      {"53 letters", solved.substr(0, 53), ""},
      {"a lower-case letter", "u" + solved.substr(1), ""},
      {"nil", engine::Value(), ""},
  };
  for (const Row& row : rows) lua_->CallFunction("Solve", std::vector<engine::Value>{row.facelets});
  EXPECT_EQ(Call("Count"), engine::Value(0.0));  // never inside GetSolution
  ASSERT_TRUE(FramesUntil([&] { return Call("Count") == engine::Value(4.0); }));
  for (int i = 0; i < 4; ++i)
    EXPECT_EQ(Call("Solution", {i + 1}).ToString(), rows[i].moves) << rows[i].what;
}

TEST_F(Solving, RandomStatesQueuedBackToBackAnswerInOrder) {
  base::RandomSource random(20261227);
  std::vector<std::string> states;
  for (int i = 0; i < 8; ++i) states.push_back(testkit::RandomLegalFacelets(random));
  std::vector<std::pair<std::size_t, std::string>> answers;
  for (std::size_t i = 0; i < states.size(); ++i) {
    threads_->AddEvent(host::ThreadEvent{host::NotiConst::GET_SOLUTION, {states[i]}},
                       [&answers, i](const host::NotiData& report) {
                         std::string moves;
                         for (const auto& move : *report.evParam.Get<engine::Value::List>())
                           moves += move.ToString();
                         answers.emplace_back(i, moves);
                       });
  }
  ASSERT_TRUE(FramesUntil([&] { return answers.size() == states.size(); }));
  for (std::size_t i = 0; i < states.size(); ++i) {
    ASSERT_EQ(answers[i].first, i);
    const std::string& moves = answers[i].second;
    EXPECT_FALSE(moves.empty()) << states[i];
    EXPECT_LE(MoveCount(moves), 22) << moves;
    EXPECT_TRUE(testkit::Solves(states[i], moves)) << states[i] << " " << moves;
  }
}

TEST_F(Solving, TeardownStopsARunningSolve) {
  std::atomic<bool> solving = false;
  threads_->SetSolve([&](std::string_view facelets, std::stop_token stop) {
    solving = true;
    return Tessel::CubeSolutionInterface::Solution(facelets, std::move(stop));
  });
  base::RandomSource random(7);
  bool completed = false;
  for (int i = 0; i < 4; ++i) {
    threads_->AddEvent(
        host::ThreadEvent{host::NotiConst::GET_SOLUTION, {testkit::RandomLegalFacelets(random)}},
        [&](const host::NotiData&) { completed = true; });
  }
  ASSERT_TRUE(FramesUntil([&] { return solving.load(); }));
  world_.DestroyImmediate(*threads_);  // returns once the solve has stopped
  frames_.Step(3);
  EXPECT_FALSE(completed);
}

}  // namespace
}  // namespace app
