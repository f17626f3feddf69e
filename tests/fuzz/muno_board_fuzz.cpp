// muno.dat: any bytes are a board or error 5, and a board read back from its own file is the
// same board.

#include "apps/muno/muno_board_file.h"
#include "tests/fuzz/fuzz_input.h"

using namespace korvex;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Result<MunoBoard> board = ParseBoardFile(fuzz::Text(data, size));
    if (!board) {
        fuzz::Require(board.Error() == ErrorCode::IllegalFunctionCall, "a bad muno.dat is error 5");
        return 0;
    }
    Result<MunoBoard> again = ParseBoardFile(FormatBoardFile(board.Value()));
    fuzz::Require(again && again.Value().content == board.Value().content &&
                      again.Value().cover == board.Value().cover,
                  "a board survives its own file");
    return 0;
}
