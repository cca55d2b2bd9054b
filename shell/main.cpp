#include "shell/program.h"

int main() { return ProgramMain(GetModuleInstance(), SW_SHOW); }
