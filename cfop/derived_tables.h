#pragma once
// The case tables that the stages derive from the algorithm tables, with the
// bit masks that make their matching cheap. Internal to the solver.

#include <array>
#include <cstdint>

#include "cfop/constants.h"

namespace Brevik::Constants {

struct DerivedTables {
  std::array<OllRow, 232> oll{};
  std::array<std::uint64_t, 232> ollMasks{};  // bit s set for each sticker s of a row
  std::array<PllRow, 88> pll{};
  std::array<std::array<std::uint64_t, 4>, 88> pllMasks{};
  std::array<F2LSlotMap, 4> f2l{};
  std::array<std::array<int, 54>, 16> cross{};  // by colour code, then white sticker
};

const DerivedTables& Derived();

}  // namespace Brevik::Constants
