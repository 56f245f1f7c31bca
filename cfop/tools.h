#pragma once
// The move engine, face relabelling and solution optimiser of the CFOP solver.
// Move text: face letters R U F D L B, a suffix "'" (counter-clockwise) or
// "2" (half turn) directly after its letter, blanks anywhere.

#include <string>
#include <string_view>

namespace Brevik {
class FridrichSolver;
}

namespace Brevik::Tools {

// Whole-cube y relabelling of a move text.
enum class Relabel { None, Y, Y2, Yd };

// Applies the move string selected by st and cn to Cube.Cube:
//   123 with cn 123: `tag`;  0: cn 0 " U", 1 " U'", 2 " U2", else nothing;
//   1: CrossAlgs[cn];  2..5: F2L_Algs[cn] via yPerm, y2Perm, ydPerm, as is;
//   6..9: OLL_Algs[cn] via ydPerm, as is, yPerm, y2Perm;
//   10..13: "U' ", "", "U ", "U2 " then PLL_Algs[cn];
//   14..19: face R, U, F, B, L, D, cn 1 clockwise, 2 counter-clockwise,
//   3 half, else nothing;  anything else: nothing.
// Throws std::out_of_range when cn lies outside the table of st 1..13.
void RotateCube(FridrichSolver& Cube, int st = 123, int cn = 123, std::string_view tag = "");

// Applies a move text to a 54-letter cube. Throws std::invalid_argument, with
// the cube unchanged, on a cube of another length or on a character outside
// the move alphabet.
void ApplyMoves(std::string& cube, std::string_view moves, Relabel relabel = Relabel::None);

std::string Relabelled(std::string_view algo, Relabel relabel);
void AppendRelabelled(std::string& out, std::string_view algo, Relabel relabel);
std::string yPerm(std::string_view algo);   // B->L, F->R, L->F, R->B
std::string y2Perm(std::string_view algo);  // B<->F, L<->R
std::string ydPerm(std::string_view algo);  // B->R, F->L, L->B, R->F

// Moves in reverse order, quarter turns reversed, in single-blank form.
std::string InvertMoves(std::string_view moves);

// The other sticker of the edge holding sticker `Edge`, or 999.
int ConjugateEdge(int Edge);
// Colour letter code to the cross stage's numbers: b 1, g 2, r 4, o 12, y 14,
// w 15, anything else 999.
int AscConv(int i);

// Rewrites Cube.Solution with neighbouring moves of one face merged (the
// first such pair each time, cascading), single blanks and no blank at either
// end; sets Cube.Length to the move count.
void OptimizeSolution(FridrichSolver& Cube);

}  // namespace Brevik::Tools
