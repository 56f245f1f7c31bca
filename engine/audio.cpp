#include "engine/audio.h"

#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>

#include "engine/package.h"
#include "engine/world.h"

namespace engine {
namespace {

// libsndfile's virtual I/O over bytes in memory, read only.
struct MemoryFile {
  std::span<const std::uint8_t> bytes;
  sf_count_t at = 0;
};

MemoryFile& FileOf(void* user) { return *static_cast<MemoryFile*>(user); }

sf_count_t Length(void* user) { return static_cast<sf_count_t>(FileOf(user).bytes.size()); }

sf_count_t Seek(sf_count_t offset, int whence, void* user) {
  MemoryFile& file = FileOf(user);
  const sf_count_t size = static_cast<sf_count_t>(file.bytes.size());
  const sf_count_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? file.at : size;
  if (offset < -base || offset > std::numeric_limits<sf_count_t>::max() - base) return -1;
  file.at = base + offset;
  return file.at;
}

sf_count_t Read(void* target, sf_count_t count, void* user) {
  MemoryFile& file = FileOf(user);
  const sf_count_t size = static_cast<sf_count_t>(file.bytes.size());
  const sf_count_t available = file.at < size ? size - file.at : 0;
  const sf_count_t taken = std::clamp<sf_count_t>(count, 0, available);
  if (taken > 0) std::memcpy(target, file.bytes.data() + file.at, static_cast<std::size_t>(taken));
  file.at += taken;
  return taken;
}

sf_count_t Write(const void*, sf_count_t, void*) { return 0; }

sf_count_t Tell(void* user) { return FileOf(user).at; }

struct SoundFileCloser {
  void operator()(SNDFILE* file) const { sf_close(file); }
};

// libsndfile reads a data chunk that the file cuts short as a shorter clip
// and notes the header's larger claim in its log ("data : 352800 (should be
// 956)"). A clip cut short is damage, so it is refused.
bool IsCutShort(SNDFILE* file) {
  char info[4096] = {};
  sf_command(file, SFC_GET_LOG_INFO, info, sizeof info);
  for (const char* line = info; line && *line; line = std::strchr(line, '\n')) {
    if (*line == '\n') ++line;
    long long claimed = 0;
    long long present = 0;
    if (std::sscanf(line, "data : %lld (should be %lld)", &claimed, &present) == 2 &&
        present < claimed)
      return true;
  }
  return false;
}

std::string ClipName(std::string_view entryName) {
  return std::string(WithoutKindExtension(entryName.substr(entryName.find_last_of('/') + 1)));
}

std::string Fixed2(double value) {
  char text[64];
  std::snprintf(text, sizeof text, "%.2f", value);
  return text;
}

}  // namespace

std::unique_ptr<AudioClip> AudioClip::Decode(std::span<const std::uint8_t> bytes,
                                             std::string_view entryName, Log& log) {
  const auto refuse = [&](std::string_view why) -> std::unique_ptr<AudioClip> {
    log.Error("Audio clip " + std::string(entryName) + " cannot be read: " + std::string(why));
    return nullptr;
  };
  MemoryFile memory{bytes};
  SF_VIRTUAL_IO io{Length, Seek, Read, Write, Tell};
  SF_INFO info{};
  std::unique_ptr<SNDFILE, SoundFileCloser> file(sf_open_virtual(&io, SFM_READ, &info, &memory));
  if (!file) return refuse(sf_strerror(nullptr));
  if (info.channels <= 0 || info.samplerate <= 0) return refuse("no channels or no sample rate");
  // An OGG stream without a readable end gives no length at all.
  if (info.frames <= 0 || info.frames == SF_COUNT_MAX) return refuse("no frames");
  if (IsCutShort(file.get())) return refuse("the file is shorter than its header says");
  return std::make_unique<AudioClip>(DecodeOnly{}, ClipName(entryName), info.channels,
                                     info.samplerate, static_cast<std::int64_t>(info.frames));
}

std::string ToString(const AudioEvent& event) {
  switch (event.kind) {
    case AudioEvent::Kind::kPlay: {
      std::string text =
          "play " + event.clip + (event.loop ? " loop " : " ") + Fixed2(event.length) + " s";
      if (event.point) {
        text += " at (" + Fixed2(event.point->x) + ", " + Fixed2(event.point->y) + ", " +
                Fixed2(event.point->z) + ")";
      }
      return text;
    }
    case AudioEvent::Kind::kStop:
      return "stop " + event.clip;
    case AudioEvent::Kind::kEnd:
      return "end " + event.clip;
  }
  return {};
}

void AudioSource::SetClip(AudioClip* clip) {
  if (clip == clip_.get()) return;
  Stop();
  clip_ = clip;
}

void AudioSource::Play() {
  if (!clip_) {
    world().log().Error("AudioSource.Play: " + sceneObject().name() + " has no clip");
    return;
  }
  playing_ = true;
  time_ = 0;
  Emit(AudioEvent::Kind::kPlay);
}

void AudioSource::Stop() {
  if (!isPlaying()) {
    playing_ = false;
    return;
  }
  Emit(AudioEvent::Kind::kStop);
  playing_ = false;
  time_ = 0;
}

void AudioSource::Update() {
  if (!isPlaying()) {
    if (oneShot_) world().Destroy(sceneObject());
    return;
  }
  const double length = clip_->length();
  time_ += world().deltaTime();
  if (time_ + 1e-9 < length) return;
  if (loop_) {
    time_ = std::fmod(time_, length);
    return;
  }
  Emit(AudioEvent::Kind::kEnd);
  playing_ = false;
  time_ = 0;
  if (oneShot_) world().Destroy(sceneObject());
}

void AudioSource::OnDestroy() { Stop(); }

void AudioSource::Emit(AudioEvent::Kind kind) const {
  AudioEvent event{kind, clip_->name(), loop_, clip_->length(), std::nullopt};
  if (oneShot_) event.point = transform().localPosition();
  world().EmitAudio(event);
}

void AudioSource::PlayClipAtPoint(World& world, AudioClip* clip, const Vector3& position) {
  if (clip == nullptr) {
    world.log().Error("AudioSource.PlayClipAtPoint: no clip");
    return;
  }
  SceneObject& object = world.CreateObject("One shot audio");
  object.transform().SetLocalPosition(position);
  AudioSource* source = object.AddComponent<AudioSource>();
  source->oneShot_ = true;
  source->SetClip(clip);
  source->Play();
}

}  // namespace engine
