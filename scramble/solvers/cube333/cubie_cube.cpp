#include "scramble/solvers/cube333/cubie_cube.h"

#include "scramble/solvers/cube333/util.h"

namespace Skarn::Solvers::Cube333 {

CubieCube::CubieCube(int cperm, int twist, int eperm, int flip) {
  SetCPerm(cperm);
  SetTwist(twist);
  // Sets all twelve edges; SetEPerm would reach only the first eight positions.
  Util::SetNPerm(EP, eperm, 12);
  SetFlip(flip);
}

const std::array<std::array<std::int8_t, 18>, 6> CubieCube::URFMoveInv = [] {
  std::array<std::array<std::int8_t, 18>, 6> inv{};
  for (int i = 0; i < 6; ++i) {
    // Each URFMove row is a permutation, so every slot is filled. URFMove[1][0] is 6, hence
    // inv[1][6] is 0.
    for (int j = 0; j < 18; ++j) inv[i][URFMove[i][j]] = static_cast<std::int8_t>(j);
  }
  return inv;
}();

const CubieCube& CubieCube::URF1() {
  static const CubieCube cube(2531, 1373, 67026819, 1367);
  return cube;
}

const CubieCube& CubieCube::URF2() {
  static const CubieCube cube(2089, 1906, 322752913, 2040);
  return cube;
}

// Results go into locals first, so prod may be the same object as a or b. The edges of prod stay
// untouched, so a full product also needs EdgeMult.
void CubieCube::CornMult(const CubieCube& a, const CubieCube& b, CubieCube& prod) {
  std::array<std::int8_t, 8> cp{}, co{};
  for (int i = 0; i < 8; ++i) {
    cp[i] = a.CP[b.CP[i]];
    const int oA = a.CO[b.CP[i]], oB = b.CO[i];
    int o;
    // A mirrored a (twist 3 to 5) subtracts b's twist instead of adding it, and the result is
    // mirrored only if exactly one factor is. For oA 4 and oB 1 this gives (4 + 6 - 1) % 3 + 3 =
    // 3; for oA 4 and oB 5 the mirrors cancel and leave 2.
    if (oA < 3) {
      o = (oA + oB) % 3 + (oB >= 3 ? 3 : 0);
    } else {
      o = (oA + 6 - oB) % 3 + (oB < 3 ? 3 : 0);
    }
    co[i] = static_cast<std::int8_t>(o);
  }
  prod.CP = cp;
  prod.CO = co;
}

void CubieCube::EdgeMult(const CubieCube& a, const CubieCube& b, CubieCube& prod) {
  std::array<std::int8_t, 12> ep{}, eo{};
  for (int i = 0; i < 12; ++i) {
    ep[i] = a.EP[b.EP[i]];
    eo[i] = static_cast<std::int8_t>(b.EO[i] ^ a.EO[b.EP[i]]);
  }
  prod.EP = ep;
  prod.EO = eo;
}

void CubieCube::CornConjugate(const CubieCube& a, int idx, CubieCube& b, const SymTables& t) {
  const CubieCube& s = t.CubeSym[idx];
  const CubieCube& sinv = t.CubeSym[t.SymInv[idx]];
  std::array<std::int8_t, 8> cp{}, co{};
  for (int i = 0; i < 8; ++i) {
    const int piece = a.CP[s.CP[i]];
    cp[i] = sinv.CP[piece];
    const int oA = a.CO[s.CP[i]];
    // Symmetry cubes have corner twists of just 0 or 3, so they add no twist of their own; a
    // mirrored one reverses the sense, turning 1 into 2. The twists of a must lie in 0 to 2.
    co[i] = static_cast<std::int8_t>(sinv.CO[piece] < 3 ? oA : (3 - oA) % 3);
  }
  b.CP = cp;
  b.CO = co;
}

void CubieCube::EdgeConjugate(const CubieCube& a, int idx, CubieCube& b, const SymTables& t) {
  const CubieCube& s = t.CubeSym[idx];
  const CubieCube& sinv = t.CubeSym[t.SymInv[idx]];
  std::array<std::int8_t, 12> ep{}, eo{};
  for (int i = 0; i < 12; ++i) {
    const int piece = a.EP[s.EP[i]];
    ep[i] = sinv.EP[piece];
    eo[i] = static_cast<std::int8_t>(a.EO[s.EP[i]] ^ sinv.EO[piece] ^ s.EO[i]);
  }
  b.EP = ep;
  b.EO = eo;
}

void CubieCube::InvCubieCube() {
  CubieCube inv;
  for (int e = 0; e < 12; ++e) inv.EP[EP[e]] = static_cast<std::int8_t>(e);
  // Reads inv.EP, so the loop above must have finished. A flip is its own inverse and only changes
  // position.
  for (int e = 0; e < 12; ++e) inv.EO[e] = EO[inv.EP[e]];
  for (int c = 0; c < 8; ++c) inv.CP[CP[c]] = static_cast<std::int8_t>(c);
  for (int c = 0; c < 8; ++c) {
    int o = -CO[inv.CP[c]];
    if (o < 0) o += 3;
    inv.CO[c] = static_cast<std::int8_t>(o);
  }
  *this = inv;
}

void CubieCube::URFConjugate() {
  CubieCube temps;
  CornMult(URF2(), *this, temps);
  CornMult(temps, URF1(), *this);
  EdgeMult(URF2(), *this, temps);
  EdgeMult(temps, URF1(), *this);
}

// The range tests come before the shifts, and the permutation tests before the parity test, which
// encodes both permutations. A full mask proves that no piece is repeated, since twelve entries
// can set twelve bits only if all differ.
int CubieCube::Verify() const {
  int mask = 0;
  for (const int e : EP) {
    if (e < 0 || e >= 12) return -2;
    mask |= 1 << e;
  }
  if (mask != 0xFFF) return -2;
  int sum = 0;
  for (const int o : EO) sum ^= o;
  if ((sum & 1) != 0) return -3;
  mask = 0;
  for (const int c : CP) {
    if (c < 0 || c >= 8) return -4;
    mask |= 1 << c;
  }
  if (mask != 0xFF) return -4;
  sum = 0;
  for (const int o : CO) sum += o;
  if (sum % 3 != 0) return -5;
  if (Util::GetNParity(Util::GetNPerm(EP, 12), 12) != Util::GetNParity(GetCPerm(), 8)) return -6;
  return 0;
}

int CubieCube::GetTwist() const {
  int idx = 0;
  for (int i = 0; i < 7; ++i) idx = idx * 3 + CO[i];
  return idx;
}

void CubieCube::SetTwist(int twist) {
  int sum = 0;
  for (int i = 6; i >= 0; --i) {
    CO[i] = static_cast<std::int8_t>(twist % 3);
    sum += CO[i];
    twist /= 3;
  }
  // Seven twists sum to at most 14, so 15 - sum stays positive. For twist 2186 all seven are 2,
  // and CO[7] becomes 1 for a total of 15.
  CO[7] = static_cast<std::int8_t>((15 - sum) % 3);
}

int CubieCube::GetFlip() const {
  int idx = 0;
  for (int i = 0; i < 11; ++i) idx = idx << 1 | EO[i];
  return idx;
}

void CubieCube::SetFlip(int flip) {
  int parity = 0;
  for (int i = 10; i >= 0; --i) {
    EO[i] = static_cast<std::int8_t>(flip & 1);
    parity ^= EO[i];
    flip >>= 1;
  }
  EO[11] = static_cast<std::int8_t>(parity);
}

int CubieCube::GetCPerm() const { return Util::Get8Perm(CP); }
void CubieCube::SetCPerm(int idx) { Util::Set8Perm(CP, idx); }
int CubieCube::GetEPerm() const { return Util::Get8Perm(std::span(EP).first<8>()); }
void CubieCube::SetEPerm(int idx) { Util::Set8Perm(std::span(EP).first<8>(), idx); }
// These codes keep the combination of positions in the low nine bits and the order of the four
// edges above them, hence the shift by 9 in GetMPerm and SetMPerm.
int CubieCube::GetUDSlice() const { return Util::GetComb(EP, 8); }
void CubieCube::SetUDSlice(int idx) { Util::SetComb(EP, idx, 8); }
int CubieCube::GetU4Comb() const { return Util::GetComb(EP, 0); }
int CubieCube::GetD4Comb() const { return Util::GetComb(EP, 4); }
int CubieCube::GetMPerm() const { return Util::GetComb(EP, 8) >> 9; }
void CubieCube::SetMPerm(int idx) { Util::SetComb(EP, idx << 9, 8); }

int CubieCube::GetCCombP() const { return Util::GetCombP8(CP); }
void CubieCube::SetCCombP(int idx) { Util::SetCombP8(CP, idx); }
int CubieCube::GetECombP() const { return Util::GetCombP8(std::span(EP).first<8>()); }
void CubieCube::SetECombP(int idx) { Util::SetCombP8(std::span(EP).first<8>(), idx); }

namespace {

using ConjugateFn = void (*)(const CubieCube&, int, CubieCube&, const SymTables&);
using RawFn = int (CubieCube::*)() const;

// Without the raw-to-sym table: the first symmetry whose conjugate is a
// representative.
int SearchSym(const CubieCube& c, const SymTables& t, ConjugateFn conjugate, RawFn raw,
              const std::vector<std::uint16_t>& s2r, int first, int step, int shift) {
  for (int k = first; k < 16; k += step) {
    CubieCube d;
    // Conjugating by the inverse of k leads back to the representative, so k is the symmetry that
    // takes the representative to c, as in InitSym2Raw.
    conjugate(c, t.SymInv[k], d, t);
    // The search needs s2r in ascending order; 0xFFFF means not found.
    const int i = Util::BinarySearch(s2r, (d.*raw)());
    if (i != 0xFFFF) return i << shift | k / step;
  }
  return 0;
}

}  // namespace

int CubieCube::GetFlipSym(const SymTables& t) const {
  if (!t.FlipR2S.empty()) return t.FlipR2S[static_cast<std::size_t>(GetFlip())];
  return SearchSym(*this, t, EdgeConjugate, &CubieCube::GetFlip, t.FlipS2R, 0, 2, 3);
}

int CubieCube::GetTwistSym(const SymTables& t) const {
  if (!t.TwistR2S.empty()) return t.TwistR2S[static_cast<std::size_t>(GetTwist())];
  return SearchSym(*this, t, CornConjugate, &CubieCube::GetTwist, t.TwistS2R, 0, 2, 3);
}

int CubieCube::GetEPermSym(const SymTables& t) const {
  if (!t.EPermR2S.empty()) return t.EPermR2S[static_cast<std::size_t>(GetEPerm())];
  return SearchSym(*this, t, EdgeConjugate, &CubieCube::GetEPerm, t.EPermS2R, 0, 1, 4);
}

int CubieCube::GetCPermSym(const SymTables& t) const {
  if (!t.EPermR2S.empty()) {
    const int v = t.EPermR2S[static_cast<std::size_t>(GetCPerm())];
    // Corners share the edges' class table but number the symmetries differently. E2C holds at
    // most 3, so the XOR leaves the class alone: symmetry 5 becomes 5 ^ 3 = 6.
    return v ^ E2C[static_cast<std::size_t>(v & 15)];
  }
  return SearchSym(*this, t, CornConjugate, &CubieCube::GetCPerm, t.EPermS2R, 0, 1, 4);
}

// ---- build steps 0 to 4 ----

void SymTables::InitMove() {
  MoveCube[0] = CubieCube(15120, 0, 119750400, 0);
  MoveCube[3] = CubieCube(21021, 1494, 323403417, 0);
  MoveCube[6] = CubieCube(8064, 1236, 29441808, 550);
  MoveCube[9] = CubieCube(9, 0, 5880, 0);
  MoveCube[12] = CubieCube(1230, 412, 2949660, 0);
  MoveCube[15] = CubieCube(224, 137, 328552, 137);
  for (int a = 0; a < 18; a += 3) {
    for (int p = 0; p < 2; ++p) {
      // Slot a + 1 is the turn done twice and a + 2 three times, so a move number is 3 * face +
      // power.
      CubieCube::EdgeMult(MoveCube[a + p], MoveCube[a], MoveCube[a + p + 1]);
      CubieCube::CornMult(MoveCube[a + p], MoveCube[a], MoveCube[a + p + 1]);
    }
  }
}

namespace {
void Mult(const CubieCube& a, const CubieCube& b, CubieCube& prod) {
  CubieCube::CornMult(a, b, prod);
  CubieCube::EdgeMult(a, b, prod);
}
}  // namespace

void SymTables::InitSym() {
  const CubieCube f2(28783, 0, 259268407, 0);
  const CubieCube u4(15138, 0, 119765538, 7);
  CubieCube lr2(5167, 0, 83473207, 0);
  // SetTwist yields only 0 to 2, so the mirrored twists must be filled in here. CornMult carries
  // the mirror through the products.
  lr2.CO.fill(3);

  CubieCube c;
  for (int i = 0; i < 16; ++i) {
    CubeSym[i] = c;
    Mult(CubieCube(c), u4, c);
    if (i % 4 == 3) Mult(CubieCube(c), lr2, c);
    if (i % 8 == 7) Mult(CubieCube(c), f2, c);
  }
  for (int i = 0; i < 16; ++i) {
    for (int j = 0; j < 16; ++j) {
      CubieCube product;
      CubieCube::CornMult(CubeSym[i], CubeSym[j], product);
      for (int k = 0; k < 16; ++k) {
        // Three corners are enough to tell the 16 symmetries apart. Symmetry 0 is the identity, so
        // a product equal to it makes j the inverse of i.
        if (CubeSym[k].CP[0] == product.CP[0] && CubeSym[k].CP[1] == product.CP[1] &&
            CubeSym[k].CP[2] == product.CP[2]) {
          SymMult[i][j] = k;
          if (k == 0) SymInv[i] = j;
          break;
        }
      }
    }
  }
  for (int s = 0; s < 16; ++s) {
    for (int m = 0; m < 18; ++m) {
      CubieCube c2;
      // Needs the complete SymInv from the loop above. SymMove[s][m] is the move m2 for which s
      // then m equals m2 then s.
      CubieCube::CornConjugate(MoveCube[m], SymInv[s], c2, *this);
      for (int m2 = 0; m2 < 18; ++m2) {
        const auto& cp = MoveCube[m2].CP;
        if (cp[0] == c2.CP[0] && cp[2] == c2.CP[2] && cp[4] == c2.CP[4] && cp[6] == c2.CP[6]) {
          SymMove[s][m] = m2;
          break;
        }
      }
    }
    for (int j = 0; j < 10; ++j) SymMoveUD[s][j] = Util::Std2ud[SymMove[s][Util::Ud2std[j]]];
  }
  for (int a = 0; a < 8; ++a) {
    for (int b = 0; b < 8; ++b) {
      // Index a stands for symmetry 2 * a. Products of even symmetries are even, so the shift
      // loses nothing.
      Sym8Mult[a][b] = SymMult[2 * a][2 * b] >> 1;
      Sym8MultInv[a][b] = SymMult[2 * a][SymInv[2 * b]] >> 1;
    }
    for (int m = 0; m < 18; ++m) Sym8Move[a][m] = SymMove[2 * a][m];
  }
}

namespace {

// One raw-to-sym scheme: classes in ascending raw order, each raw written
// with the sym value of the last symmetry that reaches it.
struct Sym2RawScheme {
  int raws;
  int classes;
  int step;   // 2: the even symmetries only
  int shift;  // bits of the symmetry part of a sym value
  void (CubieCube::*set)(int);
  RawFn get;
  ConjugateFn conjugate;
};

void InitSym2Raw(SymTables& t, const Sym2RawScheme& scheme, std::vector<std::uint16_t>& s2r,
                 std::vector<std::uint16_t>& r2s, std::vector<std::uint16_t>& state,
                 std::vector<std::uint16_t>* mToEPerm) {
  std::vector<std::uint32_t> occupied(static_cast<std::size_t>(scheme.raws + 31) / 32, 0);
  s2r.clear();
  s2r.reserve(static_cast<std::size_t>(scheme.classes));
  state.clear();
  state.reserve(static_cast<std::size_t>(scheme.classes));
  r2s.assign(static_cast<std::size_t>(scheme.raws), 0);
  int cls = 0;
  CubieCube c, d;
  for (int r = 0; r < scheme.raws; ++r) {
    if ((occupied[static_cast<std::size_t>(r >> 5)] >> (r & 31) & 1u) != 0) continue;
    (c.*scheme.set)(r);
    state.push_back(0);
    for (int s = 0; s < 16; s += scheme.step) {
      scheme.conjugate(c, s, d, t);
      const int x = (d.*scheme.get)();
      if (x == r) state.back() |= static_cast<std::uint16_t>(1 << (s / scheme.step));
      occupied[static_cast<std::size_t>(x >> 5)] |= 1u << (x & 31);
      const auto value = static_cast<std::uint16_t>(cls << scheme.shift | s / scheme.step);
      r2s[static_cast<std::size_t>(x)] = value;
      if (mToEPerm != nullptr) {
        const int u = d.GetU4Comb(), dd = d.GetD4Comb();
        (*mToEPerm)[static_cast<std::size_t>(494 - (u & 0x1FF) + (u >> 9) * 70 +
                                             (dd >> 9) * 1680)] = value;
      }
    }
    s2r.push_back(static_cast<std::uint16_t>(r));
    ++cls;
  }
}

}  // namespace

void SymTables::InitFlipSym2Raw() {
  InitSym2Raw(*this,
              {2048, 336, 2, 3, &CubieCube::SetFlip, &CubieCube::GetFlip, CubieCube::EdgeConjugate},
              FlipS2R, FlipR2S, SymStateFlip, nullptr);
}

void SymTables::InitTwistSym2Raw() {
  InitSym2Raw(
      *this,
      {2187, 324, 2, 3, &CubieCube::SetTwist, &CubieCube::GetTwist, CubieCube::CornConjugate},
      TwistS2R, TwistR2S, SymStateTwist, nullptr);
}

void SymTables::InitPermSym2Raw() {
  MtoEPerm.assign(40320, 0);
  InitSym2Raw(
      *this,
      {40320, 2768, 1, 4, &CubieCube::SetEPerm, &CubieCube::GetEPerm, CubieCube::EdgeConjugate},
      EPermS2R, EPermR2S, SymStatePerm, &MtoEPerm);
}

std::size_t SymTables::Bytes() const {
  std::size_t bytes = sizeof(MoveCube) + sizeof(CubeSym) + sizeof(SymInv) + sizeof(SymMult) +
                      sizeof(SymMove) + sizeof(Sym8Mult) + sizeof(Sym8MultInv) + sizeof(Sym8Move) +
                      sizeof(SymMoveUD);
  for (const auto* v : {&FlipS2R, &TwistS2R, &EPermS2R, &FlipR2S, &TwistR2S, &EPermR2S,
                        &SymStateFlip, &SymStateTwist, &SymStatePerm, &MtoEPerm}) {
    bytes += v->size() * sizeof(std::uint16_t);
  }
  return bytes;
}

}  // namespace Skarn::Solvers::Cube333
