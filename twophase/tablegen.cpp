// Build-time tool: computes the solver's tables and writes them as one blob
// for tables.S to embed.

#include <cstdio>
#include <fstream>

#include "twophase/coord_cube.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: twophase_tablegen OUTPUT\n");
    return 2;
  }
  const auto blob = Tessel::CoordCube::Serialize(Tessel::CoordCube::BuildAll());
  std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(blob.data()), static_cast<std::streamsize>(blob.size()));
  out.close();
  if (!out) {
    std::fprintf(stderr, "twophase_tablegen: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
