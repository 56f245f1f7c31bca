#include "scramble/solvers/cube444/center1.h"

#include <algorithm>
#include <stdexcept>

#include "scramble/solvers/cube444/centre_coords.h"
#include "scramble/solvers/cube444/moves.h"
#include "scramble/solvers/cube444/util.h"

namespace Skarn::Solvers::Cube444 {

std::size_t Center1Tables::Bytes() const {
  return Ctsmv.size() * sizeof(Ctsmv[0]) + sym2raw.size() * sizeof(sym2raw[0]) + Csprun.size() +
         sizeof(Symmult) + sizeof(Symmove) + sizeof(Syminv) + sizeof(Finish) +
         Raw2sym.size() * sizeof(Raw2sym[0]);
}

Center1::Center1() { std::fill(Ct.begin(), Ct.begin() + 8, std::int8_t{1}); }

Center1::Center1(const CenterCube& c, int urf) {
  for (std::size_t i = 0; i < 24; ++i) Ct[i] = c.Ct[i] / 2 == urf ? 1 : 0;
}

void Center1::Set(int idx) {
  int r = 8;
  for (int i = 23; i >= 0; --i) {
    const auto u = static_cast<std::size_t>(i);
    Ct[u] = 0;
    if (idx >= Util::Cnk[u][static_cast<std::size_t>(r)]) {
      idx -= Util::Cnk[u][static_cast<std::size_t>(r--)];
      Ct[u] = 1;
    }
  }
}

int Center1::Get() const {
  int idx = 0, r = 8;
  for (int i = 23; i >= 0 && r > 0; --i) {
    if (Ct[static_cast<std::size_t>(i)] == 1) {
      idx += Util::Cnk[static_cast<std::size_t>(i)][static_cast<std::size_t>(r--)];
    }
  }
  return idx;
}

void Center1::Move(int m) { Util::MoveCentres(std::span<std::int8_t, 24>(Ct), m); }

void Center1::Rot(int r) {
  switch (r) {
    case 0:
    case 1:
      centre_coords::TurnWhole(*this, r);
      break;
    case 2: {
      constexpr int kMirror[6][4] = {{0, 3, 1, 2},     {8, 11, 9, 10},   {4, 7, 5, 6},
                                     {12, 15, 13, 14}, {16, 19, 21, 22}, {17, 18, 20, 23}};
      for (const auto& s : kMirror)
        Util::Swap(std::span<std::int8_t>(Ct), s[0], s[1], s[2], s[3], 1);
      break;
    }
    case 3:
      Move(Moves::ux1);
      Move(Moves::dx3);
      Move(Moves::fx1);
      Move(Moves::bx3);
      break;
    default:
      break;
  }
}

void Center1::Step(int k) { centre_coords::SymmetryStep(*this, k); }

void Center1::Rotate(int n) {
  for (int k = 0; k < n; ++k) Step(k);
}

int Center1::Getsym(const Center1Tables& t) {
  if (!t.Raw2sym.empty()) return t.Raw2sym[static_cast<std::size_t>(Get())];
  for (int j = 0; j < 48; ++j) {
    const auto raw = static_cast<std::uint32_t>(Get());
    const auto it = std::lower_bound(t.sym2raw.begin(), t.sym2raw.end(), raw);
    if (it != t.sym2raw.end() && *it == raw) {
      // Back to the state this call began with.
      for (int k = j; k < 48; ++k) Step(k);
      return static_cast<int>(it - t.sym2raw.begin()) * 64 + j;
    }
    Step(j);
  }
  throw std::logic_error("Center1::Getsym: no symmetry reaches a representative");
}

int Center1::GetSolvedSym(const CenterCube& c) {
  Center1 x(c.Ct);
  for (int j = 0; j < 48; ++j) {
    bool solved = true;
    for (std::size_t i = 0; i < 24 && solved; ++i) solved = x.Ct[i] == static_cast<int>(i / 4);
    if (solved) return j;
    x.Step(j);
  }
  return -1;
}

namespace {

Center1 Labelled() {
  Center1 c;
  for (std::size_t i = 0; i < 24; ++i) c.Ct[i] = static_cast<std::int8_t>(i);
  return c;
}

}  // namespace

void Center1::InitSym(Center1Tables& t) {
  Center1 c = Labelled();
  Center1 d = c;
  for (int i = 0; i < 48; ++i) {
    for (int j = 0; j < 48; ++j) {
      for (int k = 0; k < 48; ++k) {
        if (c == d) {
          t.Symmult[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)] = k;
          if (k == 0) t.Syminv[static_cast<std::size_t>(i)] = j;
        }
        d.Step(k);
      }
      c.Step(j);
    }
    c.Step(i);
  }
  std::array<Center1, 36> moved;
  for (int m = 0; m < 36; ++m) {
    moved[static_cast<std::size_t>(m)] = Labelled();
    moved[static_cast<std::size_t>(m)].Move(m);
  }
  for (int i = 0; i < 48; ++i) {
    Center1 e = Labelled();
    e.Rotate(t.Syminv[static_cast<std::size_t>(i)]);
    for (int m = 0; m < 36; ++m) {
      Center1 f = e;
      f.Move(m);
      f.Rotate(i);
      const auto k = std::find(moved.begin(), moved.end(), f) - moved.begin();
      if (k == 36) throw std::logic_error("Center1::InitSym: a conjugate move is no move");
      t.Symmove[static_cast<std::size_t>(i)][static_cast<std::size_t>(m)] = static_cast<int>(k);
    }
  }
  Center1 g;
  g.Set(0);
  for (int j = 0; j < 48; ++j) {
    t.Finish[static_cast<std::size_t>(t.Syminv[static_cast<std::size_t>(j)])] = g.Get();
    g.Step(j);
  }
}

void Center1::InitSym2Raw(Center1Tables& t) {
  std::vector<bool> reached(Center1Tables::N_RAW);
  t.sym2raw.assign(Center1Tables::N_SYM, 0);
  Center1 c;
  int count = 0;
  for (int i = 0; i < Center1Tables::N_RAW; ++i) {
    if (reached[static_cast<std::size_t>(i)]) continue;
    if (count == Center1Tables::N_SYM) throw std::logic_error("Center1: too many classes");
    c.Set(i);
    for (int j = 0; j < 48; ++j) {
      const auto r = static_cast<std::size_t>(c.Get());
      reached[r] = true;
      t.Raw2sym[r] = count * 64 + t.Syminv[static_cast<std::size_t>(j)];
      c.Step(j);
    }
    t.sym2raw[static_cast<std::size_t>(count++)] = static_cast<std::uint32_t>(i);
  }
  if (count != Center1Tables::N_SYM) throw std::logic_error("Center1: too few classes");
}

void Center1::CreateMoveTable(Center1Tables& t) {
  t.Ctsmv.assign(Center1Tables::N_SYM, {});
  Center1 c;
  for (std::size_t i = 0; i < Center1Tables::N_SYM; ++i) {
    for (int m = 0; m < 36; ++m) {
      c.Set(static_cast<int>(t.sym2raw[i]));
      c.Move(m);
      t.Ctsmv[i][static_cast<std::size_t>(m)] = static_cast<std::uint32_t>(c.Getsym(t));
    }
  }
}

void Center1::CreatePrun(Center1Tables& t) {
  constexpr int kMoves = 27;  // outer turns and the Uw, Rw, Fw families
  t.Csprun.assign(Center1Tables::N_SYM, -1);
  t.Csprun[0] = 0;
  int done = 1;
  for (int depth = 0; done < Center1Tables::N_SYM; ++depth) {
    const int before = done;
    const bool forward = depth < 5;
    for (std::size_t i = 0; i < Center1Tables::N_SYM; ++i) {
      if (forward) {
        if (t.Csprun[i] != depth) continue;
        for (int m = 0; m < kMoves; ++m) {
          auto& x = t.Csprun[t.Ctsmv[i][static_cast<std::size_t>(m)] >> 6];
          if (x == -1) {
            x = static_cast<std::int8_t>(depth + 1);
            ++done;
          }
        }
      } else {
        if (t.Csprun[i] != -1) continue;
        for (int m = 0; m < kMoves; ++m) {
          if (t.Csprun[t.Ctsmv[i][static_cast<std::size_t>(m)] >> 6] == depth) {
            t.Csprun[i] = static_cast<std::int8_t>(depth + 1);
            ++done;
            break;
          }
        }
      }
    }
    if (done == before) throw std::logic_error("Center1: unreachable classes");
  }
}

}  // namespace Skarn::Solvers::Cube444
