#pragma once
// The 3x3x3 cube at the level of pieces: products, inverse, conjugation by
// the 16 symmetries that keep the U-D axis, raw and symmetry-reduced
// coordinates. A product a * b means "a, then b".

#include <array>
#include <cstdint>
#include <vector>

namespace Skarn::Solvers::Cube333 {

struct SymTables;

class CubieCube {
 public:
  // Corner positions URF UFL ULB UBR DFR DLF DBL DRB; edge positions UR UF
  // UL UB DR DF DL DB FR FL BL BR. CO 3..5 are mirrored twists (symmetry
  // cubes only).
  std::array<std::int8_t, 8> CP = {0, 1, 2, 3, 4, 5, 6, 7};
  std::array<std::int8_t, 8> CO = {};
  std::array<std::int8_t, 12> EP = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
  std::array<std::int8_t, 12> EO = {};

  CubieCube() = default;
  // Solved, then SetCPerm(cperm), SetTwist(twist), the 12-edge code eperm
  // and SetFlip(flip).
  CubieCube(int cperm, int twist, int eperm, int flip);
  void Copy(const CubieCube& c) { *this = c; }
  bool operator==(const CubieCube&) const = default;

  static void CornMult(const CubieCube& a, const CubieCube& b, CubieCube& prod);
  static void EdgeMult(const CubieCube& a, const CubieCube& b, CubieCube& prod);
  // b = CubeSym[SymInv[idx]] * a * CubeSym[idx].
  static void CornConjugate(const CubieCube& a, int idx, CubieCube& b, const SymTables& t);
  static void EdgeConjugate(const CubieCube& a, int idx, CubieCube& b, const SymTables& t);

  void InvCubieCube();
  // URF2 * this * URF1: the cube seen after turning the whole cube 120
  // degrees about the URF-DBL diagonal.
  void URFConjugate();
  // 0, or -2 (edges), -3 (edge flips), -4 (corners), -5 (twists), -6 (parity).
  int Verify() const;

  int GetTwist() const;
  void SetTwist(int twist);
  int GetFlip() const;
  void SetFlip(int flip);
  int GetCPerm() const;
  void SetCPerm(int idx);
  int GetEPerm() const;
  void SetEPerm(int idx);
  int GetUDSlice() const;
  void SetUDSlice(int idx);
  int GetU4Comb() const;
  int GetD4Comb() const;
  int GetMPerm() const;
  void SetMPerm(int idx);
  // Util::GetCombP8 of the corners, and of the eight U and D edges (in
  // phase 2 they stay in the U and D layers); the setters leave the rest.
  static constexpr int N_COMBP = 140;
  int GetCCombP() const;
  void SetCCombP(int idx);
  int GetECombP() const;
  void SetECombP(int idx);

  // class << 3 | k (symmetry 2k); class << 4 | s for the permutations.
  int GetFlipSym(const SymTables& t) const;
  int GetTwistSym(const SymTables& t) const;
  int GetEPermSym(const SymTables& t) const;
  int GetCPermSym(const SymTables& t) const;

  static constexpr std::array<std::int8_t, 16> E2C = {0, 0, 0, 0, 1, 3, 1, 3,
                                                      1, 3, 1, 3, 0, 0, 0, 0};
  // Moves under the six URF conjugations (rows 3..5 also invert), and back.
  static constexpr std::int8_t URFMove[6][18] = {
      {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17},
      {6, 7, 8, 0, 1, 2, 3, 4, 5, 15, 16, 17, 9, 10, 11, 12, 13, 14},
      {3, 4, 5, 6, 7, 8, 0, 1, 2, 12, 13, 14, 15, 16, 17, 9, 10, 11},
      {2, 1, 0, 5, 4, 3, 8, 7, 6, 11, 10, 9, 14, 13, 12, 17, 16, 15},
      {8, 7, 6, 2, 1, 0, 5, 4, 3, 17, 16, 15, 11, 10, 9, 14, 13, 12},
      {5, 4, 3, 8, 7, 6, 2, 1, 0, 14, 13, 12, 17, 16, 15, 11, 10, 9}};
  static const std::array<std::array<std::int8_t, 18>, 6> URFMoveInv;
  static const CubieCube& URF1();
  static const CubieCube& URF2();
};

// The data of CubieCube that the table build fills (steps 0 to 4).
struct SymTables {
  std::array<CubieCube, 18> MoveCube;
  std::array<CubieCube, 16> CubeSym;
  std::array<int, 16> SymInv{};
  std::array<std::array<int, 16>, 16> SymMult{};
  std::array<std::array<int, 18>, 16> SymMove{};
  std::array<std::array<int, 8>, 8> Sym8Mult{};
  std::array<std::array<int, 8>, 8> Sym8MultInv{};
  std::array<std::array<int, 18>, 8> Sym8Move{};
  std::array<std::array<int, 10>, 16> SymMoveUD{};
  std::vector<std::uint16_t> FlipS2R, TwistS2R, EPermS2R;
  // Empty until built; the sym getters then search the representatives.
  std::vector<std::uint16_t> FlipR2S, TwistR2S, EPermR2S;
  std::vector<std::uint16_t> SymStateFlip, SymStateTwist, SymStatePerm;
  std::vector<std::uint16_t> MtoEPerm;

  void InitMove();
  void InitSym();
  void InitFlipSym2Raw();
  void InitTwistSym2Raw();
  void InitPermSym2Raw();
  std::size_t Bytes() const;
};

}  // namespace Skarn::Solvers::Cube333
