#pragma once
// Writes sound files through libsndfile: the sample app's sounds at build
// time and the tests' fixtures at test time, so no audio file is kept in
// the source tree. The content is a quiet sine tone.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace tools {

enum class SoundFormat {
  kWavPcm16,
  kWavPcmU8,
  kWavFloat,
  kWavExtensible,  // WAVE_FORMAT_EXTENSIBLE, 16-bit PCM
  kOggVorbis,
};

struct SoundSpec {
  SoundFormat format = SoundFormat::kWavPcm16;
  int channels = 1;
  int rate = 22050;
  std::int64_t frames = 22050;
  // Stored as the file's title (a WAV's LIST chunk) when not empty.
  std::string title = {};
};

// The file's bytes; throws std::runtime_error when libsndfile refuses.
std::vector<std::uint8_t> WriteSound(const SoundSpec& spec);
// Writes `seconds` of mono 22,050 Hz sound to `file`: 16-bit WAV for ".wav",
// Vorbis for ".ogg"; throws std::runtime_error for other names or failures.
void WriteSoundFile(const std::filesystem::path& file, double seconds);

}  // namespace tools
