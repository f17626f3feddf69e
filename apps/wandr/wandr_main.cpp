/*
 * Hands the command line to RunProgram, with RunWandr as the program to run.
 */
#include "apps/wandr/wandr_program.h"
#include "platform/machine.h"

int main(int argc, char** argv) {
    return korvex::RunProgram(argc, argv, korvex::RunWandr);
}
