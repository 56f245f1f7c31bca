// tessel: the headless host. Builds the first scene and runs frames.
// stdout carries what the app shows (the start panel, the scripts' prints,
// the sounds played), a line at a time; every log line goes to stderr.
// Standard input takes terminal commands.

#include <unistd.h>

#include <cstdio>
#include <exception>
#include <iostream>
#include <string_view>
#include <vector>

#include "app/tessel_app.h"
#include "engine/world.h"

namespace {

void WriteToStderr(engine::LogLevel level, std::string_view text) {
  static constexpr const char* kMarks[] = {"", "warning: ", "error: "};
  std::string line = kMarks[static_cast<int>(level)];
  line.append(text).push_back('\n');
  std::fwrite(line.data(), 1, line.size(), stderr);
}

}  // namespace

int main(int argc, char** argv) {
  // Whatever escapes (no home directory for the defaults, a vanished working
  // directory) ends the program with its reason, not an abort.
  try {
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    auto parsed = app::ParseOptions(args);
    if (const auto* error = std::get_if<std::string>(&parsed)) {
      std::cerr << "tessel: " << *error << '\n' << app::kUsage;
      return 2;
    }
    switch (std::get<app::Options>(parsed).request) {
      case app::Options::Request::kUsage:
        std::cout << app::kUsage;
        return 0;
      case app::Options::Request::kVersion:
        std::cout << app::VersionLine() << '\n';
        return 0;
      case app::Options::Request::kRun:
        break;
    }
    // Whole lines as they come, also into a pipe or a file.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    engine::World world;
    world.log().SetSink(WriteToStderr);
    world.SetAudioSink([](const engine::AudioEvent& event) {
      std::printf("sound: %s\n", engine::ToString(event).c_str());
    });
    app::Options options = std::get<app::Options>(parsed);
    options.commandsFd = STDIN_FILENO;
    return app::Run(options, world);
  } catch (const std::exception& error) {
    std::cerr << "tessel: " << error.what() << '\n';
    return 1;
  }
}
