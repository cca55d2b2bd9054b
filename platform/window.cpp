// The main window, the message queue and the frame timer, on SDL or headless.
#include <SDL.h>
#include <X11/Xlib.h>
#include <X11/Xproto.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <poll.h>
#include <pthread.h>

#include <signal.h>

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/gx.h"
#include "platform/internal.h"
#include "platform/text.h"
#include "platform/window.h"

namespace {

std::string Utf8(const char16_t* text) {
    std::string out(3 * WideLength(text) + 1, '\0');
    out.resize(WideToUtf8(out.data(), out.size(), text, WideLength(text)));
    return out;
}

WindowHandle Main() { return &Platform().mainWindow; }

// A hang-up (the terminal or session that started the game went away) closes
// the window as the player would, so the game in progress is saved on the way
// out. SDL turns SIGTERM and SIGINT into its quit event by itself.
volatile sig_atomic_t hungUp = 0;

void OnHangUp(int) {
    hungUp = 1;
    WakeMessageLoop();
}

void CloseOnHangUp() {
    struct sigaction action {};
    action.sa_handler = OnHangUp;
    sigemptyset(&action.sa_mask);
    sigaction(SIGHUP, &action, nullptr);
}

// SDL's wait sees SDL's events only. What else must end it at once (a later
// start knocking at the single-copy socket, a hang-up, news from another
// thread) reaches it through a pipe that a thread of its own watches, with the
// socket: the thread pushes an event of the program's own into SDL's queue.
struct Waker {
    pid_t owner = 0;  // the process whose thread watches (a forked child starts its own)
    int readEnd = -1;
    std::atomic<int> writeEnd{-1};
    uint32_t event = 0;                    // the event type it pushes; 0 until SDL gave one
    std::atomic<bool> watchesSocket{true};  // off from a knock until the loop has polled the socket
    std::mutex sdl;                         // SDL's queue is pushed to only while SDL runs
};
Waker waker;

void Say(char what) {
    const int end = waker.writeEnd;
    if (end >= 0) (void)!write(end, &what, 1);  // a full pipe already holds a wake-up
}

void Watch(int readEnd, uint32_t event) {
    bool watchSocket = true;
    for (;;) {
        pollfd fds[2] = {{readEnd, POLLIN, 0}, {watchSocket ? SingleCopySocket() : -1, POLLIN, 0}};
        if (poll(fds, 2, -1) < 0) {
            if (errno == EINTR) continue;
            return;
        }
        bool wake = false;
        if (fds[0].revents & POLLIN) {
            char said[64];
            for (ssize_t got; (got = read(readEnd, said, sizeof said)) > 0;)
                for (ssize_t i = 0; i < got; ++i) {
                    if (said[i] == 'r')
                        watchSocket = true;
                    else
                        wake = true;
                }
        }
        // A knock stays readable until the loop takes it: the socket is left
        // alone until then, not spun on.
        if (fds[1].revents != 0) {
            watchSocket = false;
            waker.watchesSocket = false;
            wake = true;
        }
        if (!wake) continue;
        const std::lock_guard<std::mutex> lock(waker.sdl);
        if (!Platform().videoStarted) continue;
        SDL_Event pushed{};
        pushed.type = event;
        SDL_PushEvent(&pushed);
    }
}

// Once SDL runs, in the process that waits.
void StartWaker() {
    if (waker.owner == getpid()) {
        if (!waker.watchesSocket.exchange(true)) Say('r');
        return;
    }
    if (waker.event == 0) {
        const Uint32 event = SDL_RegisterEvents(1);
        if (event == static_cast<Uint32>(-1)) return;
        waker.event = event;
    }
    int ends[2];
    if (pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0) return;
    waker.readEnd = ends[0];
    waker.writeEnd = ends[1];
    waker.owner = getpid();
    waker.watchesSocket = true;
    StartQuietThread([readEnd = ends[0], event = waker.event] { Watch(readEnd, event); });
}

// The key code of an SDL key, or 0 for a modifier key, which travels as a flag.
WPARAM KeyCode(SDL_Keycode key) {
    if (key >= SDLK_a && key <= SDLK_z) return static_cast<WPARAM>('A' + (key - SDLK_a));
    if (key >= SDLK_0 && key <= SDLK_9) return static_cast<WPARAM>(key);
    if (key >= SDLK_KP_1 && key <= SDLK_KP_9) return static_cast<WPARAM>('1' + (key - SDLK_KP_1));
    if (key >= SDLK_F1 && key <= SDLK_F10) return VK_F1 + static_cast<WPARAM>(key - SDLK_F1);
    switch (key) {
    case SDLK_KP_0: return '0';
    case SDLK_BACKSPACE: return VK_BACK;
    case SDLK_TAB: return VK_TAB;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return VK_RETURN;
    case SDLK_ESCAPE: return VK_ESCAPE;
    case SDLK_SPACE: return VK_SPACE;
    case SDLK_PAGEUP: return VK_PRIOR;
    case SDLK_PAGEDOWN: return VK_NEXT;
    case SDLK_LEFT: return VK_LEFT;
    case SDLK_UP: return VK_UP;
    case SDLK_RIGHT: return VK_RIGHT;
    case SDLK_DOWN: return VK_DOWN;
    case SDLK_INSERT: return VK_INSERT;
    case SDLK_DELETE: return VK_DELETE;
    case SDLK_LCTRL: case SDLK_RCTRL: case SDLK_LSHIFT: case SDLK_RSHIFT:
    case SDLK_LALT: case SDLK_RALT: case SDLK_LGUI: case SDLK_RGUI:
    case SDLK_MODE: case SDLK_CAPSLOCK: case SDLK_NUMLOCKCLEAR:
        return 0;
    default: return VK_OTHER;
    }
}

LPARAM KeyFlags(const SDL_KeyboardEvent& key) {
    LPARAM flags = key.repeat ? kKeyRepeat : 0;
    if (key.keysym.mod & KMOD_CTRL) flags |= kKeyControl;
    if (key.keysym.mod & KMOD_SHIFT) flags |= kKeyShift;
    if (key.keysym.mod & KMOD_ALT) flags |= kKeyAlt;
    return flags;
}

// The first character of UTF-8 text, 0 when it lies outside 16 bits.
char16_t FirstCharacter(const char* text) {
    const auto* b = reinterpret_cast<const unsigned char*>(text);
    if (b[0] < 0x80) return b[0];
    if ((b[0] & 0xE0) == 0xC0 && b[1]) return static_cast<char16_t>((b[0] & 0x1F) << 6 | (b[1] & 0x3F));
    if ((b[0] & 0xF0) == 0xE0 && b[1] && b[2])
        return static_cast<char16_t>((b[0] & 0x0F) << 12 | (b[1] & 0x3F) << 6 | (b[2] & 0x3F));
    return 0;
}

int ClampTo(int value, int low, int high) { return std::max(low, std::min(high, value)); }

// Turns one SDL event into at most one message. Every press that is delivered
// gets its release, clamped to the picture; presses outside it are dropped.
bool Translate(const SDL_Event& event, Message* message) {
    PlatformState& p = Platform();
    if (!p.windowExists) return false;
    const int width = static_cast<int>(GXGetDisplayProperties().cxWidth);
    const int height = static_cast<int>(GXGetDisplayProperties().cyHeight);
    auto deliver = [&](uint32_t msg, WPARAM w, LPARAM l) {
        *message = Message{Main(), msg, w, l};
        return true;
    };
    switch (event.type) {
    case SDL_QUIT:
        return deliver(WM_CLOSE, 0, 0);
    case SDL_WINDOWEVENT:
        switch (event.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
            return deliver(WM_CLOSE, 0, 0);
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESTORED:
            RepaintWindow();
            return false;
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_LEAVE:
            if (p.stylusDown && !(SDL_GetMouseState(nullptr, nullptr) & SDL_BUTTON_LMASK)) {
                p.stylusDown = false;
                return deliver(WM_LBUTTONUP, 0, MakePoint(p.lastX, p.lastY));
            }
            return false;
        default:
            return false;
        }
    case SDL_KEYDOWN:
        if (event.key.keysym.sym == SDLK_F11) {
            // The window's own key: the game never sees it.
            if (!event.key.repeat && p.mainWindow.sdlWindow) {
                const bool full = SDL_GetWindowFlags(p.mainWindow.sdlWindow) & SDL_WINDOW_FULLSCREEN_DESKTOP;
                SDL_SetWindowFullscreen(p.mainWindow.sdlWindow, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
                RepaintWindow();  // no tick may come soon to show it
            }
            return false;
        }
        if (const WPARAM code = KeyCode(event.key.keysym.sym)) return deliver(WM_KEYDOWN, code, KeyFlags(event.key));
        return false;
    case SDL_KEYUP:
        if (event.key.keysym.sym == SDLK_F11) return false;
        if (const WPARAM code = KeyCode(event.key.keysym.sym)) return deliver(WM_KEYUP, code, KeyFlags(event.key));
        return false;
    case SDL_TEXTINPUT:
        if (const char16_t c = FirstCharacter(event.text.text)) return deliver(WM_CHAR, c, 0);
        return false;
    case SDL_MOUSEBUTTONDOWN:
        if (event.button.button != SDL_BUTTON_LEFT || p.stylusDown) return false;
        if (event.button.x < 0 || event.button.y < 0 || event.button.x >= width || event.button.y >= height)
            return false;
        p.stylusDown = true;
        p.lastX = event.button.x;
        p.lastY = event.button.y;
        return deliver(WM_LBUTTONDOWN, MK_LBUTTON, MakePoint(p.lastX, p.lastY));
    case SDL_MOUSEMOTION:
        if (!p.stylusDown) return false;
        p.lastX = ClampTo(event.motion.x, 0, width - 1);
        p.lastY = ClampTo(event.motion.y, 0, height - 1);
        return deliver(WM_MOUSEMOVE, MK_LBUTTON, MakePoint(p.lastX, p.lastY));
    case SDL_MOUSEBUTTONUP:
        if (event.button.button != SDL_BUTTON_LEFT || !p.stylusDown) return false;
        p.stylusDown = false;
        p.lastX = ClampTo(event.button.x, 0, width - 1);
        p.lastY = ClampTo(event.button.y, 0, height - 1);
        return deliver(WM_LBUTTONUP, 0, MakePoint(p.lastX, p.lastY));
    default:
        return false;
    }
}

// Whether the timer waits as SetTimerWait asks: always on the desktop; headless
// only when the options say so (tests driving the clock tick every period).
bool FollowsWaits() {
    const PlatformState& p = Platform();
    return !p.headless || p.options.followTimerWaits;
}

uint32_t TimerWait() { return FollowsWaits() ? Platform().timerWait : 1; }

uint32_t Now() {
    const PlatformState& p = Platform();
    return p.headless ? p.headlessClock : SDL_GetTicks();
}

// Counts the ticks of the timer's grid whose time has come; the sound device
// counts them too.
void CountTicks() {
    PlatformState& p = Platform();
    const uint32_t now = Now();
    if (p.timerPeriod == 0 || static_cast<int32_t>(now - p.nextTick) < 0) return;
    const uint32_t passed = (now - p.nextTick) / p.timerPeriod + 1;
    p.nextTick += passed * p.timerPeriod;
    p.ticksPassed = std::max(p.ticksPassed, p.ticksPassed + passed);
    CountSoundTicks(passed);
}

// The timer message, when it is due: the ticks it stands for, those after its
// due tick not made up (a late loop starts the grid again a period from now).
// Before a message that ends a wait early: the ticks that passed meanwhile.
bool TimerMessage(Message* message, bool beforeAnother) {
    PlatformState& p = Platform();
    if (p.timerPeriod == 0 || (beforeAnother && !FollowsWaits())) return false;
    CountTicks();
    const uint32_t wait = TimerWait();
    uint32_t ticks = p.ticksPassed;
    if (wait != 0 && ticks >= wait) {
        if (ticks > wait) p.nextTick = Now() + p.timerPeriod;
        ticks = wait;
    } else if (!beforeAnother || ticks == 0) {
        return false;
    }
    p.ticksPassed = 0;
    *message = Message{p.timerWindow, WM_TIMER, p.timerId, static_cast<LPARAM>(ticks)};
    return true;
}

// Ticks of the grid from now (the next one is 1) until the timer message or the
// sound device's next step is due; 0 when neither ever is.
uint32_t TicksUntilDue() {
    const PlatformState& p = Platform();
    if (p.timerPeriod == 0) return 0;
    const uint32_t wait = TimerWait();
    uint32_t ticks = wait == 0 ? 0 : wait > p.ticksPassed ? wait - p.ticksPassed : 1;
    const uint32_t sound = SoundTicksUntilChange();
    if (sound != 0 && (ticks == 0 || sound < ticks)) ticks = sound;
    return ticks;
}

// With no display SDL falls back to a driver that shows nothing, and the game
// would run unseen (holding the single-copy lock). Such a driver is used only
// when SDL_VIDEODRIVER names it, as tests and tools do.
bool VisibleDriver() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver || (SDL_strcasecmp(driver, "offscreen") != 0 && SDL_strcasecmp(driver, "dummy") != 0)) return true;
    const char* named = SDL_GetHint(SDL_HINT_VIDEODRIVER);  // also reads SDL_VIDEODRIVER
    for (std::string list = named ? named : ""; !list.empty();) {
        const size_t comma = list.find(',');
        if (SDL_strcasecmp(list.substr(0, comma).c_str(), driver) == 0) return true;
        list = comma == std::string::npos ? "" : list.substr(comma + 1);
    }
    const char* x = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if ((x && *x) || (wayland && *wayland)) {
        std::fprintf(stderr,
                     "bolvane: cannot open the display: the display %s could not be reached, and SDL's %s driver "
                     "would show nothing\n",
                     x && *x ? x : wayland, driver);
    } else {
        std::fprintf(stderr,
                     "bolvane: cannot open the display: no display was found (neither DISPLAY nor WAYLAND_DISPLAY is "
                     "set), and SDL's %s driver would show nothing\n",
                     driver);
    }
    return false;
}

// While a window closes, SDL may still post its wake-up message to it from its
// second display connection, and the window may be gone by then: the server
// answers BadWindow, and Xlib's default handler ends the program on the spot,
// before the game is saved (about one close in twenty under a window manager).
// That one error is harmless and is ignored; every other X error goes to the
// handler that was there before, as it always did.
using XErrorHandlerFunction = int (*)(Display*, XErrorEvent*);
XErrorHandlerFunction previousXErrorHandler = nullptr;

int IgnoreVanishedWindow(Display* display, XErrorEvent* error) {
    if (error->error_code == BadWindow && error->request_code == X_SendEvent) return 0;
    return previousXErrorHandler ? previousXErrorHandler(display, error) : 0;
}

// Installed before SDL starts its video: SDL keeps the handler it finds, calls
// it from its own, and puts it back when it shuts down, which is when the
// stray wake-up reaches the server. Only where an X display is named; Xlib,
// which SDL would load for it anyway, stays loaded.
void ToleratePostToAVanishedWindow() {
    static bool installed = false;
    const char* display = std::getenv("DISPLAY");
    if (installed || !display || !*display) return;
    void* xlib = dlopen("libX11.so.6", RTLD_NOW | RTLD_LOCAL);
    if (!xlib) return;
    auto setHandler = reinterpret_cast<XErrorHandlerFunction (*)(XErrorHandlerFunction)>(dlsym(xlib, "XSetErrorHandler"));
    if (!setHandler) return;
    previousXErrorHandler = setHandler(IgnoreVanishedWindow);
    installed = true;
}

}  // namespace

void ReportFailure(const char* what) {
    std::fprintf(stderr, "bolvane: %s: %s\n", what, SDL_GetError());
}

PlatformState& Platform() {
    static PlatformState state;
    return state;
}

// A display that takes the connection and then never answers (a frozen X
// server) would hold the start here for ever, and the single-copy lock with
// it. A watch ends the program once the display has had this long.
constexpr auto kDisplayAnswerWait = std::chrono::seconds(5);

struct DisplayWatch {
    std::mutex mutex;
    std::condition_variable answered;
    bool done = false;
};

void WatchTheDisplay(const std::shared_ptr<DisplayWatch>& watch) {
    StartQuietThread([watch] {
        std::unique_lock<std::mutex> lock(watch->mutex);
        if (watch->answered.wait_for(lock, kDisplayAnswerWait, [&] { return watch->done; })) return;
        std::fprintf(stderr, "bolvane: cannot open the display: it did not answer within %d seconds\n",
                     static_cast<int>(kDisplayAnswerWait.count()));
        ReleaseSingleCopy();
        _exit(1);  // nothing of SDL can be torn down while it waits on the display
    });
}

void DisplayAnswered(const std::shared_ptr<DisplayWatch>& watch) {
    const std::lock_guard<std::mutex> lock(watch->mutex);
    watch->done = true;
    watch->answered.notify_all();
}

bool StartVideo() {
    PlatformState& p = Platform();
    if (p.videoStarted) return true;
    const auto watch = std::make_shared<DisplayWatch>();
    WatchTheDisplay(watch);
    struct Answered {
        std::shared_ptr<DisplayWatch> watch;
        ~Answered() { DisplayAnswered(watch); }
    } answeredAtReturn{watch};
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
    // SDL's software renderer drawing straight into the window's own frame
    // buffer: here it shows the first picture in a third of the time of the
    // OpenGL renderer, in a sixth of the memory, and animates as cheaply. These
    // are defaults: SDL_RENDER_DRIVER=opengl (or any SDL renderer) in the
    // environment takes precedence, for machines where another renderer wins.
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_SetHint(SDL_HINT_MOUSE_AUTO_CAPTURE, "1");
    ToleratePostToAVanishedWindow();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        ReportFailure("cannot open the display");
        return false;
    }
    if (!VisibleDriver()) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return false;
    }
    // SDL is shut down with the main window, never at exit: an exit may come
    // from Xlib when the display has gone, and tearing SDL down then, on the
    // dead connection, aborts or spins for ever.
    const std::lock_guard<std::mutex> lock(waker.sdl);
    p.videoStarted = true;
    return true;
}

InstanceHandle GetModuleInstance() {
    static char module;
    return reinterpret_cast<InstanceHandle>(&module);
}

bool RegisterWindowClass(const char16_t*, WindowProcedure procedure, int iconId) {
    Platform().procedure = procedure;
    Platform().iconId = iconId;
    return procedure != nullptr;
}

WindowHandle CreateMainWindow(const char16_t*, const char16_t* title) {
    PlatformState& p = Platform();
    if (!p.procedure || p.windowExists) return nullptr;
    p.mainWindow = PlatformWindow{};
    CloseOnHangUp();
    if (!p.headless) {
        if (!StartVideo()) return nullptr;
        const GXDisplayProperties props = GXGetDisplayProperties();
        const int scale = 2;
        SDL_Window* window = SDL_CreateWindow(Utf8(title).c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                              static_cast<int>(props.cxWidth) * scale,
                                              static_cast<int>(props.cyHeight) * scale,
                                              SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE);
        if (!window) {
            ReportFailure("cannot make the window");
            return nullptr;
        }
        SetWindowIconFromResource(window, p.iconId);
        p.mainWindow.sdlWindow = window;
        // The sound device opens once the first picture is up (see GXEndDraw):
        // trying the audio drivers must not delay it.
    }
    p.windowExists = true;
    p.showAsked = false;
    p.windowShown = false;
    p.posted.clear();
    p.quitPosted = false;
    p.stylusDown = false;
    p.procedure(Main(), WM_CREATE, 0, 0);
    return Main();
}

void SetTopmost(WindowHandle window) {
    if (window && window->sdlWindow) SDL_RaiseWindow(window->sdlWindow);
}

void ShowWindow(WindowHandle window, int) {
    // The window appears when its first frame is ready (see GXEndDraw), so it
    // is never seen empty.
    if (window == Main()) Platform().showAsked = true;
}

bool ShowWindowWhenAsked() {
    PlatformState& p = Platform();
    if (!p.showAsked || p.windowShown || !p.mainWindow.sdlWindow) return false;
    SDL_ShowWindow(p.mainWindow.sdlWindow);  // returns once the window is mapped
    p.windowShown = true;
    return true;
}

void MoveWindow(WindowHandle window, int, int, int width, int height) {
    // The desktop window keeps its place; it may never be smaller than the screen it shows.
    if (window && window->sdlWindow) SDL_SetWindowMinimumSize(window->sdlWindow, width, height);
}

void DestroyWindow(WindowHandle window) {
    PlatformState& p = Platform();
    if (window != Main() || !p.windowExists) return;
    p.procedure(window, WM_DESTROY, 0, 0);
    p.windowExists = false;
    p.timerPeriod = 0;
    if (p.mainWindow.sdlWindow) {
        GXCloseDisplay();
        SDL_DestroyWindow(p.mainWindow.sdlWindow);
        p.mainWindow.sdlWindow = nullptr;
        // The sound device's thread stops and the display connection is given
        // back here, while the display is known to be there.
        CloseSound();
        const std::lock_guard<std::mutex> lock(waker.sdl);
        SDL_Quit();
        p.videoStarted = false;
    }
    p.mainWindow.destroyed = true;
}

void BringToFront(WindowHandle window) {
    if (!window) return;
    PlatformState& p = Platform();
    if (window->isOtherCopy) {
        AskRunningCopyToComeForward();
        return;
    }
    if (window == Main()) {
        ++p.raiseRequests;
        if (window->sdlWindow) {
            p.windowShown = true;
            SDL_ShowWindow(window->sdlWindow);
            SDL_RestoreWindow(window->sdlWindow);
            SDL_RaiseWindow(window->sdlWindow);
        }
    }
}

bool GetMessage(Message* message) {
    PlatformState& p = Platform();
    for (;;) {
        if (!p.posted.empty()) {
            // After a wait, the ticks that passed come first.
            if (TimerMessage(message, true)) return true;
            *message = p.posted.front();
            p.posted.pop_front();
            if (message->message != WM_TIMER) p.timerWait = 1;
            return true;
        }
        if (hungUp && p.windowExists) {
            hungUp = 0;
            p.posted.push_back(Message{Main(), WM_CLOSE, 0, 0});
            continue;
        }
        if (p.quitPosted) {
            p.quitPosted = false;
            *message = Message{nullptr, WM_QUIT, static_cast<WPARAM>(p.quitCode), 0};
            return false;
        }
        if (TimerMessage(message, false)) return true;
        // The single-copy socket is looked at before each wait: once a tick
        // while the window is busy, and whenever a knock wakes the wait.
        PollSingleCopy();
        if (!p.posted.empty()) continue;
        const uint32_t ahead = TicksUntilDue();
        if (p.headless) {
            if (p.idleHook) {
                p.idleHook();
                if (!p.posted.empty() || p.quitPosted) continue;
            }
            if (p.timerPeriod == 0 || (ahead == 0 && !p.idleHook)) {
                // Nothing could ever arrive: end the loop rather than hang a test.
                *message = Message{nullptr, WM_QUIT, 0, 0};
                return false;
            }
            // The clock jumps to the next tick that is due, as a wait would sleep
            // to it; with none due it stands while the hook is asked for input.
            if (ahead != 0) {
                const uint32_t due = p.nextTick + (ahead - 1) * p.timerPeriod;
                if (static_cast<int32_t>(p.headlessClock - due) < 0) p.headlessClock = due;
            }
            continue;
        }
        StartWaker();
        // Sleep until an event or the next tick that is due; with none due, until
        // an event. The wait never spins.
        int timeout = -1;
        if (ahead != 0) {
            const uint32_t due = p.nextTick + (ahead - 1) * p.timerPeriod;
            timeout = std::max(0, static_cast<int32_t>(due - SDL_GetTicks()));
        }
        // A connection whose request has not come yet is polled again shortly.
        constexpr int kRequestPoll = 5;
        if (SingleCopyConnectionsWaiting()) timeout = timeout < 0 ? kRequestPoll : std::min(timeout, kRequestPoll);
        SDL_Event event;
        if (!SDL_WaitEventTimeout(&event, timeout)) continue;
        if (waker.event != 0 && event.type == waker.event) {
            // News from outside SDL: the next tick is due, the ticks slept until
            // now counted first so that none of them is dropped.
            CountTicks();
            if (p.timerWait == 0 || p.timerWait > p.ticksPassed + 1) p.timerWait = p.ticksPassed + 1;
            continue;
        }
        Message translated;
        if (Translate(event, &translated)) p.posted.push_back(translated);
    }
}

void TranslateMessage(const Message*) {}

LRESULT DispatchMessage(const Message* message) {
    PlatformState& p = Platform();
    if (!message->window || message->window != Main() || !p.windowExists) return 0;
    return p.procedure(message->window, message->message, message->wParam, message->lParam);
}

LRESULT SendMessage(WindowHandle window, uint32_t message, WPARAM wParam, LPARAM lParam) {
    PlatformState& p = Platform();
    if (window != Main() || !p.windowExists) return 0;
    return p.procedure(window, message, wParam, lParam);
}

bool PostMessage(WindowHandle window, uint32_t message, WPARAM wParam, LPARAM lParam) {
    PlatformState& p = Platform();
    if (window != Main() || !p.windowExists) return false;
    p.posted.push_back(Message{window, message, wParam, lParam});
    return true;
}

void PostQuitMessage(int exitCode) {
    Platform().quitPosted = true;
    Platform().quitCode = exitCode;
}

LRESULT DefaultWindowProc(WindowHandle window, uint32_t message, WPARAM, LPARAM) {
    if (message == WM_CLOSE) DestroyWindow(window);
    return 0;
}

void SetTimer(WindowHandle window, uint32_t timerId, uint32_t periodMs) {
    PlatformState& p = Platform();
    p.timerWindow = window;
    p.timerId = timerId;
    p.timerPeriod = periodMs;
    p.timerWait = 1;
    p.ticksPassed = 0;
    // On the desktop the first tick is due at once, so the first frame (and with
    // it the window) appears as soon as the message loop starts.
    p.nextTick = p.headless ? p.headlessClock + periodMs : SDL_GetTicks();
}

void SetTimerWait(WindowHandle window, uint32_t timerId, uint32_t ticks) {
    PlatformState& p = Platform();
    if (window == p.timerWindow && timerId == p.timerId) p.timerWait = ticks;
}

void WakeMessageLoop() { Say('w'); }

void SingleCopySocketChanged() { Say('r'); }

void StartQuietThread(std::function<void()> body) {
    sigset_t ending, before;
    sigemptyset(&ending);
    sigaddset(&ending, SIGHUP);
    sigaddset(&ending, SIGINT);
    sigaddset(&ending, SIGTERM);
    // The new thread takes the mask of the one that makes it.
    pthread_sigmask(SIG_BLOCK, &ending, &before);
    struct Restore {
        sigset_t mask;
        ~Restore() { pthread_sigmask(SIG_SETMASK, &mask, nullptr); }
    } restore{before};
    std::thread(std::move(body)).detach();
}
