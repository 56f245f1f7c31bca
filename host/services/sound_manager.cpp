#include "host/services/sound_manager.h"

#include <stdexcept>

#include "engine/resources.h"
#include "engine/world.h"
#include "host/util/app_const.h"
#include "host/util/util.h"

namespace host {
namespace {

bool SwitchIsOn(engine::World& world, const std::string& key) {
  return world.preferences().GetInt(key, 1) == 1;
}

std::string_view LastSegment(std::string_view path) {
  return path.substr(path.find_last_of('/') + 1);
}

}  // namespace

const std::string& SoundManager::BackSoundKey() {
  static const std::string key = std::string(AppConst::AppPrefix) + "BackSound";
  return key;
}

const std::string& SoundManager::SoundEffectKey() {
  static const std::string key = std::string(AppConst::AppPrefix) + "SoundEffect";
  return key;
}

void SoundManager::Start() {
  if (!audio_) audio_ = sceneObject().GetComponent<engine::AudioSource>();
}

engine::AudioSource& SoundManager::audio() {
  if (!audio_) audio_ = sceneObject().GetComponent<engine::AudioSource>();
  if (!audio_)
    throw std::runtime_error("SoundManager: " + sceneObject().name() + " has no AudioSource");
  return *audio_;
}

void SoundManager::Add(const std::string& key, engine::AudioClip* value) {
  if (value == nullptr) return;
  engine::Handle<engine::AudioClip>& slot = sounds[key];
  if (!slot) slot = value;
}

engine::AudioClip* SoundManager::Get(const std::string& key) const {
  const auto found = sounds.find(key);
  return found == sounds.end() ? nullptr : found->second.get();
}

engine::AudioClip* SoundManager::LoadAudioClip(const std::string& path) {
  if (engine::AudioClip* cached = Get(path)) return cached;
  const engine::Handle<engine::LoadedAsset> asset =
      world().resources().Load(path, engine::AssetType::kAudioClip);
  engine::AudioClip* clip = asset ? asset->audioClip() : nullptr;
  Add(path, clip);
  return clip;
}

bool SoundManager::CanPlayBackSound() const { return SwitchIsOn(world(), BackSoundKey()); }

bool SoundManager::CanPlaySoundEffect() const { return SwitchIsOn(world(), SoundEffectKey()); }

void SoundManager::PlayBacksound(const std::string& name, bool canPlay) {
  engine::AudioSource& music = audio();
  const engine::AudioClip* playing = music.clip();
  const bool same = playing != nullptr && !name.empty() && LastSegment(name) == playing->name();
  if (same && canPlay) return;  // the music goes on
  if (!canPlay) {
    music.Stop();
    music.SetClip(nullptr);
    Util::ClearMemory();
    return;
  }
  music.SetLoop(true);
  music.SetClip(LoadAudioClip(name));
  if (music.clip() != nullptr) music.Play();
}

void SoundManager::Play(engine::AudioClip* clip, const engine::Vector3& position) {
  if (CanPlaySoundEffect()) engine::AudioSource::PlayClipAtPoint(world(), clip, position);
}

}  // namespace host
