// Build-time tool: computes the solver's tables and writes them as two
// blobs for tables.S to embed: the twelve table blocks, and the search's
// derived layouts.

#include <cstdio>
#include <fstream>
#include <vector>

#include "twophase/coord_cube.h"

namespace {

bool Write(const char* path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  out.close();
  if (!out) std::fprintf(stderr, "twophase_tablegen: cannot write %s\n", path);
  return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: twophase_tablegen TABLES SEARCH_LAYOUT\n");
    return 2;
  }
  const Tessel::TableSet tables = Tessel::CoordCube::BuildAll();
  const bool ok = Write(argv[1], Tessel::CoordCube::Serialize(tables)) &&
                  Write(argv[2], Tessel::CoordCube::SerializeSearchLayout(tables));
  return ok ? 0 : 1;
}
