#include "scramble/solvers/cube444/full_cube.h"

#include <stdexcept>

#include "scramble/solvers/cube444/center1.h"
#include "scramble/solvers/cube444/moves.h"

namespace Skarn::Solvers::Cube444 {

FullCube::FullCube(const EdgeCube& e, const CenterCube& c, const CornerCube& k)
    : edge(e), center(c), corner(k) {}

FullCube::FullCube(const std::vector<int>& moveseq) {
  for (const int m : moveseq) DoMove(m);
}

FullCube::FullCube(Utils::RandomRef r) : edge(r) {
  center = CenterCube(r);
  corner = CornerCube(r);
}

void FullCube::Move(int m) {
  if (moveLength == kMaxMoves) throw std::length_error("FullCube: move list full");
  moveBuffer[static_cast<std::size_t>(moveLength++)] = static_cast<std::int8_t>(m);
}

void FullCube::DoMove(int m) {
  GetEdge().Move(m);
  GetCenter().Move(m);
  GetCorner().Move(m);
}

EdgeCube& FullCube::GetEdge() {
  while (edgeAvail < moveLength) edge.Move(moveBuffer[static_cast<std::size_t>(edgeAvail++)]);
  return edge;
}

CenterCube& FullCube::GetCenter() {
  while (centerAvail < moveLength) center.Move(moveBuffer[static_cast<std::size_t>(centerAvail++)]);
  return center;
}

CornerCube& FullCube::GetCorner() {
  while (cornerAvail < moveLength) corner.Move(moveBuffer[static_cast<std::size_t>(cornerAvail++)]);
  return corner;
}

std::string FullCube::To333Facelet() {
  std::array<char, 54> f{};
  GetEdge().Fill333Facelet(f);
  GetCenter().Fill333Facelet(f);
  GetCorner().Fill333Facelet(f);
  return std::string(f.begin(), f.end());
}

std::string FullCube::GetMoveString(bool inverse, bool rotation, const Center1Tables& t) {
  // The moves in the cube's own frame: after phase 1 the search turned the
  // cube by a whole-cube rotation (the wide pair) and carries it in Sym.
  std::array<int, kMaxMoves> moves{};
  int n = 0;
  for (int i = 0; i < Length1; ++i) moves[static_cast<std::size_t>(n++)] = MoveAt(i);
  int sym = Sym;
  for (int i = Length1 + (Add1 ? 2 : 0); i < moveLength; ++i) {
    const int x = t.Symmove[static_cast<std::size_t>(sym)][static_cast<std::size_t>(MoveAt(i))];
    if (x < 27) {
      moves[static_cast<std::size_t>(n++)] = x;
    } else {
      // A wide D, L or B turn: the wide turn of the opposite face and a
      // whole-cube rotation.
      moves[static_cast<std::size_t>(n++)] = x - 9;
      sym = t.Symmult[static_cast<std::size_t>(sym)]
                     [static_cast<std::size_t>(move2rot[static_cast<std::size_t>(x - 27)])];
    }
  }
  const int solved = Center1::GetSolvedSym(GetCenter());
  if (solved < 0) throw std::logic_error("FullCube: the centres are not solved");
  const int fin = t.Symmult[static_cast<std::size_t>(t.Syminv[static_cast<std::size_t>(sym)])]
                           [static_cast<std::size_t>(solved)];
  std::string out;
  if (!inverse) {
    for (int i = 0; i < n; ++i) {
      out += Moves::Move2str[static_cast<std::size_t>(moves[static_cast<std::size_t>(i)])];
      out += ' ';
    }
    if (rotation) out += Center1::Rot2str[static_cast<std::size_t>(fin)];
    return out;
  }
  sym = fin;
  for (int i = n - 1; i >= 0; --i) {
    const int m = moves[static_cast<std::size_t>(i)];
    const int inv = 3 * (m / 3) + 2 - m % 3;
    const int y = t.Symmove[static_cast<std::size_t>(sym)][static_cast<std::size_t>(inv)];
    if (y < 27) {
      out += Moves::Move2str[static_cast<std::size_t>(y)];
    } else {
      out += Moves::Move2str[static_cast<std::size_t>(y - 9)];
      sym = t.Symmult[static_cast<std::size_t>(sym)]
                     [static_cast<std::size_t>(move2rot[static_cast<std::size_t>(y - 27)])];
    }
    out += ' ';
  }
  if (rotation) {
    out += Center1::Rot2str[static_cast<std::size_t>(t.Syminv[static_cast<std::size_t>(sym)])];
    out += ' ';
  }
  return out;
}

}  // namespace Skarn::Solvers::Cube444
