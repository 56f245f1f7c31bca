#pragma once
// Every table of the 4x4x4 solver (about 12.4 MB) and its build in the fixed
// order. Search::Init() builds one for the process; Build() makes a fresh one.

#include <cstddef>
#include <memory>

#include "scramble/solvers/cube444/center1.h"
#include "scramble/solvers/cube444/center2.h"
#include "scramble/solvers/cube444/center3.h"
#include "scramble/solvers/cube444/edge3.h"

namespace Skarn::Solvers::Cube444 {

struct Tables {
  Center1Tables center1;
  Center2Tables center2;
  Center3Tables center3;
  Edge3Tables edge3;

  // Build steps: 0 Center1 symmetries, 1 the raw-to-sym table made, 2 the
  // classes, 3 the phase-1 move table, 4 the raw-to-sym table dropped, 5 the
  // phase-1 distances, 6 Center2, 7 Center3, 8 the edge move-and-rotate
  // table, 9 the edge classes, 10 the edge distances.
  static constexpr int kSteps = 11;
  void InitIdx(int idx);
  std::size_t Bytes() const {
    return center1.Bytes() + center2.Bytes() + center3.Bytes() + edge3.Bytes();
  }
  static std::unique_ptr<Tables> Build();
};

}  // namespace Skarn::Solvers::Cube444
