#include "host/services/sound_manager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/package.h"
#include "engine/world.h"
#include "host/bus/facade.h"
#include "host/bus/manager_name.h"
#include "testing/host_runtime.h"
#include "testing/log_capture.h"
#include "testing/temp_dir.h"
#include "tools/sound_writer.h"

namespace host {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::SizeIs;
using tools::SoundFormat;

std::vector<std::uint8_t> Tone(SoundFormat format, std::int64_t frames) {
  return tools::WriteSound({format, 1, 1000, frames});
}

// Built-in resources with four clips, a recording audio sink, and the
// sound manager on "GameManager" with its audio source.
class Sound : public ::testing::Test {
 protected:
  Sound() {
    world_.resources().Open(
        engine::BuildPackage({{"Sound/bgm_main.ogg", Tone(SoundFormat::kOggVorbis, 2000)},
                              {"Sound/bgm_main2.ogg", Tone(SoundFormat::kOggVorbis, 1000)},
                              {"Sound/other.wav", Tone(SoundFormat::kWavPcm16, 500)},
                              {"Sound/click.wav", Tone(SoundFormat::kWavPcm16, 100)}},
                             true, engine::EntryNames::kFolders),
        "resources.quarn");
    world_.SetAudioSink(
        [this](const engine::AudioEvent& event) { events_.push_back(engine::ToString(event)); });
    world_.CreateObject(ManagerName::Game).AddComponent<engine::AudioSource>();
    sound_ = Facade::AddManager<SoundManager>(ManagerName::Sound);
  }

  std::vector<std::string> events_;  // outlives the world, whose end stops the music
  testkit::HostRuntime host_{{.memoryFiles = true}};
  engine::World& world_ = host_.world;
  testkit::LogCapture log_{world_.log()};
  SoundManager* sound_ = nullptr;
};

TEST_F(Sound, TheSwitchesAreOnOnlyForExactlyOneAndWhenAbsent) {
  struct Row {
    const char* label;
    std::optional<int> stored;
    bool on;
  };
  const Row rows[] = {{"none", std::nullopt, true},
                      {"0", 0, false},
                      {"1", 1, true},
                      {"2", 2, false},
                      {"-1", -1, false}};
  for (const Row& row : rows) {
    for (const std::string& key : {SoundManager::BackSoundKey(), SoundManager::SoundEffectKey()}) {
      SCOPED_TRACE(std::string(row.label) + " " + key);
      world_.preferences().DeleteKey(key);
      if (row.stored) world_.preferences().SetInt(key, *row.stored);
      const bool on = key == SoundManager::BackSoundKey() ? sound_->CanPlayBackSound()
                                                          : sound_->CanPlaySoundEffect();
      EXPECT_EQ(on, row.on);
    }
  }
  EXPECT_EQ(SoundManager::BackSoundKey(), "Tessel_BackSound");
  EXPECT_EQ(SoundManager::SoundEffectKey(), "Tessel_SoundEffect");
  world_.preferences().SetFloat(SoundManager::BackSoundKey(), 0);  // another kind: the default
  EXPECT_TRUE(sound_->CanPlayBackSound());
}

TEST_F(Sound, MusicStartsKeepsSwitchesAndStops) {
  // Before the manager's start callback: the source is taken on first use.
  sound_->PlayBacksound("Sound/bgm_main", true);
  sound_->PlayBacksound("Sound/bgm_main", true);  // the same clip goes on
  EXPECT_THAT(events_, ElementsAre("play bgm_main loop 2.00 s"));
  EXPECT_TRUE(sound_->audio().loop());

  sound_->PlayBacksound("Sound/bgm_main2", true);  // not "bgm_main": a switch
  sound_->PlayBacksound("Sound/other", true);
  EXPECT_THAT(events_, ElementsAre("play bgm_main loop 2.00 s", "stop bgm_main",
                                   "play bgm_main2 loop 1.00 s", "stop bgm_main2",
                                   "play other loop 0.50 s"));
  events_.clear();
  const int unloads = world_.unloadRequests();
  sound_->PlayBacksound("Sound/other", false);
  EXPECT_THAT(events_, ElementsAre("stop other"));
  EXPECT_EQ(sound_->audio().clip(), nullptr);
  EXPECT_EQ(world_.unloadRequests(), unloads + 1);

  events_.clear();
  sound_->PlayBacksound("", true);               // an empty name matches nothing, finds nothing
  sound_->PlayBacksound("Sound/missing", true);  // no clip: silently nothing
  EXPECT_THAT(events_, IsEmpty());
  EXPECT_THAT(log_.Errors(), IsEmpty());
}

TEST_F(Sound, WithoutAnAudioSourceTheMusicIsAScriptError) {
  world_.DestroyImmediate(*world_.Find(ManagerName::Game)->GetComponent<engine::AudioSource>());
  EXPECT_THROW(sound_->PlayBacksound("Sound/bgm_main", true), std::runtime_error);
}

TEST_F(Sound, ClipsAreCachedByPathAndEffectsPlayAtAPointBehindTheirSwitch) {
  engine::AudioClip* click = sound_->LoadAudioClip("Sound/click");
  ASSERT_NE(click, nullptr);
  EXPECT_EQ(sound_->LoadAudioClip("Sound/click"), click);
  EXPECT_EQ(sound_->Get("Sound/click"), click);
  EXPECT_EQ(sound_->LoadAudioClip("Sound/none"), nullptr);
  EXPECT_EQ(sound_->Get("Sound/none"), nullptr);
  sound_->Add("Sound/click", sound_->LoadAudioClip("Sound/other"));  // never overwrites
  EXPECT_EQ(sound_->Get("Sound/click"), click);

  const std::size_t objects = world_.RootObjects().size();
  sound_->Play(click, {1, 2, 3});
  EXPECT_THAT(events_, ElementsAre("play click 0.10 s at (1.00, 2.00, 3.00)"));
  EXPECT_EQ(world_.RootObjects().size(), objects + 1);
  world_.RunFrames(1, 0.1);
  EXPECT_EQ(world_.RootObjects().size(), objects);

  events_.clear();
  world_.preferences().SetInt(SoundManager::SoundEffectKey(), 0);
  sound_->Play(click, {1, 2, 3});
  EXPECT_THAT(events_, IsEmpty());
  world_.preferences().SetInt(SoundManager::SoundEffectKey(), 1);
  sound_->Play(nullptr, {});
  EXPECT_THAT(log_.Errors(), SizeIs(1));  // the engine reports the absent clip
}

}  // namespace
}  // namespace host
