// State shared by the platform's own files; nothing outside platform/ includes this.
#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/headless.h"
#include "platform/window.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;

struct PlatformWindow {
    SDL_Window* sdlWindow = nullptr;  // null in headless mode
    bool destroyed = false;
    bool isOtherCopy = false;  // the handle FindRunningCopy gives for another process
};

struct PlatformState {
    bool headless = false;
    HeadlessOptions options;
    bool videoStarted = false;

    WindowProcedure procedure = nullptr;
    int iconId = 0;
    PlatformWindow mainWindow;
    PlatformWindow otherCopy{nullptr, false, true};
    bool windowExists = false;
    bool showAsked = false;    // ShowWindow was called; the window appears with its first frame
    bool windowShown = false;  // the window has been shown

    std::deque<Message> posted;
    bool quitPosted = false;
    int quitCode = 0;

    WindowHandle timerWindow = nullptr;
    uint32_t timerId = 0;
    uint32_t timerPeriod = 0;
    uint32_t nextTick = 0;     // when the next tick of the timer's steady grid falls
    uint32_t timerWait = 1;    // ticks after the last timer message that the next is due; 0: none
    uint32_t ticksPassed = 0;  // ticks of the grid since the last timer message

    bool stylusDown = false;  // a press was delivered and its release is still owed
    int lastX = 0, lastY = 0;

    uint32_t headlessClock = 0;
    std::vector<std::string> spoken;
    std::function<void()> idleHook;

    // Display.
    bool displayOpen = false;
    bool inputOpen = false;
    std::vector<uint16_t> frameMemory;   // the frame buffer, in the layout of the properties
    int32_t frameOrigin = 0;             // index of pixel (0, 0) in frameMemory
    std::vector<uint16_t> shownFrame;    // last frame handed to the window, linear 5-6-5
    std::vector<uint16_t> composed;      // scratch for the frame being presented
    uint64_t framesPresented = 0;
    uint64_t framesChanged = 0;
    bool needsRepaint = true;
    bool keepsPicture = false;  // the renderer keeps the last picture between presents
    bool wideTexture = false;   // the texture is in the window's 32-bit format, not 5-6-5
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;

    std::vector<int> soundsPlayed;
    int raiseRequests = 0;
};

PlatformState& Platform();
// Starts SDL's video once, for the real window; false when it cannot.
bool StartVideo();
// Shows the current frame again (after an expose or a resize).
void RepaintWindow();
// Shows the main window if ShowWindow asked for it and it is not shown yet;
// true when it was shown now.
bool ShowWindowWhenAsked();
// The single-copy socket: handles waiting requests to come forward.
void PollSingleCopy();
// The socket a later start knocks at, for the message loop's wait to watch; -1
// when there is none.
int SingleCopySocket();
// Whether connections wait for their request, which only a poll reads.
bool SingleCopyConnectionsWaiting();
// Tells the wait's watch that the single-copy socket was opened or closed.
void SingleCopySocketChanged();
// Sends the request to come forward to the copy that holds the lock.
void AskRunningCopyToComeForward();
void ReleaseSingleCopy();
// Gives the window the icon resource, its pink made transparent.
void SetWindowIconFromResource(SDL_Window* window, int iconId);
// Wave playback: opens the device and prepares the effects once.
void OpenSound();
void CloseSound();
// Counts frame ticks for the audio device: it is paused once its queue has run
// dry and closed after a quiet spell.
void CountSoundTicks(uint32_t ticks);
// Ticks until the device's next such step; 0 when it is closed.
uint32_t SoundTicksUntilChange();

// Ends the message loop's wait at once, so that the next tick is due; safe in
// a signal handler and in any thread.
void WakeMessageLoop();
// Starts a detached thread that leaves the signals which end the program
// (hang-up, interrupt, terminate) to the main thread: only the thread that
// takes one has its wait broken by it.
void StartQuietThread(std::function<void()> body);

// The folder of this user's settings, $XDG_CONFIG_HOME/bolvane (or under
// ~/.config); "" when there is no home folder.
std::string SettingsFolder();
// Creates the folder and any missing parents, private to the user; false when
// it is not a folder afterwards.
bool MakeFolder(const std::string& path);

// Tells a player who started the game from a terminal why the window did not
// open: what failed, and SDL's own reason.
void ReportFailure(const char* what);
