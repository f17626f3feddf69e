#include "installer/instro_program.h"
#include "platform/machine.h"

int main(int argc, char** argv) {
    return korvex::RunProgram(argc, argv, korvex::RunInstro);
}
