#pragma once
// Phase-1 coordinate: which 8 of the 24 centre positions hold the centres of
// one axis, a combination 0..735470, reduced by the 48 cube symmetries to
// 15582 classes (sym value = class * 64 + symmetry).

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "scramble/solvers/cube444/center_cube.h"

namespace Skarn::Solvers::Cube444 {

struct Center1Tables {
  static constexpr int N_SYM = 15582;
  static constexpr int N_RAW = 735471;

  std::vector<std::array<std::uint32_t, 36>> Ctsmv;  // sym value after each move, by class
  std::vector<std::uint32_t> sym2raw;                // class representatives, ascending
  std::vector<std::int8_t> Csprun;                   // distance by class
  std::array<std::array<int, 48>, 48> Symmult{};
  std::array<std::array<int, 36>, 48> Symmove{};
  std::array<int, 48> Syminv{};
  std::array<int, 48> Finish{};
  // Raw to sym value; present only while the move table is built.
  std::vector<std::int32_t> Raw2sym;

  std::size_t Bytes() const;
};

class Center1 {
 public:
  // The whole-cube rotation of each symmetry ("" for 0, 8..15, 24..31 and
  // 40..47, the last 24 of them mirrored).
  static constexpr std::array<std::string_view, 48> Rot2str = {
      "",     "y2",   "x",     "x y2", "x2", "z2", "x'",   "x' y2", "",     "",
      "",     "",     "",      "",     "",   "",   "y z",  "y' z'", "y2 z", "z'",
      "y' z", "y z'", "z",     "z y2", "",   "",   "",     "",      "",     "",
      "",     "",     "y' x'", "y x",  "y'", "y",  "y' x", "y x'",  "y z2", "y' z2",
      "",     "",     "",      "",     "",   "",   "",     ""};

  // 1 where the position holds a centre of the tracked axis. Other labels
  // travel through the symmetry operations too.
  std::array<std::int8_t, 24> Ct{};

  // The goal with the axis on U and D: positions 0..7.
  Center1();
  explicit Center1(const std::array<std::int8_t, 24>& ct) : Ct(ct) {}
  // Flags the centres of axis urf (colour / 2 == urf).
  Center1(const CenterCube& c, int urf);

  void Set(int idx);
  int Get() const;
  void Set(const Center1& other) { Ct = other.Ct; }
  void Move(int m);
  // 0: y2, 1: x, 2: the left-right mirror, 3: y then z; others nothing.
  void Rot(int r);
  // The step from symmetry k to symmetry k + 1.
  void Step(int k);
  // Symmetry n: steps 0..n-1 from the identity.
  void Rotate(int n);
  // class * 64 + symmetry. With Raw2sym present a lookup; otherwise the
  // first symmetry that turns this into a representative (this object is
  // stepped round all 48 and ends as it began). std::logic_error when none
  // does, which no valid state allows.
  int Getsym(const Center1Tables& t);
  // The symmetry that solves the colours of c; -1 when none does.
  static int GetSolvedSym(const CenterCube& c);
  bool operator==(const Center1&) const = default;

  static void InitSym(Center1Tables& t);
  static void InitSym2Raw(Center1Tables& t);
  static void CreateMoveTable(Center1Tables& t);
  static void CreatePrun(Center1Tables& t);
};

}  // namespace Skarn::Solvers::Cube444
