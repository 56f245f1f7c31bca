#include "twophase/symmetry.h"

#include <algorithm>
#include <deque>
#include <stdexcept>

#include "twophase/coord_cube.h"

namespace Tessel::Symmetry {
namespace {

// Moves are 3 * axis + power - 1 with axes U R F D L B.
constexpr int kU = 0, kR = 1, kF = 2, kD = 3, kL = 4, kB = 5;

int Image(int move, const std::array<int, 6>& axisImage, bool mirrored) {
  const int power = move % 3 + 1;
  // A mirror turns every clockwise quarter turn into an anticlockwise one.
  const int imagePower = mirrored ? 4 - power : power;
  return 3 * axisImage[move / 3] + imagePower - 1;
}

}  // namespace

std::array<std::array<int, 18>, kCount> ImagesOfMoves() {
  // The half turn about U-D swaps R with L and F with B; the one about R-L
  // swaps U with D and F with B; the mirror swaps R with L.
  constexpr std::array<int, 6> kIdentity{kU, kR, kF, kD, kL, kB};
  constexpr std::array<int, 6> kAboutUD{kU, kL, kB, kD, kR, kF};
  constexpr std::array<int, 6> kAboutRL{kD, kR, kB, kU, kL, kF};
  constexpr std::array<int, 6> kMirrorRL{kU, kL, kF, kD, kR, kB};
  std::array<std::array<int, 18>, kCount> images{};
  for (int s = 0; s < kCount; ++s) {
    auto axes = kIdentity;
    const auto apply = [&axes](const std::array<int, 6>& map) {
      for (int& a : axes) a = map[a];
    };
    if ((s & 1) != 0) apply(kAboutUD);
    if ((s & 2) != 0) apply(kAboutRL);
    const bool mirrored = (s & 4) != 0;
    if (mirrored) apply(kMirrorRL);
    for (int m = 0; m < 18; ++m) images[s][m] = Image(m, axes, mirrored);
  }
  return images;
}

Conjugates Conjugate(std::int32_t size, std::span<const int> columnMoves, const Successor& next) {
  const auto images = ImagesOfMoves();
  // The column of each move, to follow a move's image in the same table.
  std::array<int, 18> columnOf;
  columnOf.fill(-1);
  for (std::size_t k = 0; k < columnMoves.size(); ++k) {
    columnOf[columnMoves[k]] = static_cast<int>(k);
  }
  constexpr std::int32_t kUnset = -1;
  Conjugates conjugates(size);
  for (auto& row : conjugates) row.fill(kUnset);
  conjugates[0].fill(0);
  std::deque<std::int32_t> queue{0};
  std::int32_t reached = 1;
  while (!queue.empty()) {
    const std::int32_t x = queue.front();
    queue.pop_front();
    for (std::size_t k = 0; k < columnMoves.size(); ++k) {
      const std::int32_t y = next(x, static_cast<int>(k));
      const bool fresh = conjugates[y][0] == kUnset;
      for (int s = 0; s < kCount; ++s) {
        const int imageColumn = columnOf[images[s][columnMoves[k]]];
        if (imageColumn < 0) throw std::logic_error("a move's image is not in the table");
        const std::int32_t image = next(conjugates[x][s], imageColumn);
        if (fresh) {
          conjugates[y][s] = image;
        } else if (conjugates[y][s] != image) {
          throw std::logic_error("the coordinate is not closed under the symmetries");
        }
      }
      if (fresh) {
        queue.push_back(y);
        ++reached;
      }
    }
  }
  if (reached != size) throw std::logic_error("the move table does not reach every value");
  return conjugates;
}

Classes Classify(const Conjugates& conjugates) {
  Classes classes;
  classes.classAndSymmetry.resize(conjugates.size());
  std::vector<std::int32_t> classOfRepresentative(conjugates.size(), -1);
  for (std::size_t x = 0; x < conjugates.size(); ++x) {
    const auto& images = conjugates[x];
    const auto smallest = std::min_element(images.begin(), images.end());
    const auto representative = *smallest;
    auto& classIndex = classOfRepresentative[representative];
    if (classIndex < 0) {
      classIndex = static_cast<std::int32_t>(classes.representatives.size());
      classes.representatives.push_back(representative);
    }
    const auto s = static_cast<std::int32_t>(smallest - images.begin());
    classes.classAndSymmetry[x] = static_cast<std::uint16_t>(kCount * classIndex + s);
  }
  return classes;
}

std::vector<std::uint8_t> ReducedTable(
    const Classes& classes, std::int32_t ySize,
    const std::function<std::uint8_t(std::int32_t x, std::int32_t y)>& distance) {
  const auto entries = static_cast<std::int32_t>(classes.representatives.size()) * ySize;
  std::vector<std::uint8_t> table((entries + 1) / 2, 0xFF);
  for (std::int32_t i = 0; i < entries; ++i) {
    CoordCube::setPruning(table.data(), i, distance(classes.representatives[i / ySize], i % ySize));
  }
  return table;
}

}  // namespace Tessel::Symmetry
