#pragma once
// Facelet strings for the solver targets: the input picks raw bytes, a legal
// cube scrambled by its bytes, or such a cube with two stickers exchanged.

#include <string>

#include "fuzz/fuzz_input.h"

namespace fuzz {

inline std::string FaceletsFrom(FuzzInput& input) {
  switch (input.Below(3)) {
    case 0: {
      const std::string_view raw = input.RestText();
      return std::string(raw.substr(0, 60));
    }
    case 1:
      return ScrambledFacelets(input, input.Below(40));
    default: {
      std::string facelets = ScrambledFacelets(input, input.Below(40));
      std::swap(facelets[input.Below(54)], facelets[input.Below(54)]);
      return facelets;
    }
  }
}

}  // namespace fuzz
