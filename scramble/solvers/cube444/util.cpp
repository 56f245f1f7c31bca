#include "scramble/solvers/cube444/util.h"

#include <string>

#include "scramble/solvers/cube333/util.h"

namespace Skarn::Solvers::Cube444 {

void Util::Set8Perm(std::span<std::int8_t, 8> arr, int idx) { Cube333::Util::Set8Perm(arr, idx); }

std::vector<int> Util::Tomove(std::string_view text) {
  std::string compact;
  for (const char ch : text) {
    if (ch != ' ') compact.push_back(ch);
  }
  constexpr std::string_view kOuter = "URFDLB", kWide = "urfdlb";
  std::vector<int> moves;
  for (std::size_t i = 0; i < compact.size(); ++i) {
    int m;
    if (const auto o = kOuter.find(compact[i]); o != std::string_view::npos) {
      m = static_cast<int>(o) * 3;
      if (i + 1 < compact.size() && compact[i + 1] == 'w') {
        m += 18;
        ++i;
      }
    } else if (const auto w = kWide.find(compact[i]); w != std::string_view::npos) {
      m = 18 + static_cast<int>(w) * 3;
    } else {
      continue;
    }
    if (i + 1 < compact.size() && (compact[i + 1] == '2' || compact[i + 1] == '\'')) {
      m += compact[i + 1] == '2' ? 1 : 2;
      ++i;
    }
    moves.push_back(m);
  }
  return moves;
}

}  // namespace Skarn::Solvers::Cube444
