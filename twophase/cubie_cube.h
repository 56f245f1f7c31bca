#pragma once
// The piece view of a cube: which corner and edge sits in each position and
// how it is turned, with the products, checks and search coordinates.

#include <array>
#include <cstdint>

#include "twophase/face_cube.h"

namespace Tessel {

class CubieCube {
 public:
  using CornerArray = std::array<std::uint8_t, 8>;
  using EdgeArray = std::array<std::uint8_t, 12>;

  // The solved cube.
  constexpr CubieCube() = default;
  constexpr CubieCube(const CornerArray& cp_, const CornerArray& co_, const EdgeArray& ep_,
                      const EdgeArray& eo_)
      : cp(cp_), co(co_), ep(ep_), eo(eo_) {}

  bool operator==(const CubieCube&) const = default;

  // The clockwise quarter turns of U, R, F, D, L, B.
  static const std::array<CubieCube, 6> moveCube;

  FaceCube toFaceCube() const;

  // This cube becomes this * b (b applied after this); b is only read.
  void cornerMultiply(const CubieCube& b);
  void edgeMultiply(const CubieCube& b);
  // Writes the inverse of this cube into c.
  void invCubieCube(CubieCube& c) const;

  std::int16_t cornerParity() const;
  std::int16_t edgeParity() const;
  // 0 for a solvable cube, else the first failing check: -2 edge missing or
  // twice, -3 one edge flipped, -4 corner missing or twice, -5 one corner
  // twisted, -6 permutation parities differ.
  std::int32_t verify() const;

  // Coordinates. Each setter writes only the array its coordinate lives in.
  std::int16_t getTwist() const;
  void setTwist(std::int16_t twist);
  std::int16_t getFlip() const;
  void setFlip(std::int16_t flip);
  std::int16_t getFRtoBR() const;
  void setFRtoBR(std::int16_t idx);
  std::int16_t getURFtoDLF() const;
  void setURFtoDLF(std::int16_t idx);
  std::int16_t getURtoUL() const;
  void setURtoUL(std::int16_t idx);
  std::int16_t getUBtoDF() const;
  void setUBtoDF(std::int16_t idx);
  std::int32_t getURtoDF() const;
  void setURtoDF(std::int32_t idx);
  std::int32_t getURFtoDLB() const;
  void setURFtoDLB(std::int32_t idx);
  std::int32_t getURtoBR() const;
  void setURtoBR(std::int32_t idx);

  // The URtoDF coordinate of the union of the URtoUL group idx1 and the
  // UBtoDF group idx2, or -1 when they share a position in the U or D layer.
  static std::int32_t getURtoDF(std::int16_t idx1, std::int16_t idx2);

  // Binomial coefficient, 0 when n < k.
  static constexpr std::int32_t Cnk(std::int32_t n, std::int32_t k) {
    if (n < k) return 0;
    if (k > n / 2) k = n - k;
    std::int32_t s = 1;
    for (std::int32_t i = 1; i <= k; ++i, --n) s = s * n / i;
    return s;
  }
  // Rotate arr[l..r] one place to the left / right.
  template <std::size_t N>
  static void rotateLeft(std::array<std::uint8_t, N>& arr, int l, int r);
  template <std::size_t N>
  static void rotateRight(std::array<std::uint8_t, N>& arr, int l, int r);
  static void rotateLeftCorner(CornerArray& arr, int l, int r) { rotateLeft(arr, l, r); }
  static void rotateRightCorner(CornerArray& arr, int l, int r) { rotateRight(arr, l, r); }
  static void rotateLeftEdge(EdgeArray& arr, int l, int r) { rotateLeft(arr, l, r); }
  static void rotateRightEdge(EdgeArray& arr, int l, int r) { rotateRight(arr, l, r); }

  CornerArray cp{0, 1, 2, 3, 4, 5, 6, 7};
  CornerArray co{};
  EdgeArray ep{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
  EdgeArray eo{};

 private:
  // Short names for the move rows below.
  using E = Edge;
  using K = Corner;
};

template <std::size_t N>
void CubieCube::rotateLeft(std::array<std::uint8_t, N>& arr, int l, int r) {
  const std::uint8_t first = arr[l];
  for (int i = l; i < r; ++i) arr[i] = arr[i + 1];
  arr[r] = first;
}

template <std::size_t N>
void CubieCube::rotateRight(std::array<std::uint8_t, N>& arr, int l, int r) {
  const std::uint8_t last = arr[r];
  for (int i = r; i > l; --i) arr[i] = arr[i - 1];
  arr[l] = last;
}

// Each row: the piece that fills each position after the turn, and its
// orientation there.
inline constexpr std::array<CubieCube, 6> CubieCube::moveCube{{
    // U
    {{K::UBR, K::URF, K::UFL, K::ULB, K::DFR, K::DLF, K::DBL, K::DRB},
     {0, 0, 0, 0, 0, 0, 0, 0},
     {E::UB, E::UR, E::UF, E::UL, E::DR, E::DF, E::DL, E::DB, E::FR, E::FL, E::BL, E::BR},
     {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    // R
    {{K::DFR, K::UFL, K::ULB, K::URF, K::DRB, K::DLF, K::DBL, K::UBR},
     {2, 0, 0, 1, 1, 0, 0, 2},
     {E::FR, E::UF, E::UL, E::UB, E::BR, E::DF, E::DL, E::DB, E::DR, E::FL, E::BL, E::UR},
     {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    // F
    {{K::UFL, K::DLF, K::ULB, K::UBR, K::URF, K::DFR, K::DBL, K::DRB},
     {1, 2, 0, 0, 2, 1, 0, 0},
     {E::UR, E::FL, E::UL, E::UB, E::DR, E::FR, E::DL, E::DB, E::UF, E::DF, E::BL, E::BR},
     {0, 1, 0, 0, 0, 1, 0, 0, 1, 1, 0, 0}},
    // D
    {{K::URF, K::UFL, K::ULB, K::UBR, K::DLF, K::DBL, K::DRB, K::DFR},
     {0, 0, 0, 0, 0, 0, 0, 0},
     {E::UR, E::UF, E::UL, E::UB, E::DF, E::DL, E::DB, E::DR, E::FR, E::FL, E::BL, E::BR},
     {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    // L
    {{K::URF, K::ULB, K::DBL, K::UBR, K::DFR, K::UFL, K::DLF, K::DRB},
     {0, 1, 2, 0, 0, 2, 1, 0},
     {E::UR, E::UF, E::BL, E::UB, E::DR, E::DF, E::FL, E::DB, E::FR, E::UL, E::DL, E::BR},
     {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    // B
    {{K::URF, K::UFL, K::UBR, K::DRB, K::DFR, K::DLF, K::ULB, K::DBL},
     {0, 0, 1, 2, 0, 0, 2, 1},
     {E::UR, E::UF, E::UL, E::BR, E::DR, E::DF, E::DL, E::BL, E::FR, E::FL, E::UB, E::DB},
     {0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 1, 1}},
}};

}  // namespace Tessel
