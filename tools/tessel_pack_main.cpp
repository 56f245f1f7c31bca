// tessel-pack SRC OUT [--version V] [--resources DIR]...: builds an app's
// content folder.
#include <iostream>
#include <string>
#include <string_view>

#include "tools/pack.h"

int main(int argc, char** argv) {
  tools::PackOptions options;
  std::vector<std::string_view> positional;
  for (int k = 1; k < argc; ++k) {
    const std::string_view arg = argv[k];
    if (arg == "--version" && k + 1 < argc) {
      options.version = argv[++k];
    } else if (arg == "--resources" && k + 1 < argc) {
      options.resources.emplace_back(argv[++k]);
    } else if (arg.starts_with("--")) {
      positional.clear();
      break;
    } else {
      positional.push_back(arg);
    }
  }
  if (positional.size() != 2) {
    std::cerr << "usage: tessel-pack SRC OUT [--version V] [--resources DIR]...\n";
    return 2;
  }
  options.source = positional[0];
  options.output = positional[1];
  if (const std::string warning = tools::VersionWarning(options.version); !warning.empty())
    std::cerr << "tessel-pack: warning: " << warning << '\n';
  try {
    tools::Pack(options);
  } catch (const std::exception& e) {
    std::cerr << "tessel-pack: " << e.what() << '\n';
    return 1;
  }
  return 0;
}
