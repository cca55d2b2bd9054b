// The main window and its messages. One window, one thread: everything the
// program does happens inside its window procedure, one message at a time.
#pragma once
#include <cstdint>

using WindowHandle = struct PlatformWindow*;
using InstanceHandle = struct PlatformInstance*;
using WPARAM = uintptr_t;
using LPARAM = intptr_t;
using LRESULT = intptr_t;
using WindowProcedure = LRESULT (*)(WindowHandle, uint32_t, WPARAM, LPARAM);

struct Message {
    WindowHandle window;
    uint32_t message;
    WPARAM wParam;
    LPARAM lParam;
};

constexpr uint32_t WM_CREATE = 0x0001;
constexpr uint32_t WM_DESTROY = 0x0002;
constexpr uint32_t WM_ACTIVATE = 0x0006;
constexpr uint32_t WM_SETFOCUS = 0x0007;
constexpr uint32_t WM_KILLFOCUS = 0x0008;
constexpr uint32_t WM_PAINT = 0x000F;
constexpr uint32_t WM_CLOSE = 0x0010;
constexpr uint32_t WM_QUIT = 0x0012;
constexpr uint32_t WM_SETTINGCHANGE = 0x001A;
constexpr uint32_t WM_KEYDOWN = 0x0100;
constexpr uint32_t WM_KEYUP = 0x0101;
constexpr uint32_t WM_CHAR = 0x0102;
constexpr uint32_t WM_COMMAND = 0x0111;
constexpr uint32_t WM_TIMER = 0x0113;
constexpr uint32_t WM_MOUSEMOVE = 0x0200;
constexpr uint32_t WM_LBUTTONDOWN = 0x0201;
constexpr uint32_t WM_LBUTTONUP = 0x0202;

constexpr WPARAM MK_LBUTTON = 1;

// Desktop keys. WM_KEYDOWN and WM_KEYUP carry a key code in wParam (the letters
// and digits are their upper-case characters) and the flags below in lParam;
// WM_CHAR carries the one character a key typed, after its WM_KEYDOWN. The
// modifier keys arrive only as flags.
constexpr WPARAM VK_BACK = 0x08;
constexpr WPARAM VK_TAB = 0x09;
constexpr WPARAM VK_RETURN = 0x0D;
constexpr WPARAM VK_ESCAPE = 0x1B;
constexpr WPARAM VK_SPACE = 0x20;
constexpr WPARAM VK_PRIOR = 0x21;  // Page Up
constexpr WPARAM VK_NEXT = 0x22;   // Page Down
constexpr WPARAM VK_LEFT = 0x25;
constexpr WPARAM VK_UP = 0x26;
constexpr WPARAM VK_RIGHT = 0x27;
constexpr WPARAM VK_DOWN = 0x28;
constexpr WPARAM VK_INSERT = 0x2D;
constexpr WPARAM VK_DELETE = 0x2E;
constexpr WPARAM VK_F1 = 0x70;  // F1 .. F10 follow on
constexpr WPARAM VK_F2 = 0x71;
constexpr WPARAM VK_F5 = 0x74;
constexpr WPARAM VK_F10 = 0x79;
constexpr WPARAM VK_OTHER = 0xFF;  // any other key; it may still type a character
constexpr LPARAM kKeyControl = 1 << 0;
constexpr LPARAM kKeyShift = 1 << 1;
constexpr LPARAM kKeyAlt = 1 << 2;
constexpr LPARAM kKeyRepeat = 1 << 30;  // the key is already down: an auto-repeat
constexpr WPARAM IDOK = 1;
constexpr int SW_SHOW = 5;

// The stylus point of a mouse message: x in the low 16 bits, y in the high 16 bits.
constexpr LPARAM MakePoint(int x, int y) {
    return static_cast<LPARAM>((static_cast<uint32_t>(y) & 0xFFFF) << 16 | (static_cast<uint32_t>(x) & 0xFFFF));
}
constexpr int PointX(LPARAM point) { return static_cast<int>(static_cast<uint32_t>(point) & 0xFFFF); }
constexpr int PointY(LPARAM point) { return static_cast<int>((static_cast<uint32_t>(point) >> 16) & 0xFFFF); }

// The program's own module; resources are looked up through it.
InstanceHandle GetModuleInstance();
// Remembers the window procedure, class name and icon resource for CreateMainWindow.
bool RegisterWindowClass(const char16_t* className, WindowProcedure procedure, int iconId);
// Creates the visible main window; WM_CREATE reaches the procedure before it returns. Null on failure.
WindowHandle CreateMainWindow(const char16_t* className, const char16_t* title);
// Non-null when another copy of the program is already running for this user.
// The first copy to ask becomes the running copy and listens for the others.
WindowHandle FindRunningCopy(const char16_t* className, const char16_t* title);
// Whether the last FindRunningCopy could not look for another copy at all (it
// said why on standard error): this copy must keep no game in progress.
bool SingleCopyCheckOff();
// Asks the window (possibly another copy's) to come to the front.
void BringToFront(WindowHandle window);
// Keeps the window above others at its place; the desktop build only raises it.
void SetTopmost(WindowHandle window);
void ShowWindow(WindowHandle window, int showCommand);
// Sets the size of the picture the window shows (the screen of the game).
void MoveWindow(WindowHandle window, int x, int y, int width, int height);
// Destroys the window: WM_DESTROY reaches the procedure before it returns.
void DestroyWindow(WindowHandle window);

// Waits for the next message; false when it is the quit message.
bool GetMessage(Message* message);
void TranslateMessage(const Message* message);
LRESULT DispatchMessage(const Message* message);
LRESULT SendMessage(WindowHandle window, uint32_t message, WPARAM wParam, LPARAM lParam);
bool PostMessage(WindowHandle window, uint32_t message, WPARAM wParam, LPARAM lParam);
// Ends the message loop: GetMessage returns false with this code in wParam.
void PostQuitMessage(int exitCode);
// What the window system does with a message the program does not handle;
// WM_CLOSE destroys the window.
LRESULT DefaultWindowProc(WindowHandle window, uint32_t message, WPARAM wParam, LPARAM lParam);
// Posts WM_TIMER with this id every period; a late tick is not made up.
void SetTimer(WindowHandle window, uint32_t timerId, uint32_t periodMs);
// Lets the timer's next message wait `ticks` periods after the last one (0: no
// timer message until another message comes), the program sleeping meanwhile.
// Any other message makes the next period's tick due again; one that comes
// during a wait comes after a timer message for the ticks that passed. A timer
// message's lParam counts the ticks it stands for.
void SetTimerWait(WindowHandle window, uint32_t timerId, uint32_t ticks);
