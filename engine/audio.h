#pragma once
// The audio stand-in. There is no output device: a clip is what its file's
// header says (channels, rate, length), a source keeps the play state of one
// clip and advances it by game time, and every play, stop and end goes to
// the world's audio sink (silent unless one is set: tests record it, the
// executable prints it).

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "engine/component.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/vector.h"

namespace engine {

class World;

class AudioClip final : public Object {
  struct DecodeOnly {
    explicit DecodeOnly() = default;
  };

 public:
  // The clip in a WAV or OGG Vorbis file held in `bytes`, read through
  // libsndfile from memory; `entryName` ("Sound/click.wav") gives its name
  // ("click"). nullptr after one error line for bytes libsndfile refuses,
  // a header without channels or rate, or a file shorter than its header
  // says.
  static std::unique_ptr<AudioClip> Decode(std::span<const std::uint8_t> bytes,
                                           std::string_view entryName, Log& log);

  // The entry name without folder and extension.
  const std::string& name() const { return name_; }
  int channels() const { return channels_; }
  int frequency() const { return frequency_; }      // frames per second
  std::int64_t samples() const { return frames_; }  // frames (one sample per channel each)
  double length() const { return static_cast<double>(frames_) / frequency_; }  // seconds

  std::string ToString() const override { return name_; }

  AudioClip(DecodeOnly, std::string name, int channels, int frequency, std::int64_t frames)
      : name_(std::move(name)), channels_(channels), frequency_(frequency), frames_(frames) {}

 private:
  std::string name_;
  int channels_;
  int frequency_;
  std::int64_t frames_;
};

// What a source tells the sink.
struct AudioEvent {
  enum class Kind { kPlay, kStop, kEnd };
  Kind kind = Kind::kPlay;
  std::string clip;  // the clip's name
  bool loop = false;
  double length = 0;  // the clip's length in seconds
  // The play-at-point position; none for other sources.
  std::optional<Vector3> point;
};
// "play bgm_main loop 2.00 s", "play click 0.10 s at (1.00, 2.00, 3.00)",
// "stop bgm_main", "end click".
std::string ToString(const AudioEvent& event);
using AudioSink = std::function<void(const AudioEvent&)>;

class AudioSource : public Component {
 public:
  // Setting a clip (another or none) stops what plays.
  AudioClip* clip() const { return clip_.get(); }
  void SetClip(AudioClip* clip);
  bool loop() const { return loop_; }
  void SetLoop(bool loop) { loop_ = loop; }

  // From the start of the clip. Without a clip: an error line, nothing plays.
  void Play();
  void Stop();
  bool isPlaying() const { return playing_ && clip_; }
  // Seconds into the clip.
  double time() const { return time_; }

  // Plays `clip` once through a new object at `position`, destroyed when the
  // clip ends. Without a clip: an error line, no object.
  static void PlayClipAtPoint(World& world, AudioClip* clip, const Vector3& position);

  std::string TypeName() const override { return "AudioSource"; }

 protected:
  void Update() override;
  void OnDestroy() override;

 private:
  void Emit(AudioEvent::Kind kind) const;

  Handle<AudioClip> clip_;
  bool loop_ = false;
  bool playing_ = false;
  bool oneShot_ = false;  // made by PlayClipAtPoint
  double time_ = 0;
};

}  // namespace engine
