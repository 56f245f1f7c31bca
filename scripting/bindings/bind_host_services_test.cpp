// Scripts reach sound, the timer service, buttons and the preferences.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/package.h"
#include "engine/ui/button.h"
#include "engine/world.h"
#include "host/bus/facade.h"
#include "host/bus/host_world.h"
#include "host/bus/manager_name.h"
#include "host/lua/lua_manager.h"
#include "host/services/sound_manager.h"
#include "host/services/timer_manager.h"
#include "scripting/bindings/bindings.h"
#include "scripting/bindings/script_eval_test_support.h"
#include "testing/host_runtime.h"
#include "testing/log_capture.h"
#include "testing/temp_dir.h"
#include "tools/sound_writer.h"

namespace scripting {
namespace {

using host::Facade;
using host::ManagerName;
using ::testing::HasSubstr;
using testsupport::Eval;
using testsupport::PCallError;

// A world whose preferences live in `prefsFile`, with the sound and timer
// managers and a Lua manager, as one run of the app.
struct AppRun {
  explicit AppRun(const std::filesystem::path& prefsFile) {
    world.preferences().Open(prefsFile);
    world.resources().Open(engine::BuildPackage({{"Sound/click.wav", tools::WriteSound({})}}, true,
                                                engine::EntryNames::kFolders),
                           "resources.quarn");
    world.CreateObject(ManagerName::Game).AddComponent<engine::AudioSource>();
    lua = Facade::AddManager<host::LuaManager>(ManagerName::Lua);
    Facade::AddManager<host::SoundManager>(ManagerName::Sound);
    Facade::AddManager<host::TimerManager>(ManagerName::Timer);
    lua->lua->DoString("sound = Tessel.LuaHelper.GetSoundManager()");
  }
  State& state() { return *lua->lua; }

  testkit::HostRuntime host{{.binders = {BindHost, BindHostServices}}};
  engine::World& world = host.world;
  testkit::LogCapture log{world.log()};
  host::LuaManager* lua = nullptr;
};

class HostServiceScripts : public ::testing::Test {
 protected:
  testkit::TempDir dir_;
  std::filesystem::path prefs_ = dir_.path() / "config" / "preferences.json";
};

TEST_F(HostServiceScripts, PreferencesReadDefaultsRefuseBadIntsAndOutliveARun) {
  {
    AppRun run(prefs_);
    State& s = run.state();
    EXPECT_EQ(Eval(s, "Tessel.Preferences.GetInt('missing', 7)"), "7");
    EXPECT_EQ(Eval(s, "Tessel.Preferences.GetString('missing')"), "");
    EXPECT_NE(PCallError(s, "Tessel.Preferences.SetInt('k', 1.5)"), "no error");
    EXPECT_THAT(PCallError(s, "Tessel.Preferences.SetInt('k', 2^40)"), HasSubstr("32-bit"));
    s.DoString(R"(Tessel.Preferences.SetInt("Tessel_BackSound", 0)
                  Tessel.Preferences.SetFloat("volume", 0.5)
                  Tessel.Preferences.SetString("name", "cube")
                  Tessel.Preferences.Save())");
    EXPECT_EQ(Eval(s, "Tessel.Preferences.GetInt('volume', 3)"), "3");  // another kind
    EXPECT_EQ(Eval(s, "Tessel.Preferences.GetFloat('volume')"), "0.5");
    EXPECT_EQ(Eval(s, "sound:CanPlayBackSound()"), "false");
    EXPECT_EQ(Eval(s, "sound:CanPlaySoundEffect()"), "true");
    s.DoString("Tessel.Preferences.DeleteKey('name')");
    EXPECT_EQ(Eval(s, "Tessel.Preferences.HasKey('name')"), "false");
  }
  // An unpack empties the data directory; the preferences live elsewhere.
  AppRun again(prefs_);
  EXPECT_EQ(Eval(again.state(), "Tessel.Preferences.GetInt('Tessel_BackSound', 1)"), "0");
  EXPECT_EQ(Eval(again.state(), "sound:CanPlayBackSound()"), "false");
}

TEST_F(HostServiceScripts, ClipsVectorsAndEffectsFromScripts) {
  std::vector<std::string> events;  // outlives the world, whose end stops what plays
  AppRun run(prefs_);
  run.world.SetAudioSink(
      [&](const engine::AudioEvent& event) { events.push_back(engine::ToString(event)); });
  State& s = run.state();
  s.DoString("click = sound:LoadAudioClip('Sound/click')");
  EXPECT_EQ(Eval(s, "click.name"), "click");
  EXPECT_EQ(Eval(s, "click.length"), "1");
  EXPECT_EQ(Eval(s, "sound:LoadAudioClip('Sound/none')"), "nil");
  EXPECT_EQ(Eval(s, "Tessel.Vector3.New(1, 2, 3).y"), "2");
  s.DoString("sound:Play(click, Tessel.Vector3.New(1, 2, 3))");
  EXPECT_EQ(events, std::vector<std::string>{"play click 1.00 s at (1.00, 2.00, 3.00)"});
  EXPECT_THAT(PCallError(s, "sound:Play(click, {1, 2, 3})"), HasSubstr("Vector3"));
  EXPECT_EQ(PCallError(s, "sound:PlayBacksound('Sound/click', true)"), "no error");
}

TEST_F(HostServiceScripts, TheTimerTakesNoScriptEntriesAndKeepsItsInterval) {
  AppRun run(prefs_);
  State& s = run.state();
  auto* timer = Facade::GetManager<host::TimerManager>(ManagerName::Timer);
  ASSERT_NE(timer, nullptr);
  s.DoString("function Use(t) timer = t end");
  run.lua->CallFunction("Use", std::vector<engine::Value>{engine::Value(timer)});
  s.DoString("timer.Interval = 5 timer:AddTimerEvent(nil)");
  EXPECT_EQ(Eval(s, "timer.Interval"), "5");
  EXPECT_THAT(PCallError(s, "timer:AddTimerEvent({})"), HasSubstr("cannot make a TimerInfo"));
  EXPECT_TRUE(timer->objects().empty());
}

TEST_F(HostServiceScripts, GetComponentFindsByClassTable) {
  AppRun run(prefs_);
  State& s = run.state();
  engine::SceneObject& ok = run.world.CreateObject("OkButton");
  ok.AddComponent<engine::ui::Button>();
  s.DoString("function Use(o) ok = o end");
  run.lua->CallFunction("Use", std::vector<engine::Value>{engine::Value(&ok)});
  EXPECT_EQ(Eval(s, "ok:GetComponent(Tessel.Button) ~= nil"), "true");
  EXPECT_EQ(Eval(s, "ok:GetComponent(Tessel.LuaBehaviour)"), "nil");
  EXPECT_THAT(PCallError(s, "ok:GetComponent('Button')"), HasSubstr("a class table expected"));
}

}  // namespace
}  // namespace scripting
