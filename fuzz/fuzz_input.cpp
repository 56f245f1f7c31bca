#include "fuzz/fuzz_input.h"

#include <cstdio>
#include <cstdlib>

#include "testing/cube_simulator.h"

namespace fuzz {

void Fail(std::string_view what, std::string_view detail) {
  std::fprintf(stderr, "property broken: %.*s %.*s\n", static_cast<int>(what.size()), what.data(),
               static_cast<int>(detail.size()), detail.data());
  std::abort();
}

std::string ScrambledFacelets(FuzzInput& input, int moves) {
  testkit::CubeSimulator cube;
  for (int i = 0; i < moves; ++i) {
    const std::uint8_t byte = input.Byte();
    cube.Turn(byte % 6, byte / 6 % 3 + 1);
  }
  return cube.Facelets();
}

}  // namespace fuzz
