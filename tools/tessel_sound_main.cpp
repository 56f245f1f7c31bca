// tessel-sound FILE SECONDS: writes a tone of that length (".wav" or ".ogg").
#include <charconv>
#include <iostream>
#include <string_view>

#include "tools/sound_writer.h"

int main(int argc, char** argv) {
  double seconds = 0;
  const std::string_view length = argc == 3 ? argv[2] : "";
  const auto [end, error] = std::from_chars(length.data(), length.data() + length.size(), seconds);
  if (argc != 3 || error != std::errc() || end != length.data() + length.size()) {
    std::cerr << "usage: tessel-sound FILE SECONDS\n";
    return 2;
  }
  try {
    tools::WriteSoundFile(argv[1], seconds);
  } catch (const std::exception& e) {
    std::cerr << "tessel-sound: " << e.what() << '\n';
    return 1;
  }
  return 0;
}
