/*
 * Runs the whole program headless on a clock that it moves itself, so that benchmarks can play
 * complete games without waiting for real time. StartProgram has to come first: it points the
 * settings at a temporary folder, rebuilds the three display buffers, clears the global game and
 * creates the program's window. StartComputerGame then seats the players, and PlayToTheEnd sends
 * one timer message per frame until the game is over. They share the one global game, so a process
 * runs one program at a time.
 */
#include "bench/headless_game.h"

#include <ftw.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "game/game_state.h"
#include "game/scoring.h"
#include "gfx/display.h"
#include "platform/clock.h"
#include "platform/text.h"
#include "shell/program.h"
#include "shell/startup.h"

namespace bench {
namespace {

bool running = false;
std::string settingsFolder;

int RemoveEntry(const char* path, const struct stat*, int, FTW*) { return std::remove(path); }
// Depth first, so a folder is emptied before it is removed; symbolic links are removed, not
// followed.
void RemoveSettingsFolder() { nftw(settingsFolder.c_str(), RemoveEntry, 16, FTW_DEPTH | FTW_PHYS); }

// On tmpfs when there is one: the high-score table is saved after every game.
void UsePrivateSettings() {
    // One folder serves all starts in the process.
    if (!settingsFolder.empty()) return;
    char shm[] = "/dev/shm/bolvane-bench-XXXXXX";
    char tmp[] = "/tmp/bolvane-bench-XXXXXX";
    const char* folder = mkdtemp(shm);
    if (!folder) folder = mkdtemp(tmp);
    if (!folder) return;
    settingsFolder = folder;
    setenv("XDG_CONFIG_HOME", folder, 1);
    std::atexit(RemoveSettingsFolder);
}

void RebuildDisplay(Display& display) {
    std::free(display.block);
    InitDisplay(display);
}

}  // namespace

bool StartProgram(const GXDisplayProperties& display) {
    StopProgram();
    UsePrivateSettings();
    HeadlessOptions options;
    options.display = display;
    HeadlessStart(options);
    RebuildDisplay(boardBuffer);
    RebuildDisplay(backBuffer);
    RebuildDisplay(screen);
    game = GameState{};
    running = CreateProgramWindow(GetModuleInstance(), SW_SHOW);
    return running;
}

void StopProgram() {
    if (!running) return;
    ShutDown();
    running = false;
}

void SetClock(uint32_t milliseconds) { HeadlessAdvanceClock(milliseconds - GetTickCount()); }

void Tick() {
    HeadlessAdvanceClock(kFramePeriodMs);
    WindowProc(game.mainWindow, WM_TIMER, kFrameTimerId, 0);
}

void StartComputerGame(int seats) {
    for (int seat = 0; seat < kSeats; ++seat) {
        PlayerRecord& player = game.players[seat];
        if (seat < seats)
            WideFormat(player.name, kNameLength, u"CPU %d", seat + 1);
        else
            player.name[0] = 0;
        player.isComputer = seat < seats;
    }
    game.playerCount = seats;
    game.options[ShowAnimation] = 0;
    game.options[PlaySound] = 0;
    game.screen = Screen::Board;
    NewGame(true);
}

int64_t PlayToTheEnd(int64_t limit) {
    int64_t ticks = 0;
    while (!game.gameOver) {
        // With a limit of 3, three ticks run and the fourth pass returns -1; a game already over
        // returns 0.
        if (ticks++ >= limit) return -1;
        Tick();
    }
    return ticks;
}

std::vector<int32_t> GrandTotals() {
    std::vector<int32_t> totals;
    for (int seat = 0; seat < game.playerCount; ++seat) totals.push_back(GrandTotal(game.players[seat]));
    return totals;
}

}  // namespace bench
