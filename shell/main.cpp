#include "shell/command_line.h"
#include "shell/program.h"

int main(int argc, char** argv) {
    const int answered = AnswerCommandLine(argc, argv);
    if (answered != kGoOnPlaying) return answered;
    return ProgramMain(GetModuleInstance(), SW_SHOW);
}
