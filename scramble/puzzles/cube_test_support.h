#pragma once
// Helpers shared by the cube puzzle tests: facelet strings of the puzzles'
// images, and checks of move texts.

#include <string>
#include <string_view>
#include <vector>

#include "scramble/puzzles/cube_puzzle.h"

namespace Skarn::Puzzles::testsupport {

// The facelet string (faces U R F D L B, row by row) of a cube image.
inline std::string FaceletsOf(const CubePuzzle::Image& image) {
  using Face = CubePuzzle::Face;
  std::string facelets;
  for (Face face : {Face::U, Face::R, Face::F, Face::D, Face::L, Face::B}) {
    for (int row = 0; row < image.Size(); ++row) {
      for (int col = 0; col < image.Size(); ++col) {
        facelets += CubePuzzle::FaceLetter(static_cast<Face>(image.At(face, row, col)));
      }
    }
  }
  return facelets;
}

inline std::vector<std::string> Tokens(std::string_view text) {
  std::vector<std::string> tokens;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find(' ', start);
    if (end == std::string_view::npos) end = text.size();
    tokens.emplace_back(text.substr(start, end - start));
    start = end + 1;
  }
  return tokens;
}

// Whether `text` is minTokens..maxTokens moves, each a letter of `faces`
// with an optional "2" or "'", separated by single blanks.
inline bool IsMoveText(std::string_view text, std::string_view faces, std::size_t minTokens,
                       std::size_t maxTokens) {
  if (!text.empty() && (text.front() == ' ' || text.back() == ' ')) return false;
  const std::vector<std::string> tokens = Tokens(text);
  if (tokens.size() < minTokens || tokens.size() > maxTokens) return false;
  for (const std::string& token : tokens) {
    if (token.empty() || token.size() > 2 || faces.find(token[0]) == std::string_view::npos)
      return false;
    if (token.size() == 2 && token[1] != '2' && token[1] != '\'') return false;
  }
  return true;
}

inline bool OppositeFaces(char a, char b) {
  const std::string_view order = "URFDLB";
  return (order.find(a) + 3) % 6 == order.find(b);
}

// Whether some move could merge with an earlier one: two successive moves
// of one face, or one face twice with only its opposite between.
inline bool HasMergeableMoves(const std::vector<std::string>& tokens) {
  for (std::size_t k = 1; k < tokens.size(); ++k) {
    if (tokens[k][0] == tokens[k - 1][0]) return true;
    if (k >= 2 && tokens[k][0] == tokens[k - 2][0] && OppositeFaces(tokens[k][0], tokens[k - 1][0]))
      return true;
  }
  return false;
}

}  // namespace Skarn::Puzzles::testsupport
