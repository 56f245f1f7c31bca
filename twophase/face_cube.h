#pragma once
// The sticker view of a cube: one colour per facelet, and the constant
// tables that say which stickers make up each corner and edge.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Tessel {

// A sticker's colour is named by the face whose centre shows it.
enum class Color : std::int32_t { U, R, F, D, L, B };

// Sticker index in a facelet string: face by face U R F D L B, nine each.
// clang-format off
enum class Facelet : std::int32_t {
  U1, U2, U3, U4, U5, U6, U7, U8, U9,
  R1, R2, R3, R4, R5, R6, R7, R8, R9,
  F1, F2, F3, F4, F5, F6, F7, F8, F9,
  D1, D2, D3, D4, D5, D6, D7, D8, D9,
  L1, L2, L3, L4, L5, L6, L7, L8, L9,
  B1, B2, B3, B4, B5, B6, B7, B8, B9,
};
// clang-format on

// Corner and edge numbers are plain bytes so they index arrays directly.
class Corner {
 public:
  static constexpr std::uint8_t URF = 0, UFL = 1, ULB = 2, UBR = 3, DFR = 4, DLF = 5, DBL = 6,
                                DRB = 7;
  static constexpr std::uint8_t MIN = 0, MAX1 = 8;
};

class Edge {
 public:
  static constexpr std::uint8_t UR = 0, UF = 1, UL = 2, UB = 3, DR = 4, DF = 5, DL = 6, DB = 7,
                                FR = 8, FL = 9, BL = 10, BR = 11;
  static constexpr std::uint8_t MIN = 0, MAX1 = 12;
};

inline constexpr int kFaceletCount = 54;

// The colour a facelet character stands for: a face letter URFDLB or a
// colour number 0..5. Nothing else is a colour.
std::optional<Color> ParseColor(char c);

class CubieCube;

class FaceCube {
 public:
  using F = Facelet;
  using C = Color;

  // For each corner position its three stickers, the U or D sticker first.
  static constexpr std::array<std::array<Facelet, 3>, 8> cornerFacelet{{
      {F::U9, F::R1, F::F3},
      {F::U7, F::F1, F::L3},
      {F::U1, F::L1, F::B3},
      {F::U3, F::B1, F::R3},
      {F::D3, F::F9, F::R7},
      {F::D1, F::L9, F::F7},
      {F::D7, F::B9, F::L7},
      {F::D9, F::R9, F::B7},
  }};
  // For each corner its three colours, in the same order.
  static constexpr std::array<std::array<Color, 3>, 8> cornerColor{{
      {C::U, C::R, C::F},
      {C::U, C::F, C::L},
      {C::U, C::L, C::B},
      {C::U, C::B, C::R},
      {C::D, C::F, C::R},
      {C::D, C::L, C::F},
      {C::D, C::B, C::L},
      {C::D, C::R, C::B},
  }};
  static constexpr std::array<std::array<Facelet, 2>, 12> edgeFacelet{{
      {F::U6, F::R2},
      {F::U8, F::F2},
      {F::U4, F::L2},
      {F::U2, F::B2},
      {F::D6, F::R8},
      {F::D2, F::F8},
      {F::D4, F::L8},
      {F::D8, F::B8},
      {F::F6, F::R4},
      {F::F4, F::L6},
      {F::B6, F::L4},
      {F::B4, F::R6},
  }};
  static constexpr std::array<std::array<Color, 2>, 12> edgeColor{{
      {C::U, C::R},
      {C::U, C::F},
      {C::U, C::L},
      {C::U, C::B},
      {C::D, C::R},
      {C::D, C::F},
      {C::D, C::L},
      {C::D, C::B},
      {C::F, C::R},
      {C::F, C::L},
      {C::B, C::L},
      {C::B, C::R},
  }};

  // The solved cube.
  FaceCube();
  // Reads 54 colour characters; throws std::invalid_argument on any other
  // length or on a character that is not a colour.
  explicit FaceCube(std::string_view cubeString);

  std::string to_String() const;
  CubieCube toCubieCube() const;

  Color& at(Facelet facelet) { return f[static_cast<int>(facelet)]; }
  Color at(Facelet facelet) const { return f[static_cast<int>(facelet)]; }

  std::array<Color, kFaceletCount> f{};
};

}  // namespace Tessel
