// tessel: the headless host. Builds the first scene and runs frames.

#include <iostream>
#include <string_view>
#include <vector>

#include "app/tessel_app.h"
#include "engine/world.h"

int main(int argc, char** argv) {
  const std::vector<std::string_view> args(argv + 1, argv + argc);
  auto parsed = app::ParseOptions(args);
  if (const auto* error = std::get_if<std::string>(&parsed)) {
    std::cerr << "tessel: " << *error << '\n' << app::kUsage;
    return 2;
  }
  engine::World world;
  return app::Run(std::get<app::Options>(parsed), world);
}
