#pragma once
// A 2x2x2 seen as the corners of the 3x3x3 simulator: its 24 stickers are
// the corner stickers of the 54-sticker net.

#include <string>
#include <string_view>

namespace testkit {

// The four corner stickers of each face, face by face in the net's order
// (U, R, F, D, L, B), each face's stickers in reading order.
std::string CornerFacelets(std::string_view facelets);
// True when every face's four corner stickers show one colour.
bool CornersSolved(std::string_view facelets);

}  // namespace testkit
