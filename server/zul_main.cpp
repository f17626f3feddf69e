/*
 * Hands RunZul to RunProgram and returns its result as exit status.
 */
#include "platform/machine.h"
#include "server/zul_program.h"

int main(int argc, char** argv) {
    return korvex::RunProgram(argc, argv, korvex::RunZul);
}
