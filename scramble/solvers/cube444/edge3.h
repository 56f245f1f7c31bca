#pragma once
// Phase-3 edge coordinate: how the 24 wings pair up into twelve 3x3x3-like
// edges, as an even permutation of twelve slots (raw 0..239500799). The first
// four slots are reduced by eight symmetries (11880 raws to 1538 classes), so
// the sym coordinate is class * 20160 + the rest; its distance table keeps
// the depth mod 3 in two bits.

#include <array>
#include <cstdint>
#include <vector>

#include "scramble/solvers/cube444/edge_cube.h"

namespace Skarn::Solvers::Cube444 {

struct Edge3Tables {
  static constexpr int N_SYM = 1538;
  static constexpr int N_RAW = 20160;  // the low part: slots 4..9
  static constexpr int N_EPRUN = N_SYM * N_RAW;
  static constexpr int N_MOVES3 = 20;

  std::vector<std::uint32_t> eprun;  // 16 entries per word
  std::vector<std::int32_t> sym2raw;
  std::vector<std::uint16_t> symstate;  // bit j: symmetry j fixes the representative
  std::vector<std::int32_t> Raw2sym;    // class * 8 + symmetry, by the first four slots
  std::array<std::array<std::int8_t, 12>, 160> mvrot{};
  std::array<std::array<std::int8_t, 12>, 160> mvroto{};
  int done = 0;  // entries given a depth

  std::size_t Bytes() const;
};

class Edge3 {
 public:
  static constexpr std::array<int, 8> syminv = {0, 1, 6, 3, 4, 5, 2, 7};
  // n!/2 (1 below 3).
  static constexpr std::array<int, 13> factX = {
      1, 1, 1, 3, 12, 60, 360, 2520, 20160, 181440, 1814400, 19958400, 239500800};
  static constexpr std::array<int, 12> fullEdgeMap = {0, 2, 4, 6, 1, 3, 7, 5, 8, 9, 10, 11};
  // States within each depth.
  static constexpr std::array<int, 14> prunValues = {1,        4,        16,       55,      324,
                                                     1922,     12275,    77640,    485359,  2778197,
                                                     11742425, 27492416, 31002941, 31006080};
  static constexpr int MAX_DEPTH = 10;

  // For the first wing of each slot, the slot whose second wing is its
  // partner; edgeo tracks the second wings while moves are applied.
  std::array<int, 12> Edge{};
  std::array<int, 12> edgeo = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
  std::array<int, 12> temp{};
  bool isStd = true;

  void Set(int idx);
  void Set(const Edge3& other) { *this = other; }
  // The pairing of c's wings; returns 1 when the second wings form an even
  // permutation of the slots. Leaves edgeo and isStd as they are.
  int Set(const EdgeCube& c);
  // Rank of the first n slots (n = 10: the full coordinate).
  int Get(int n);
  void Std();
  // Phase-3 index m (0..19).
  void Move(int m);
  void Rot(int r);
  void Rotate(int n);
  // Rotates this object to the class representative's frame.
  int Getsym(const Edge3Tables& t);

  // Get(n) of a standard state after move m and rotation r (mr = m << 3 | r),
  // without building an object.
  static int Getmvrot(const std::array<int, 12>& edge, int mr, int n, const Edge3Tables& t);

  static void InitMvrot(Edge3Tables& t);
  static void InitRaw2Sym(Edge3Tables& t);
  static void CreatePrun(Edge3Tables& t);
  static int GetPruning(const std::vector<std::uint32_t>& table, int index) {
    return static_cast<int>(table[static_cast<std::size_t>(index >> 4)] >> ((index & 15) << 1) &
                            3u);
  }
  // Right only on an entry that holds 3 (no depth yet).
  static void SetPruning(std::vector<std::uint32_t>& table, int index, int value) {
    table[static_cast<std::size_t>(index >> 4)] ^= static_cast<std::uint32_t>(value ^ 3)
                                                   << ((index & 15) << 1);
  }
  // The depth of idx, given that it neighbours a state at depth prun; 10
  // when unknown.
  static int Getprun(int idx, int prun, const Edge3Tables& t);
  // The depth of idx, walking down to the goal; 10 when unknown.
  // std::logic_error when the walk finds no step down.
  static int Getprun(int idx, const Edge3Tables& t);
  double InitStatus(const Edge3Tables& t) const {
    return static_cast<double>(t.done) / prunValues[9];
  }

 private:
  // The sym coordinate of the state after phase-3 move m.
  static int MovedSym(const std::array<int, 12>& edge, int m, const Edge3Tables& t);
};

}  // namespace Skarn::Solvers::Cube444
