#pragma once
// The shapes of the two layers (which slots hold corners) and their move
// and pruning tables, for the first phase of the search.

#include <array>
#include <bit>
#include <cstddef>

namespace Skarn::Solvers::Square1 {

class Shape {
 public:
  static constexpr int N_SHAPES = 3678;
  // Shape index: position in ShapeIdx << 1 | piece parity.
  static constexpr int N_INDEXES = 2 * N_SHAPES;
  // The pruning tables are longer than the indexes; the rest stays -1.
  static constexpr int N_PRUN = 7536;

  // Every possible half-layer of six slots (bit set: corner slot, first slot
  // most significant).
  static constexpr std::array<int, 13> Halflayer = {0x00, 0x03, 0x06, 0x0C, 0x0F, 0x18, 0x1B,
                                                    0x1E, 0x30, 0x33, 0x36, 0x3C, 0x3F};

  // Every shape ul << 18 | ur << 12 | dl << 6 | dr of half-layers holding
  // eight corners (16 corner slots), ascending.
  static constexpr std::array<int, N_SHAPES> ShapeIdx = [] {
    std::array<int, N_SHAPES> shapes{};
    std::size_t n = 0;
    for (const int ul : Halflayer) {
      for (const int ur : Halflayer) {
        for (const int dl : Halflayer) {
          const int need = 16 - std::popcount(static_cast<unsigned>(ul << 12 | ur << 6 | dl));
          for (const int dr : Halflayer) {
            if (std::popcount(static_cast<unsigned>(dr)) == need) {
              shapes[n++] = ul << 18 | ur << 12 | dl << 6 | dr;
            }
          }
        }
      }
    }
    return shapes;
  }();

  // Move and pruning tables by shape index. TopMove and BottomMove hold the
  // slots turned (low four bits) | the resulting shape index << 4: the
  // smallest turn after which the layer can twist again.
  struct Tables {
    std::array<int, N_INDEXES> TopMove{};
    std::array<int, N_INDEXES> BottomMove{};
    std::array<int, N_INDEXES> TwistMove{};
    // Twists and turns to any of the four cube shapes, and to the solved
    // shape only.
    std::array<int, N_PRUN> ShapePrun{};
    std::array<int, N_PRUN> ShapePrunOpt{};

    void Init();
  };

  // Corner bits of the top and bottom rings (12 each, slot 0 or 12 most
  // significant) and the piece parity.
  int _top = 0;
  int _bottom = 0;
  int _parity = 0;

  // The index of shape bits shp & 0xFFFFFF with parity shp >> 24; a shape
  // not in ShapeIdx is an assertion failure.
  static int GetShape2Idx(int shp);
  int GetIdx() const;
  // idx in 0..N_INDEXES - 1 (else an assertion failure).
  void SetIdx(int idx);

  // Turn the top (bottom) to the next position where it can twist; returns
  // the slots turned.
  int TopMoveMth();
  int BottomMoveMth();
  void TwistMoveMth();

 private:
  int TurnMth(int& layer);
};

}  // namespace Skarn::Solvers::Square1
