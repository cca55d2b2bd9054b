// State shared by the platform's own files; nothing outside platform/ includes this.
#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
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
    uint32_t nextTick = 0;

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
// Sends the request to come forward to the copy that holds the lock.
void AskRunningCopyToComeForward();
void ReleaseSingleCopy();
// Gives the window the icon resource, its pink made transparent.
void SetWindowIconFromResource(SDL_Window* window, int iconId);
// Wave playback: opens the device and prepares the effects once.
void OpenSound();
void CloseSound();
// Pauses the audio device once the queue has run dry (called every tick).
void PauseSoundWhenQuiet();

// The folder of this user's settings, $XDG_CONFIG_HOME/bolvane (or under
// ~/.config); "" when there is no home folder.
std::string SettingsFolder();
// Creates the folder and any missing parents, private to the user; false when
// it is not a folder afterwards.
bool MakeFolder(const std::string& path);

// Tells a player who started the game from a terminal why the window did not
// open: what failed, and SDL's own reason.
void ReportFailure(const char* what);
