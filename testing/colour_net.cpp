/*
 * Converts between face letters and colour codes through one lookup string, so both directions
 * agree; the net functions shift by one because element 0 stays unused.
 */
#include "testing/colour_net.h"

#include <stdexcept>

namespace testkit {
namespace {

constexpr std::string_view kFaceOfColour = "?DFLBRU";  // index = colour code

}  // namespace

std::int32_t ColourOfFace(char face) {
  const auto colour = kFaceOfColour.find(face);
  // find would return 0 for '?', the placeholder at index 0, so it is refused explicitly; 'F'
  // gives 2.
  if (face == '?' || colour == std::string_view::npos) {
    throw std::invalid_argument(std::string("not a face letter: ") + face);
  }
  return static_cast<std::int32_t>(colour);
}

char FaceOfColour(std::int32_t colour) {
  return colour >= 1 && colour <= 6 ? kFaceOfColour[colour] : '?';
}

ColourCells FaceletsToColourNet(std::string_view facelets) {
  if (facelets.size() != 54) throw std::invalid_argument("a cube has 54 facelets");
  ColourCells net{};
  for (std::size_t i = 0; i < facelets.size(); ++i) net[i + 1] = ColourOfFace(facelets[i]);
  return net;
}

std::string ColourNetToFacelets(std::span<const std::int32_t> net) {
  if (net.size() < 55) throw std::invalid_argument("a colour net has 55 elements");
  std::string facelets(54, '?');
  // Elements past 54 are ignored, so a longer span is accepted.
  for (std::size_t i = 0; i < facelets.size(); ++i) facelets[i] = FaceOfColour(net[i + 1]);
  return facelets;
}

}  // namespace testkit
