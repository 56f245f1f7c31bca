#include "scramble/solvers/cube444/edge3.h"

#include <stdexcept>
#include <utility>

#include "scramble/solvers/cube444/util.h"

namespace Skarn::Solvers::Cube444 {
namespace {

constexpr std::array<int, 12> kIdentity = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};

// Mixed-radix rank of the first n entries of a permutation of 0..11. Nibble
// v of `rank` holds v's rank among the values not used yet.
template <class Arr>
int Rank(const Arr& p, int n) {
  int idx = 0;
  std::uint64_t rank = 0xBA9876543210ull;
  for (int i = 0; i < n; ++i) {
    const int shift = 4 * static_cast<int>(p[static_cast<std::size_t>(i)]);
    idx = idx * (12 - i) + static_cast<int>(rank >> shift & 15u);
    rank -= 0x111111111110ull << shift;
  }
  return idx;
}

void Circle(std::array<int, 12>& a, int p, int q, int r, int s) {
  Util::Swap(std::span<int>(a), p, q, r, s, 0);
}
void Swap4(std::array<int, 12>& a, int p, int q, int r, int s) {
  Util::Swap(std::span<int>(a), p, q, r, s, 1);
}

struct MoveOp {
  bool circle;  // a quarter turn (else two exchanges)
  std::array<int, 4> slots;
  std::array<int, 2> edgeExtra;  // the wide half turns' extra exchange, -1 none
  std::array<int, 2> edgeoExtra;
};
constexpr std::array<MoveOp, 20> kMoves = {{
    {true, {0, 4, 1, 5}, {-1, -1}, {-1, -1}},     // U
    {false, {0, 4, 1, 5}, {-1, -1}, {-1, -1}},    // U2
    {true, {0, 5, 1, 4}, {-1, -1}, {-1, -1}},     // U'
    {false, {5, 10, 6, 11}, {-1, -1}, {-1, -1}},  // R2
    {true, {0, 11, 3, 8}, {-1, -1}, {-1, -1}},    // F
    {false, {0, 11, 3, 8}, {-1, -1}, {-1, -1}},   // F2
    {true, {0, 8, 3, 11}, {-1, -1}, {-1, -1}},    // F'
    {true, {2, 7, 3, 6}, {-1, -1}, {-1, -1}},     // D
    {false, {2, 7, 3, 6}, {-1, -1}, {-1, -1}},    // D2
    {true, {2, 6, 3, 7}, {-1, -1}, {-1, -1}},     // D'
    {false, {4, 8, 7, 9}, {-1, -1}, {-1, -1}},    // L2
    {true, {1, 9, 2, 10}, {-1, -1}, {-1, -1}},    // B
    {false, {1, 9, 2, 10}, {-1, -1}, {-1, -1}},   // B2
    {true, {1, 10, 2, 9}, {-1, -1}, {-1, -1}},    // B'
    {false, {0, 4, 1, 5}, {9, 11}, {8, 10}},      // Uw2
    {false, {5, 10, 6, 11}, {1, 3}, {0, 2}},      // Rw2
    {false, {0, 11, 3, 8}, {5, 7}, {4, 6}},       // Fw2
    {false, {2, 7, 3, 6}, {8, 10}, {9, 11}},      // Dw2
    {false, {4, 8, 7, 9}, {0, 2}, {1, 3}},        // Lw2
    {false, {1, 9, 2, 10}, {4, 6}, {5, 7}},       // Bw2
}};

}  // namespace

std::size_t Edge3Tables::Bytes() const {
  return eprun.size() * sizeof(eprun[0]) + sym2raw.size() * sizeof(sym2raw[0]) +
         symstate.size() * sizeof(symstate[0]) + Raw2sym.size() * sizeof(Raw2sym[0]) +
         sizeof(mvrot) + sizeof(mvroto);
}

void Edge3::Set(int idx) {
  std::uint64_t list = 0xBA9876543210ull;
  int parity = 0;
  for (int i = 0; i < 11; ++i) {
    const int p = factX[static_cast<std::size_t>(11 - i)];
    const int v = idx / p;
    idx %= p;
    parity ^= v;
    Edge[static_cast<std::size_t>(i)] = static_cast<int>(list >> (4 * v) & 15u);
    const std::uint64_t low = (1ull << (4 * v)) - 1;
    list = (list & low) | (list >> 4 & ~low);
  }
  const int last = static_cast<int>(list & 15u);
  if ((parity & 1) == 0) {
    Edge[11] = last;
  } else {
    Edge[11] = Edge[10];
    Edge[10] = last;
  }
  edgeo = kIdentity;
  isStd = true;
}

int Edge3::Set(const EdgeCube& c) {
  std::array<int, 12> p{}, q{};
  for (std::size_t i = 0; i < 12; ++i) {
    const auto slot = static_cast<std::size_t>(fullEdgeMap[i]);
    p[i] = c.Ep[slot + 12] % 12;
    q[i] = c.Ep[slot] % 12;
  }
  temp = kIdentity;
  int even = 1;
  for (std::size_t i = 0; i < 12; ++i) {
    while (p[i] != static_cast<int>(i)) {
      const auto j = static_cast<std::size_t>(p[i]);
      std::swap(p[i], p[j]);
      std::swap(temp[i], temp[j]);
      even ^= 1;
    }
  }
  for (std::size_t i = 0; i < 12; ++i) Edge[i] = temp[static_cast<std::size_t>(q[i])];
  return even;
}

int Edge3::Get(int n) {
  if (!isStd) Std();
  return Rank(Edge, n);
}

void Edge3::Std() {
  for (std::size_t i = 0; i < 12; ++i)
    temp[static_cast<std::size_t>(edgeo[i])] = static_cast<int>(i);
  for (auto& e : Edge) e = temp[static_cast<std::size_t>(e)];
  edgeo = kIdentity;
  isStd = true;
}

void Edge3::Move(int m) {
  isStd = false;
  const MoveOp& op = kMoves[static_cast<std::size_t>(m)];
  const auto& s = op.slots;
  for (auto* arr : {&Edge, &edgeo}) {
    if (op.circle) {
      Circle(*arr, s[0], s[1], s[2], s[3]);
    } else {
      Swap4(*arr, s[0], s[1], s[2], s[3]);
    }
  }
  if (op.edgeExtra[0] >= 0) {
    std::swap(Edge[static_cast<std::size_t>(op.edgeExtra[0])],
              Edge[static_cast<std::size_t>(op.edgeExtra[1])]);
    std::swap(edgeo[static_cast<std::size_t>(op.edgeoExtra[0])],
              edgeo[static_cast<std::size_t>(op.edgeoExtra[1])]);
  }
}

void Edge3::Rot(int r) {
  isStd = false;
  if (r == 0) {
    Move(14);
    Move(17);
  } else if (r == 1) {
    // Edge[a] -> edgeo[b] -> Edge[c] -> edgeo[d] -> Edge[a].
    constexpr int kCircles[6][4] = {{11, 5, 10, 6}, {5, 10, 6, 11}, {1, 2, 3, 0},
                                    {4, 9, 7, 8},   {8, 4, 9, 7},   {0, 1, 2, 3}};
    for (const auto& c : kCircles) {
      auto& a = Edge[static_cast<std::size_t>(c[0])];
      auto& b = edgeo[static_cast<std::size_t>(c[1])];
      auto& cc = Edge[static_cast<std::size_t>(c[2])];
      auto& d = edgeo[static_cast<std::size_t>(c[3])];
      const int t = d;
      d = cc, cc = b, b = a, a = t;
    }
  } else if (r == 2) {
    constexpr int kSwaps[12][2] = {{4, 5},  {5, 4},  {11, 8}, {8, 11}, {7, 6}, {6, 7},
                                   {9, 10}, {10, 9}, {1, 1},  {0, 0},  {3, 3}, {2, 2}};
    for (const auto& s : kSwaps) {
      std::swap(Edge[static_cast<std::size_t>(s[0])], edgeo[static_cast<std::size_t>(s[1])]);
    }
  }
}

void Edge3::Rotate(int n) {
  for (int i = 0; i < n / 2; ++i) {
    Rot(1);
    Rot(2);
  }
  if (n % 2 == 1) {
    Move(14);
    Move(17);
  }
}

int Edge3::Getsym(const Edge3Tables& t) {
  const int s = t.Raw2sym[static_cast<std::size_t>(Get(4))];
  Rotate(s & 7);
  return Get(10) % Edge3Tables::N_RAW + (s >> 3) * Edge3Tables::N_RAW;
}

int Edge3::Getmvrot(const std::array<int, 12>& edge, int mr, int n, const Edge3Tables& t) {
  const auto& rot = t.mvrot[static_cast<std::size_t>(mr)];
  const auto& roto = t.mvroto[static_cast<std::size_t>(mr)];
  std::array<int, 12> moved{};
  for (std::size_t i = 0; i < static_cast<std::size_t>(n); ++i) {
    moved[i] = roto[static_cast<std::size_t>(edge[static_cast<std::size_t>(rot[i])])];
  }
  return Rank(moved, n);
}

int Edge3::MovedSym(const std::array<int, 12>& edge, int m, const Edge3Tables& t) {
  const int s = t.Raw2sym[static_cast<std::size_t>(Getmvrot(edge, m << 3, 4, t))];
  return Getmvrot(edge, m << 3 | (s & 7), 10, t) % Edge3Tables::N_RAW +
         (s >> 3) * Edge3Tables::N_RAW;
}

void Edge3::InitMvrot(Edge3Tables& t) {
  Edge3 e;
  for (int m = 0; m < Edge3Tables::N_MOVES3; ++m) {
    for (int r = 0; r < 8; ++r) {
      e.Set(0);
      e.Move(m);
      e.Rotate(r);
      const auto mr = static_cast<std::size_t>(m << 3 | r);
      for (std::size_t i = 0; i < 12; ++i) t.mvrot[mr][i] = static_cast<std::int8_t>(e.Edge[i]);
      e.Std();
      for (std::size_t i = 0; i < 12; ++i) t.mvroto[mr][i] = static_cast<std::int8_t>(e.temp[i]);
    }
  }
}

void Edge3::InitRaw2Sym(Edge3Tables& t) {
  constexpr int kRaw4 = 11880;
  t.Raw2sym.assign(kRaw4, 0);
  t.sym2raw.assign(Edge3Tables::N_SYM, 0);
  t.symstate.assign(Edge3Tables::N_SYM, 0);
  std::vector<bool> reached(kRaw4);
  Edge3 e;
  int count = 0;
  for (int i = 0; i < kRaw4; ++i) {
    if (reached[static_cast<std::size_t>(i)]) continue;
    if (count == Edge3Tables::N_SYM) throw std::logic_error("Edge3: too many classes");
    e.Set(i * Edge3Tables::N_RAW);
    for (int j = 0; j < 8; ++j) {
      const int r = e.Get(4);
      if (r == i) t.symstate[static_cast<std::size_t>(count)] |= static_cast<std::uint16_t>(1 << j);
      reached[static_cast<std::size_t>(r)] = true;
      t.Raw2sym[static_cast<std::size_t>(r)] = count * 8 + syminv[static_cast<std::size_t>(j)];
      e.Move(14);
      e.Move(17);
      if (j % 2 == 1) {
        e.Rot(1);
        e.Rot(2);
      }
    }
    t.sym2raw[static_cast<std::size_t>(count++)] = i;
  }
  if (count != Edge3Tables::N_SYM) throw std::logic_error("Edge3: too few classes");
}

void Edge3::CreatePrun(Edge3Tables& t) {
  constexpr int kMoves = 17;  // the phase-3 moves without Dw2, Lw2, Bw2
  t.eprun.assign(Edge3Tables::N_EPRUN / 16, 0xFFFFFFFFu);
  SetPruning(t.eprun, 0, 0);
  t.done = 1;
  Edge3 e;
  for (int depth = 0; depth < 9 && t.done < Edge3Tables::N_EPRUN; ++depth) {
    const int cur = depth % 3, next = (depth + 1) % 3;
    for (int i = 0; i < Edge3Tables::N_EPRUN; ++i) {
      if ((i & 15) == 0 && t.eprun[static_cast<std::size_t>(i >> 4)] == 0xFFFFFFFFu) {
        i += 15;
        continue;
      }
      if (GetPruning(t.eprun, i) != cur) continue;
      const int cls = i / Edge3Tables::N_RAW;
      e.Set(i % Edge3Tables::N_RAW + t.sym2raw[static_cast<std::size_t>(cls)] * Edge3Tables::N_RAW);
      for (int m = 0; m < kMoves; ++m) {
        const int s = t.Raw2sym[static_cast<std::size_t>(Getmvrot(e.Edge, m << 3, 4, t))];
        const int base = (s >> 3) * Edge3Tables::N_RAW;
        const int j = Getmvrot(e.Edge, m << 3 | (s & 7), 10, t) % Edge3Tables::N_RAW + base;
        if (GetPruning(t.eprun, j) != 3) continue;
        SetPruning(t.eprun, j, next);
        ++t.done;
        // The representative's own symmetries give the same state in other
        // words: they get the same depth.
        const unsigned own = t.symstate[static_cast<std::size_t>(s >> 3)];
        for (int k = 1; k < 8; ++k) {
          if ((own >> k & 1u) == 0) continue;
          Edge3 f = e;
          f.Move(m);
          f.Rotate(s & 7);
          f.Rotate(k);
          const int idx = f.Get(10) % Edge3Tables::N_RAW + base;
          if (GetPruning(t.eprun, idx) == 3) {
            SetPruning(t.eprun, idx, next);
            ++t.done;
          }
        }
      }
    }
  }
}

int Edge3::Getprun(int idx, int prun, const Edge3Tables& t) {
  const int v = GetPruning(t.eprun, idx);
  if (v == 3) return MAX_DEPTH;
  return prun - 1 + (16 - prun + v) % 3;
}

int Edge3::Getprun(int idx, const Edge3Tables& t) {
  int v = GetPruning(t.eprun, idx);
  if (v == 3) return MAX_DEPTH;
  if (idx == 0) return 0;
  Edge3 e;
  for (int steps = 1; steps <= MAX_DEPTH; ++steps) {
    v = (v + 2) % 3;
    const int cls = idx / Edge3Tables::N_RAW;
    e.Set(idx % Edge3Tables::N_RAW + t.sym2raw[static_cast<std::size_t>(cls)] * Edge3Tables::N_RAW);
    int down = -1;
    for (int m = 0; m < 17 && down < 0; ++m) {
      const int j = MovedSym(e.Edge, m, t);
      if (GetPruning(t.eprun, j) == v) down = j;
    }
    if (down < 0) break;
    if (down == 0) return steps;
    idx = down;
  }
  throw std::logic_error("Edge3::Getprun: no way down to the goal");
}

}  // namespace Skarn::Solvers::Cube444
