#pragma once
// Test helpers between facelet strings and the packet codec's colour nets
// (element 0 unused, elements 1-54 the facelets in order). The decoder's
// centres are U white, R orange, F blue, D yellow, L red, B green, so a
// colour maps to the face letter whose centre carries it.

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace testkit {

using ColourCells = std::array<std::int32_t, 55>;

// Colour codes of the codec: yellow 1, blue 2, red 3, green 4, orange 5,
// white 6.
std::int32_t ColourOfFace(char face);    // throws std::invalid_argument
char FaceOfColour(std::int32_t colour);  // '?' for anything but 1-6

// Throws std::invalid_argument unless `facelets` is 54 letters of URFDLB.
ColourCells FaceletsToColourNet(std::string_view facelets);
// Elements 1-54 as face letters, '?' for codes outside 1-6. Needs 55 elements.
std::string ColourNetToFacelets(std::span<const std::int32_t> net);

}  // namespace testkit
