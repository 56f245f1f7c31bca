#include "scramble/solvers/cube444/tables.h"

#include <vector>

namespace Skarn::Solvers::Cube444 {

void Tables::InitIdx(int idx) {
  switch (idx) {
    case 0:
      Center1::InitSym(center1);
      break;
    case 1:
      center1.Raw2sym.assign(Center1Tables::N_RAW, 0);
      break;
    case 2:
      Center1::InitSym2Raw(center1);
      break;
    case 3:
      Center1::CreateMoveTable(center1);
      break;
    case 4:
      std::vector<std::int32_t>().swap(center1.Raw2sym);
      break;
    case 5:
      Center1::CreatePrun(center1);
      break;
    case 6:
      Center2::Init(center2);
      break;
    case 7:
      Center3::Init(center3);
      break;
    case 8:
      Edge3::InitMvrot(edge3);
      break;
    case 9:
      Edge3::InitRaw2Sym(edge3);
      break;
    case 10:
      Edge3::CreatePrun(edge3);
      break;
    default:
      break;
  }
}

std::unique_ptr<Tables> Tables::Build() {
  auto t = std::make_unique<Tables>();
  for (int i = 0; i < kSteps; ++i) t->InitIdx(i);
  return t;
}

}  // namespace Skarn::Solvers::Cube444
