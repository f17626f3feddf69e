/*
 * Packs each cell of a board into two bytes and unpacks them again, with a range check on every
 * byte before its value enters the board.
 */
#include "apps/muno/muno_board_file.h"

#include "platform/dos/dos_file.h"

namespace korvex {

namespace {

// Shifts the values -1 to 8 to the codes 19 to 28, which stay clear of the bytes 13 and 10 that
// end a line.
constexpr int kCodeBase = 20;

} // namespace

std::string FormatBoardFile(const MunoBoard& board) {
    std::string text;
    for (int c = 1; c <= kBoardSize; ++c) {
        for (int r = 1; r <= kBoardSize; ++r) {
            text += static_cast<char>(kCodeBase + board.content[c][r]);
            text += static_cast<char>(kCodeBase + board.cover[c][r]);
        }
        text += "\r\n";
    }
    return text;
}

Result<MunoBoard> ParseBoardFile(std::string_view bytes) {
    MunoBoard board;
    auto lines = SplitLines(bytes);
    for (size_t k = 0; k < lines.size() && k < kBoardSize; ++k) {
        std::string_view line = lines[k];
        // Row 3 takes bytes 4 and 5 of the line; an odd byte left at the end is ignored.
        for (size_t r = 1; r <= kBoardSize && 2 * r <= line.size(); ++r) {
            int content = static_cast<unsigned char>(line[2 * r - 2]) - kCodeBase;
            int cover = static_cast<unsigned char>(line[2 * r - 1]) - kCodeBase;
            if (content < kMine || content > 8 || cover < 0 || cover > 1) {
                // One bad byte rejects the whole file, so no half-filled board is returned.
                return ErrorCode::IllegalFunctionCall;
            }
            board.content[k + 1][r] = static_cast<int16_t>(content);
            board.cover[k + 1][r] = static_cast<int16_t>(cover);
        }
    }
    return board;
}

} // namespace korvex
