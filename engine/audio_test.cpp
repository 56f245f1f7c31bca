#include "engine/audio.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "base/random.h"
#include "engine/package.h"
#include "engine/resources.h"
#include "engine/world.h"
#include "testing/log_capture.h"
#include "testing/temp_dir.h"
#include "tools/sound_writer.h"

// libsndfile 1.2.0 leaks the Vorbis header state of an OGG file it fails to
// open; these tests open damaged ones on purpose. Read by LeakSanitizer only.
extern "C" const char* __lsan_default_suppressions() { return "leak:vorbis_info_init\n"; }

namespace engine {
namespace {

using ::testing::ElementsAre;
using ::testing::SizeIs;
using tools::SoundFormat;
using tools::SoundSpec;
using Bytes = std::vector<std::uint8_t>;

TEST(AudioClipDecode, HeadersGiveChannelsRateFramesAndLength) {
  struct Row {
    const char* label;
    SoundSpec spec;
    double length;
  };
  const Row rows[] = {
      {"16-bit stereo", {SoundFormat::kWavPcm16, 2, 44100, 88200}, 2.0},
      // 11,025 one-byte frames: the data chunk has an odd size, and so has
      // the LIST chunk holding the 3-letter title.
      {"8-bit odd chunks", {SoundFormat::kWavPcmU8, 1, 11025, 11025, "odd"}, 1.0},
      {"float", {SoundFormat::kWavFloat, 1, 48000, 12000}, 0.25},
      {"extensible", {SoundFormat::kWavExtensible, 2, 22050, 44100}, 2.0},
      {"ogg vorbis", {SoundFormat::kOggVorbis, 1, 22050, 22050}, 1.0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.label);
    Log log;
    testkit::LogCapture capture(log);
    const Bytes bytes = tools::WriteSound(row.spec);
    const std::unique_ptr<AudioClip> clip = AudioClip::Decode(bytes, "Sound/bgm_main.ogg", log);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->name(), "bgm_main");
    EXPECT_EQ(clip->channels(), row.spec.channels);
    EXPECT_EQ(clip->frequency(), row.spec.rate);
    EXPECT_EQ(clip->samples(), row.spec.frames);
    EXPECT_EQ(clip->length(), row.length);
    EXPECT_TRUE(capture.lines().empty());
  }
}

TEST(AudioClipDecode, DamagedOrForeignBytesAreNoClipAndOneErrorLine) {
  const Bytes wav = tools::WriteSound({SoundFormat::kWavPcm16, 2, 44100, 4410});
  const Bytes ogg = tools::WriteSound({SoundFormat::kOggVorbis, 1, 22050, 22050});
  const auto cut = [](const Bytes& bytes, std::size_t size) {
    return Bytes(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(size));
  };
  base::RandomSource random(7);
  Bytes noise(4096);
  for (std::uint8_t& byte : noise) byte = static_cast<std::uint8_t>(random.NextU64());
  Bytes badHeader = wav;
  badHeader[20] = 0x7f;  // an unknown WAV format tag
  const std::pair<const char*, Bytes> rows[] = {
      {"empty", {}},
      {"wav cut in its header", cut(wav, 30)},
      {"wav cut after its header", cut(wav, 44)},
      {"wav cut in its data", cut(wav, 1000)},
      {"ogg cut in its header", cut(ogg, 100)},
      {"ogg cut in the middle", cut(ogg, ogg.size() / 2)},
      {"ogg cut just before its end", cut(ogg, ogg.size() - 10)},
      {"random bytes", noise},
      {"bad wav header", badHeader},
  };
  for (const auto& [label, bytes] : rows) {
    SCOPED_TRACE(label);
    Log log;
    testkit::LogCapture capture(log);
    EXPECT_EQ(AudioClip::Decode(bytes, "broken.wav", log), nullptr);
    EXPECT_THAT(capture.Errors(), SizeIs(1));
    EXPECT_THAT(capture.lines(), SizeIs(1));
  }
}

TEST(AudioEventText, NamesClipLoopLengthAndPoint) {
  EXPECT_EQ(ToString({AudioEvent::Kind::kPlay, "bgm_main", true, 2.0, std::nullopt}),
            "play bgm_main loop 2.00 s");
  EXPECT_EQ(ToString({AudioEvent::Kind::kPlay, "click", false, 0.1, Vector3{1, 2, 3}}),
            "play click 0.10 s at (1.00, 2.00, 3.00)");
  EXPECT_EQ(ToString({AudioEvent::Kind::kStop, "bgm_main", true, 2.0, std::nullopt}),
            "stop bgm_main");
  EXPECT_EQ(ToString({AudioEvent::Kind::kEnd, "click", false, 0.1, std::nullopt}), "end click");
}

// A world whose audio sink records every event as its text, and clips of a
// chosen length.
class AudioSourceTest : public ::testing::Test {
 protected:
  AudioSourceTest() {
    world.SetAudioSink([this](const AudioEvent& event) { events.push_back(ToString(event)); });
  }
  AudioClip& Clip(const char* entry, std::int64_t frames) {
    const Bytes bytes = tools::WriteSound({SoundFormat::kWavPcm16, 1, 1000, frames});
    clips.push_back(AudioClip::Decode(bytes, entry, world.log()));
    return *clips.back();
  }

  std::vector<std::string> events;
  std::vector<std::unique_ptr<AudioClip>> clips;  // outlive the world's sources
  World world;
};

TEST_F(AudioSourceTest, PlaysLoopsEndsAndStopsByGameTime) {
  AudioClip& music = Clip("Sound/bgm.ogg", 500);  // 0.5 s
  AudioClip& click = Clip("click.wav", 200);      // 0.2 s
  AudioSource& source = *world.CreateObject("GameManager").AddComponent<AudioSource>();
  source.SetClip(&music);
  source.SetLoop(true);
  source.Play();
  world.RunFrames(7, 0.1);  // 0.7 s: looped once
  EXPECT_TRUE(source.isPlaying());
  EXPECT_NEAR(source.time(), 0.2, 1e-6);
  source.SetClip(&click);  // stops the music
  EXPECT_FALSE(source.isPlaying());
  source.SetLoop(false);
  source.Play();
  world.RunFrames(1, 0.1);
  EXPECT_TRUE(source.isPlaying());
  world.RunFrames(1, 0.1);  // 0.2 s: the end
  EXPECT_FALSE(source.isPlaying());
  EXPECT_THAT(events,
              ElementsAre("play bgm loop 0.50 s", "stop bgm", "play click 0.20 s", "end click"));
}

TEST_F(AudioSourceTest, WithoutAClipNothingPlaysAndOneErrorLine) {
  testkit::LogCapture capture(world.log());
  AudioSource& source = *world.CreateObject("o").AddComponent<AudioSource>();
  source.Play();
  AudioSource::PlayClipAtPoint(world, nullptr, Vector3{});
  EXPECT_FALSE(source.isPlaying());
  EXPECT_THAT(capture.Errors(), SizeIs(2));
  EXPECT_EQ(world.RootObjects().size(), 1u);
  EXPECT_TRUE(events.empty());
}

TEST_F(AudioSourceTest, PlayAtPointUsesATemporaryObjectGoneWhenTheClipEnds) {
  AudioClip& click = Clip("Sound/click.wav", 100);  // 0.1 s
  AudioSource::PlayClipAtPoint(world, &click, Vector3{1, 2, 3});
  ASSERT_EQ(world.RootObjects().size(), 1u);
  EXPECT_THAT(events, ElementsAre("play click 0.10 s at (1.00, 2.00, 3.00)"));
  world.RunFrames(1, 0.1);
  EXPECT_TRUE(world.RootObjects().empty());
  EXPECT_THAT(events, ElementsAre("play click 0.10 s at (1.00, 2.00, 3.00)", "end click"));
}

TEST_F(AudioSourceTest, ADestroyedPlayingSourceStops) {
  AudioClip& music = Clip("bgm.ogg", 500);
  SceneObject& object = world.CreateObject("o");
  AudioSource& source = *object.AddComponent<AudioSource>();
  source.SetClip(&music);
  source.Play();
  world.DestroyImmediate(object);
  EXPECT_THAT(events, ElementsAre("play bgm 0.50 s", "stop bgm"));
}

// --- Built-in resources ---------------------------------------------------

std::vector<std::uint8_t> ResourcesPackage() {
  const std::string prefab = R"({"name": "Icon"})";
  return BuildPackage({{"Sound/click.wav", tools::WriteSound({})},
                       {"UI/Icon.prefab.json", Bytes(prefab.begin(), prefab.end())}},
                      true, EntryNames::kFolders);
}

TEST(Resources, LookUpByPathWithoutExtensionIgnoringCase) {
  Log log;
  Resources resources(log);
  resources.Open(ResourcesPackage(), "resources.quarn");
  ASSERT_TRUE(resources.IsOpen());
  const Handle<LoadedAsset> click = resources.Load("sound/CLICK", AssetType::kAudioClip);
  ASSERT_TRUE(click);
  ASSERT_NE(click->audioClip(), nullptr);
  EXPECT_EQ(click->audioClip()->name(), "click");
  EXPECT_EQ(resources.Load("Sound/click", AssetType::kAudioClip), click);  // decoded once
  EXPECT_FALSE(resources.Load("Sound/click", AssetType::kPrefab));
  EXPECT_FALSE(resources.Load("click", AssetType::kAny));  // the folder is part of the path
  EXPECT_TRUE(resources.Load("UI/Icon"));
}

TEST(Resources, AMissingFileGivesNoneAndOneErrorLine) {
  Log log;
  testkit::LogCapture capture(log);
  testkit::TempDir dir;
  Resources resources(log);
  resources.OpenFile(dir.path() / "resources.quarn");
  EXPECT_FALSE(resources.IsOpen());
  EXPECT_FALSE(resources.Load("Sound/click"));
  EXPECT_THAT(capture.Errors(), SizeIs(1));
}

TEST(EntryNames, FoldersOnlyForTheResourcesPackageAndOnlyPlainPaths) {
  const Bytes withFolders = ResourcesPackage();
  Log log;
  testkit::LogCapture capture(log);
  EXPECT_EQ(Package::Open(withFolders, "ui.quarn", log), nullptr);  // other packages stay flat
  EXPECT_THAT(capture.Errors(), SizeIs(1));
  for (const char* name : {"../x.wav", "a//b.wav", "/a.wav", "a/./b.wav", "a\\b.wav", "a/", ""}) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(IsEntryName(name, EntryNames::kFolders));
    EXPECT_THROW(BuildPackage({{name, Bytes{1}}}, true, EntryNames::kFolders),
                 std::invalid_argument);
  }
  EXPECT_TRUE(IsEntryName("Sound/Music/bgm.ogg", EntryNames::kFolders));
  EXPECT_FALSE(IsEntryName("Sound/bgm.ogg", EntryNames::kFlat));
}

}  // namespace
}  // namespace engine
