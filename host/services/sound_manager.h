#pragma once
// Music and sound effects, registered as "SoundManager". The music plays on
// the audio source of the manager's own object; effects play at a point
// through the engine's temporary sources. Both stand behind the user's
// switches in the preferences, "Tessel_BackSound" and "Tessel_SoundEffect":
// on only when the value is exactly 1 (an absent key, or one stored as
// another kind, reads as 1). Clips come from the built-in resources and
// are cached by path.

#include <map>
#include <string>

#include "engine/audio.h"
#include "engine/vector.h"
#include "host/bus/base.h"
#include "host/bus/manager_name.h"

namespace host {

class SoundManager : public Manager {
 public:
  // The preference keys: AppConst::AppPrefix + "BackSound" / "SoundEffect".
  static const std::string& BackSoundKey();
  static const std::string& SoundEffectKey();

  // Stores the clip under `key` unless the key has a live clip or the clip
  // is absent.
  void Add(const std::string& key, engine::AudioClip* value);
  engine::AudioClip* Get(const std::string& key) const;
  // The cached clip, else the built-in resource at `path` (cached when
  // found); nullptr when there is none.
  engine::AudioClip* LoadAudioClip(const std::string& path);

  bool CanPlayBackSound() const;
  bool CanPlaySoundEffect() const;
  // Keeps the music when the playing clip is the one `name` names (its last
  // "/" segment equals the clip's name exactly) and `canPlay` holds; with
  // `canPlay` false, stops it, clears the clip and clears memory; otherwise
  // loops the clip at `name` (nothing plays, silently, when there is none).
  // The preference is not read here. Throws when the manager's object has
  // no audio source.
  void PlayBacksound(const std::string& name, bool canPlay);
  // Plays `clip` once at `position` when effects are on; an absent clip is
  // the engine's error line.
  void Play(engine::AudioClip* clip, const engine::Vector3& position);

  // The music source, taken from the manager's object on first use (on a
  // ready start the scripts call in before this component starts). Throws
  // when there is none.
  engine::AudioSource& audio();

  std::string TypeName() const override { return "SoundManager"; }

 protected:
  void Start() override;

 private:
  engine::Handle<engine::AudioSource> audio_;
  std::map<std::string, engine::Handle<engine::AudioClip>> sounds;
};

// Base's accessor sits beside the class it returns.
inline host::SoundManager* Base::SoundManager() {
  return CachedManager(m_SoundMgr, ManagerName::Sound);
}

}  // namespace host
