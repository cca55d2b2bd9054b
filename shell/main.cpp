/*
 * Parses the command line, stops with its answer unless play goes on, then applies seed and speech
 * before starting.
 */
#include "shell/command_line.h"
#include "shell/program.h"
#include "shell/startup.h"

int main(int argc, char** argv) {
    GameChoices choices;
    const int answered = AnswerCommandLine(argc, argv, &choices);
    if (answered != kGoOnPlaying) return answered;
    ChooseSeed(choices.seed);
    ChooseSpeech(choices.speech);
    return ProgramMain(GetModuleInstance(), SW_SHOW);
}
