/*
 * Runs the whole program without a device, for tests: StartProgram points the settings at a
 * private folder, resets the displays and the game, and creates the window. Input and timer ticks
 * then go to WindowProc as messages, while the clock moves only as far as the harness advances it.
 * StartComputerGame and PlayToTheEnd build on this to play complete games, whose results are read
 * from the global game state.
 */
#include "harness/harness.h"

#include <ftw.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "game/game_state.h"
#include "game/scoring.h"
#include "gfx/display.h"
#include "platform/clock.h"
#include "platform/text.h"
#include "shell/program.h"
#include "shell/startup.h"

namespace harness {
namespace {

// True between a successful StartProgram and the next StopProgram, so that ShutDown is not run
// twice for one start.
bool running = false;

// Made on first use: a test's static set-up may ask for the folder before this
// file's own statics are built.
struct PrivateSettings {
    std::string originalConfigHome;
    // Tells an unset variable from one set to an empty string, which originalConfigHome alone
    // cannot.
    bool hadConfigHome = false;
    std::string folder;
    pid_t owner = 0;
};
PrivateSettings& Settings() {
    static PrivateSettings settings;
    return settings;
}

// Called by nftw for each entry; a non-zero result, as when a removal fails, ends the walk.
int RemoveEntry(const char* path, const struct stat*, int, FTW*) { return std::remove(path); }

// A forked child inherits the exit handler; only the maker removes the folder.
void RemovePrivateConfigHome() {
    if (getpid() == Settings().owner) RemoveFolder(Settings().folder);
}

// The block is freed first because InitDisplay overwrites the pointer with null. With pixels null
// again, AllocateBuffer will accept the display anew.
void RebuildDisplay(Display& display) {
    std::free(display.block);
    InitDisplay(display);
}

}  // namespace

std::string MakeTemporaryFolder(const std::string& prefix) {
    std::string pattern = "/tmp/" + prefix + "-XXXXXX";
    // mkdtemp replaces the X's in place, so pattern then holds the real path; an empty string
    // reports failure.
    return mkdtemp(pattern.data()) ? pattern : std::string();
}

void RemoveFolder(const std::string& path) {
    // FTW_DEPTH visits a folder's contents before the folder, which must be empty to be removed;
    // FTW_PHYS keeps the walk from following symbolic links out of the tree.
    if (!path.empty()) nftw(path.c_str(), RemoveEntry, 16, FTW_DEPTH | FTW_PHYS);
}

void UsePrivateSettings() {
    PrivateSettings& settings = Settings();
    // The folder is made once per process, and later calls reuse it, so the original value is read
    // before setenv changes it.
    if (settings.folder.empty()) {
        const char* original = std::getenv("XDG_CONFIG_HOME");
        settings.hadConfigHome = original != nullptr;
        settings.originalConfigHome = original ? original : "";
        // On tmpfs when there is one: the high-score table is saved after every game.
        char shm[] = "/dev/shm/bolvane-config-XXXXXX";
        const char* folder = mkdtemp(shm);
        const std::string made = folder ? std::string(folder) : MakeTemporaryFolder("bolvane-config");
        if (made.empty()) return;
        settings.folder = made;
        settings.owner = getpid();
        // Registered after Settings() has built its static, so at exit the handler runs before
        // that static is destroyed and can still read the folder's path.
        std::atexit(RemovePrivateConfigHome);
    }
    // A caller that has pointed the settings somewhere of its own keeps them there.
    const char* current = std::getenv("XDG_CONFIG_HOME");
    // Goes on to set the variable when it is unset, still has its original value or already names
    // the private folder; any other value is the caller's own.
    if (current && !(settings.hadConfigHome && settings.originalConfigHome == current) && settings.folder != current)
        return;
    setenv("XDG_CONFIG_HOME", settings.folder.c_str(), 1);
}

// Deletes only the subfolder, so the private folder that XDG_CONFIG_HOME names stays in place for
// the next start.
void ForgetSettings() {
    if (!Settings().folder.empty()) RemoveFolder(Settings().folder + "/bolvane");
}

// The order matters: a program still running is shut down first, the settings folder is in place
// before anything starts, and the displays, built before main, read their properties again after
// HeadlessStart. The game is reset before the window is created, so nothing set up during creation
// is wiped.
bool StartProgram(const HeadlessOptions& options) {
    StopProgram();
    UsePrivateSettings();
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

// Reaches an absolute time by advancing the difference: at 1000, a target of 1500 advances by 500.
void SetClock(uint32_t milliseconds) { HeadlessAdvanceClock(milliseconds - GetTickCount()); }

void Tick(int count) {
    for (int i = 0; i < count; ++i) {
        HeadlessAdvanceClock(kFramePeriodMs);
        WindowProc(game.mainWindow, WM_TIMER, kFrameTimerId, 0);
    }
}

// Calls the program's own Tick, not WindowProc. Without the leading colons the name would find the
// harness's Tick, take false as a count of 0 and do nothing.
void TickUndrawn(int count) {
    for (int i = 0; i < count; ++i) {
        HeadlessAdvanceClock(kFramePeriodMs);
        ::Tick(false);
    }
}

void Press(int x, int y) { WindowProc(game.mainWindow, WM_LBUTTONDOWN, MK_LBUTTON, MakePoint(x, y)); }
void Drag(int x, int y) { WindowProc(game.mainWindow, WM_MOUSEMOVE, MK_LBUTTON, MakePoint(x, y)); }
void Release(int x, int y) { WindowProc(game.mainWindow, WM_LBUTTONUP, 0, MakePoint(x, y)); }

void Tap(int x, int y) {
    Press(x, y);
    Release(x, y);
}

void KeyDown(WPARAM key, LPARAM flags) { WindowProc(game.mainWindow, WM_KEYDOWN, key, flags); }
void KeyUp(WPARAM key, LPARAM flags) { WindowProc(game.mainWindow, WM_KEYUP, key, flags); }

void Key(WPARAM key, LPARAM flags) {
    KeyDown(key, flags);
    KeyUp(key, flags);
}

// Sends key down, character and key up for each character. For "a" the key is 65 with no shift and
// the character 97; "A" has the same key with kKeyShift. Characters other than letters, digits and
// the space go as VK_OTHER, with their own code in WM_CHAR.
void Type(const char* text) {
    for (; *text; ++text) {
        const char c = *text;
        WPARAM key = VK_OTHER;
        if (c >= 'a' && c <= 'z') key = static_cast<WPARAM>(c - 'a' + 'A');
        if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) key = static_cast<WPARAM>(c);
        if (c == ' ') key = VK_SPACE;
        const LPARAM flags = (c >= 'A' && c <= 'Z') ? kKeyShift : 0;
        KeyDown(key, flags);
        WindowProc(game.mainWindow, WM_CHAR, static_cast<WPARAM>(static_cast<unsigned char>(c)), 0);
        KeyUp(key, flags);
    }
}

uint16_t FramePixel(int x, int y) {
    const auto& frame = HeadlessFrame();
    // Rows are taken as 240 pixels wide: (5, 2) is index 485.
    const size_t index = static_cast<size_t>(y) * 240 + static_cast<size_t>(x);
    return index < frame.size() ? frame[index] : 0;
}

// Clears the names and computer flags of unused seats too, so no player from an earlier game
// remains, and sets everything up before NewGame.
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

int64_t PlayToTheEnd(int64_t limit, bool drawn) {
    int64_t ticks = 0;
    while (!game.gameOver) {
        // Tested before each tick: with a limit of 3, a game ending on the third tick returns 3,
        // and one still going returns -1. A game already over returns 0.
        if (ticks++ >= limit) return -1;
        if (drawn)
            Tick();
        else
            TickUndrawn();
    }
    return ticks;
}

std::vector<int32_t> GrandTotals() {
    std::vector<int32_t> totals;
    for (int seat = 0; seat < game.playerCount; ++seat) totals.push_back(GrandTotal(game.players[seat]));
    return totals;
}

}  // namespace harness
