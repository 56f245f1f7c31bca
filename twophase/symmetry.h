#pragma once
// Symmetry reduction of the search's pair tables, at build time. The eight
// symmetries that keep each axis in place (the half turns of the whole cube
// about its three axes, each with or without the left-right mirror) send
// each coordinate the tables pair to another value of the same coordinate,
// and each move to another move. A distance over a pair of coordinates is
// therefore the same at a state and at its images, so its table needs one
// row per class of the first coordinate, with the second coordinate moved
// by the symmetry that brings the first to its class's representative.

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

namespace Tessel::Symmetry {

inline constexpr int kCount = 8;

// imagesOfMoves[s][m]: the move that m becomes under symmetry s.
std::array<std::array<int, 18>, kCount> ImagesOfMoves();

// The successor of a coordinate value by the move in a table column.
using Successor = std::function<std::int32_t(std::int32_t value, int column)>;
// conjugates[x][s]: x's image under symmetry s, found from the move table
// alone: the image of the value that a move sequence reaches from 0 is the
// value that the images of its moves reach. columnMoves gives each
// column's move. Throws std::logic_error when the table is not closed under
// the symmetries, or does not reach every value from 0.
using Conjugates = std::vector<std::array<std::int32_t, kCount>>;
Conjugates Conjugate(std::int32_t size, std::span<const int> columnMoves, const Successor& next);

struct Classes {
  // Per value x: kCount * class + s, where conjugates[x][s] is the class's
  // representative (its smallest member).
  std::vector<std::uint16_t> classAndSymmetry;
  std::vector<std::int32_t> representatives;  // per class
};
Classes Classify(const Conjugates& conjugates);

// The 4-bit table of distance(x, y) at class * ySize + y, x the class's
// representative: distance(x', y') = table[class(x') * ySize + conj(y', s)]
// with s from classAndSymmetry[x'].
std::vector<std::uint8_t> ReducedTable(
    const Classes& classes, std::int32_t ySize,
    const std::function<std::uint8_t(std::int32_t x, std::int32_t y)>& distance);

}  // namespace Tessel::Symmetry
