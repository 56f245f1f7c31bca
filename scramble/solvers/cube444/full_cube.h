#pragma once
// A whole 4x4x4 cube with a lazily applied move list: Move() only records a
// move, and each part catches up with the list when it is read. The search
// also keeps its bookkeeping here (Value, Length1, ...).

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "scramble/solvers/cube444/center_cube.h"
#include "scramble/solvers/cube444/corner_cube.h"
#include "scramble/solvers/cube444/edge_cube.h"
#include "scramble/utils/random_ref.h"

namespace Skarn::Solvers::Cube444 {

struct Center1Tables;

class FullCube {
 public:
  // The longest list the search writes: phase 1 (99), the wide pair (2),
  // phases 2 and 3 (20 each) and the 3x3x3 stage (21).
  static constexpr int kMaxMoves = 162;
  // The whole-cube rotations y, y2, y', x, x2, x', z, z2, z' by symmetry number.
  static constexpr std::array<int, 9> move2rot = {35, 1, 34, 2, 4, 6, 22, 5, 19};

  int Value = 0;  // lower bound of the total length, the search's sort key
  bool Add1 = false;
  int Length1 = 0;
  int Length2 = 0;
  int length3 = 0;
  int Sym = 0;

  FullCube() = default;
  FullCube(const EdgeCube& edge, const CenterCube& center, const CornerCube& corner);
  explicit FullCube(const std::vector<int>& moveseq);
  // Random edges, then centres, then corners, from the one source.
  explicit FullCube(Utils::RandomRef r);
  void Copy(const FullCube& c) { *this = c; }

  int CompareTo(const FullCube& other) const { return Value - other.Value; }
  // Orders by descending Value.
  struct ValueComparator {
    bool operator()(const FullCube& a, const FullCube& b) const { return a.Value > b.Value; }
  };

  // Appends m to the list; std::length_error past kMaxMoves.
  void Move(int m);
  // Applies m to the three parts now, without recording it.
  void DoMove(int m);
  EdgeCube& GetEdge();
  CenterCube& GetCenter();
  CornerCube& GetCorner();
  bool CheckEdge() { return GetEdge().CheckEdge(); }

  int MoveCount() const { return moveLength; }
  int MoveAt(int i) const { return moveBuffer[static_cast<std::size_t>(i)]; }

  // The reduced cube as a 54-letter 3x3x3 facelet text; std::runtime_error
  // "Unsolved Center" when a face's centres differ.
  std::string To333Facelet();
  // The recorded moves without the wide pair of phase 1, in the cube's own
  // frame, as "Uw2 R  " text (each name followed by a blank). inverse writes
  // the sequence that makes the cube; rotation adds the whole-cube rotation.
  // The centres must be solved up to a whole-cube rotation (std::logic_error
  // otherwise).
  std::string GetMoveString(bool inverse, bool rotation, const Center1Tables& t);

 private:
  EdgeCube edge;
  CenterCube center;
  CornerCube corner;
  std::array<std::int8_t, kMaxMoves> moveBuffer{};
  int moveLength = 0;
  int edgeAvail = 0;
  int centerAvail = 0;
  int cornerAvail = 0;
};

}  // namespace Skarn::Solvers::Cube444
