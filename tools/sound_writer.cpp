#include "tools/sound_writer.h"

#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <limits>
#include <memory>
#include <stdexcept>

namespace tools {
namespace {

// libsndfile's virtual I/O over a growing buffer.
struct Buffer {
  std::vector<std::uint8_t> bytes;
  sf_count_t at = 0;
};

Buffer& BufferOf(void* user) { return *static_cast<Buffer*>(user); }

sf_count_t Length(void* user) { return static_cast<sf_count_t>(BufferOf(user).bytes.size()); }

sf_count_t Seek(sf_count_t offset, int whence, void* user) {
  Buffer& buffer = BufferOf(user);
  const sf_count_t base = whence == SEEK_SET   ? 0
                          : whence == SEEK_CUR ? buffer.at
                                               : static_cast<sf_count_t>(buffer.bytes.size());
  if (offset < -base || offset > std::numeric_limits<sf_count_t>::max() - base) return -1;
  buffer.at = base + offset;
  return buffer.at;
}

sf_count_t Read(void* target, sf_count_t count, void* user) {
  Buffer& buffer = BufferOf(user);
  const sf_count_t size = static_cast<sf_count_t>(buffer.bytes.size());
  const sf_count_t taken =
      std::clamp<sf_count_t>(count, 0, std::max<sf_count_t>(size - buffer.at, 0));
  if (taken > 0)
    std::memcpy(target, buffer.bytes.data() + buffer.at, static_cast<std::size_t>(taken));
  buffer.at += taken;
  return taken;
}

sf_count_t Write(const void* source, sf_count_t count, void* user) {
  Buffer& buffer = BufferOf(user);
  if (count <= 0) return 0;
  const auto end = static_cast<std::size_t>(buffer.at + count);
  if (buffer.bytes.size() < end) buffer.bytes.resize(end);
  std::memcpy(buffer.bytes.data() + buffer.at, source, static_cast<std::size_t>(count));
  buffer.at += count;
  return count;
}

sf_count_t Tell(void* user) { return BufferOf(user).at; }

int FormatOf(SoundFormat format) {
  switch (format) {
    case SoundFormat::kWavPcm16:
      return SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    case SoundFormat::kWavPcmU8:
      return SF_FORMAT_WAV | SF_FORMAT_PCM_U8;
    case SoundFormat::kWavFloat:
      return SF_FORMAT_WAV | SF_FORMAT_FLOAT;
    case SoundFormat::kWavExtensible:
      return SF_FORMAT_WAVEX | SF_FORMAT_PCM_16;
    case SoundFormat::kOggVorbis:
      return SF_FORMAT_OGG | SF_FORMAT_VORBIS;
  }
  return 0;
}

struct SoundFileCloser {
  void operator()(SNDFILE* file) const { sf_close(file); }
};

}  // namespace

std::vector<std::uint8_t> WriteSound(const SoundSpec& spec) {
  Buffer buffer;
  SF_VIRTUAL_IO io{Length, Seek, Read, Write, Tell};
  SF_INFO info{};
  info.channels = spec.channels;
  info.samplerate = spec.rate;
  info.format = FormatOf(spec.format);
  {
    std::unique_ptr<SNDFILE, SoundFileCloser> file(sf_open_virtual(&io, SFM_WRITE, &info, &buffer));
    if (!file) throw std::runtime_error(std::string("cannot write sound: ") + sf_strerror(nullptr));
    if (!spec.title.empty()) sf_set_string(file.get(), SF_STR_TITLE, spec.title.c_str());
    constexpr std::int64_t kBlock = 4096;
    std::vector<float> samples(static_cast<std::size_t>(kBlock * spec.channels));
    for (std::int64_t done = 0; done < spec.frames;) {
      const std::int64_t count = std::min(kBlock, spec.frames - done);
      for (std::int64_t k = 0; k < count; ++k) {
        const float value = 0.25f * std::sin(static_cast<float>(done + k) * 0.0628f);
        for (int c = 0; c < spec.channels; ++c)
          samples[static_cast<std::size_t>(k * spec.channels + c)] = value;
      }
      if (sf_writef_float(file.get(), samples.data(), count) != count)
        throw std::runtime_error(std::string("cannot write sound: ") + sf_strerror(file.get()));
      done += count;
    }
  }
  return std::move(buffer.bytes);
}

void WriteSoundFile(const std::filesystem::path& file, double seconds) {
  SoundSpec spec;
  const std::string extension = file.extension().string();
  if (extension == ".wav") {
    spec.format = SoundFormat::kWavPcm16;
  } else if (extension == ".ogg") {
    spec.format = SoundFormat::kOggVorbis;
  } else {
    throw std::runtime_error("a sound file name ends in .wav or .ogg: " + file.string());
  }
  if (!(seconds > 0) || seconds > 3600) throw std::runtime_error("a length of 0 to 3600 s");
  spec.frames = std::llround(seconds * spec.rate);
  const std::vector<std::uint8_t> bytes = WriteSound(spec);
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + file.string());
}

}  // namespace tools
