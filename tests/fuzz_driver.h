// The stylus fuzzer's engine: a stream of bytes steers long runs of presses,
// drags, releases, timer ticks, hardware keys and stray messages into the real
// window procedure, aimed mostly at the buttons and cells of whatever screen is
// up, starting from any screen state. After every message GameState must keep
// its invariants, and after every release no button may still look pressed.
// Used by the bounded fuzz test and by the libFuzzer target for long runs.
#pragma once
#include <ftw.h>

#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "game/game_state.h"
#include "harness/sample_history.h"
#include "platform/headless.h"
#include "platform/text.h"
#include "screens/box.h"
#include "screens/review.h"
#include "screens/statistics.h"
#include "shell/program.h"
#include "tests/fuzz_invariants.h"
#include "tests/harness.h"

namespace fuzz {

// The bytes that steer a run. Every choice takes the next byte (two for wide
// choices); once they run out every choice is 0 and the run stops.
class ByteSource {
public:
    ByteSource(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    bool Empty() const { return next_ >= size_; }
    // A number from 0 to n - 1.
    uint32_t Below(uint32_t n) {
        if (n <= 1) return 0;
        uint32_t value = Byte();
        if (n > 256) value = value << 8 | Byte();
        return value % n;
    }
    bool Chance(uint32_t percent) { return Below(100) < percent; }
    int Between(int low, int high) { return low + static_cast<int>(Below(static_cast<uint32_t>(high - low + 1))); }

private:
    uint32_t Byte() { return next_ < size_ ? data_[next_++] : 0; }
    const uint8_t* data_;
    size_t size_;
    size_t next_ = 0;
};

// Where a run starts: every screen and overlay, over no game, a game under way
// or a game a few turns from its end.
enum Start {
    StartTitle,
    StartBoard,
    StartPlayers,
    StartOptions,
    StartScoreBoard,
    StartRules,
    StartAbout,
    StartHighScores,
    StartMenu,
    StartBoxUndo,
    StartBoxPlayAgain,
    StartBoxQuit,
    StartBoxClearHighScores,
    StartBoxCantUndo,
    StartBoxSaved,
    StartStatistics,
    StartReview,
    StartBoxClearStatistics,
    kStarts
};

inline const char* StartName(int start) {
    static const char* const kNames[kStarts] = {
        "Title",      "Board",  "Players", "Options",     "ScoreBoard",       "Rules",      "About",   "HighScores",
        "Menu",       "BoxUndo", "BoxPlayAgain", "BoxQuit", "BoxClearHighScores", "BoxCantUndo", "BoxSaved",
        "Statistics", "Review", "BoxClearStatistics"};
    return start >= 0 && start < kStarts ? kNames[start] : "?";
}

inline std::string Narrow(const char16_t* text) {
    std::string out = "\"";
    for (; *text; ++text) out += *text < 127 ? static_cast<char>(*text) : '?';
    return out + "\"";
}

struct Rect {
    int left, right, top, bottom;
};

// Removes the settings of earlier runs, so a run depends on its bytes alone.
inline void ForgetSettings() {
    const char* home = std::getenv("XDG_CONFIG_HOME");
    if (!home) return;
    const std::string folder = std::string(home) + "/bolvane";
    nftw(
        folder.c_str(), [](const char* path, const struct stat*, int, FTW*) { return std::remove(path); }, 16,
        FTW_DEPTH | FTW_PHYS);
}

class Run {
public:
    explicit Run(ByteSource& bytes) : bytes_(bytes) {}

    // Starts the program afresh in the given state, then sends up to `steps`
    // gestures, ticks and stray messages. Returns the first fault, or an empty string.
    std::string Play(int start, int steps) {
        // Mostly the hand-held's own layout; sometimes a rotated or a 5-5-5 frame buffer.
        static const GXDisplayProperties kLayouts[] = {
            {240, 320, 2, 480, 16, kfDirect565}, {240, 320, -640, 2, 16, kfDirect565}, {240, 320, 2, 480, 16, kfDirect555}};
        const uint32_t layout = bytes_.Below(100);
        options_.display = kLayouts[layout < 80 ? 0 : layout < 90 ? 1 : 2];
        StartProgram(options_);
        PlayFrom(start, steps);
        StopProgram();
        return fault_;
    }

    // The same on a program the caller has started with `options` and put back
    // to its state right after start-up, which spares short runs the start-up.
    // The program is left running (started again if the run ended it).
    std::string PlayStarted(int start, int steps, const HeadlessOptions& options = HeadlessOptions()) {
        bytes_.Below(100);  // the layout choice, so both read the same bytes
        options_ = options;
        PlayFrom(start, steps);
        return fault_;
    }
    // Ends the run once this many messages have been sent (ticks included): a
    // long hunt wants many short runs rather than a few that tick for minutes.
    void LimitMessages(long limit) { messageLimit_ = limit; }
    // Ends the run where the program would end (the close button, the shell's
    // OK, Quit's Yes) instead of starting the program again, which costs more
    // than a short run; the program is left as it was just before.
    void EndAtClose() { endAtClose_ = true; }
    // What happened just before the fault, for a person to replay.
    const std::string& Trail() const { return trail_; }
    int Restarts() const { return restarts_; }
    long Messages() const { return messages_; }

private:
    void PlayFrom(int start, int steps) {
        SetUp(start);
        if (!Check("setting up " + std::string(StartName(start)))) return;
        for (int step = 0; step < steps && !bytes_.Empty() && fault_.empty() && messages_ < messageLimit_ && !ended_;
             ++step)
            Step();
    }

    // Cells a game can hold, per category, for cards filled in advance.
    static int32_t SomeValue(ByteSource& bytes, int category) {
        if (category <= Sixes) return (category + 1) * bytes.Between(0, 5);
        switch (category) {
        case FullHouse: return bytes.Chance(50) ? 25 : 0;
        case SmallStraight: return bytes.Chance(50) ? 30 : 0;
        case LargeStraight: return bytes.Chance(50) ? 40 : 0;
        case Quintaro: return bytes.Chance(50) ? 0 : 50 + 100 * bytes.Between(0, 2);
        case Chance: return bytes.Between(5, 30);
        default: return bytes.Chance(30) ? 0 : bytes.Between(5, 30);
        }
    }

    void SeatPlayers() {
        const int seats = bytes_.Between(1, kSeats);
        for (int seat = 0; seat < kSeats; ++seat) {
            PlayerRecord& player = game.players[seat];
            const bool computer = seat < seats && bytes_.Below(2) == 1;
            player.isComputer = computer;
            if (seat < seats)
                WideFormat(player.name, kNameLength, computer ? u"CPU %d" : u"PLAYER %d", seat + 1);
            else
                player.name[0] = 0;
        }
        game.playerCount = seats;
        for (int option = 0; option < 4; ++option) game.options[option] = bytes_.Chance(option == 1 ? 40 : 50);
        game.screen = Screen::Board;
        NewGame(true);
    }

    // Every card a few cells short of full, between turns, the last seat having
    // just played: the end of the game and the high-score entry come soon.
    void FillCardsNearlyFull() {
        const int left = bytes_.Between(1, 3);
        for (int seat = 0; seat < game.playerCount; ++seat) {
            PlayerRecord& player = game.players[seat];
            for (int category = 0; category < kCategories; ++category) {
                for (int c = 0; c < kColumns; ++c) player.score[category][c] = SomeValue(bytes_, category);
            }
            // A chosen cell already emptied passes to the next, so this ends
            // even when the bytes have run out.
            for (int k = 0; k < left; ++k) {
                int cell = static_cast<int>(bytes_.Below(kCategories * kColumns));
                while (player.score[cell / kColumns][cell % kColumns] == kEmptyCell) cell = (cell + 1) % (kCategories * kColumns);
                player.score[cell / kColumns][cell % kColumns] = kEmptyCell;
            }
        }
        game.turnCount = game.playerCount * (kCategories * kColumns - left);
        game.currentPlayer = game.playerCount - 1;
        for (int32_t& die : game.dice) die = bytes_.Between(0, 5);
        game.undoRecord = game.players[game.currentPlayer];
    }

    // No game, a game under way, or a game near its end.
    void SetUpBoard(bool needGame) {
        game.screen = Screen::Board;
        const uint32_t kind = bytes_.Below(3);
        if (kind == 0 && !needGame) return;
        SeatPlayers();
        if (kind == 2) FillCardsNearlyFull();
        const int ticks = bytes_.Between(0, 300);
        for (int i = 0; i < ticks && i < messageLimit_ && game.boxShown == 0; ++i) Tick();
    }

    void SetUp(int start) {
        switch (start) {
        case StartTitle: break;
        case StartBoard: SetUpBoard(false); break;
        case StartPlayers:
            SetUpBoard(false);
            NewGame(false);
            break;
        case StartOptions:
            SetUpBoard(false);
            game.screen = Screen::Options;
            break;
        case StartScoreBoard:
            SetUpBoard(false);
            game.screen = Screen::ScoreBoard;
            break;
        case StartRules:
            SetUpBoard(false);
            game.screen = Screen::Rules;
            game.rulesOffset = bytes_.Between(0, 60) * 10;
            break;
        case StartAbout:
            SetUpBoard(false);
            game.screen = Screen::About;
            break;
        case StartHighScores:
            SetUpBoard(false);
            game.screen = Screen::HighScores;
            break;
        case StartMenu:
            SetUpBoard(false);
            game.menuOpen = 1;
            break;
        case StartBoxUndo:
        case StartBoxCantUndo:
            SetUpBoard(true);
            OpenBox(start == StartBoxUndo ? BoxUndo : BoxCantUndo);
            break;
        case StartBoxPlayAgain:
            SetUpBoard(true);
            OpenBox(BoxPlayAgain);
            break;
        case StartBoxQuit:
            SetUpBoard(false);
            OpenBox(BoxQuit);
            break;
        case StartBoxClearHighScores:
            SetUpBoard(false);
            OpenBox(BoxClearHighScores);
            break;
        case StartBoxSaved:
            SetUpBoard(false);
            NewGame(false);
            OpenBox(BoxSaved);
            break;
        case StartStatistics:
        case StartReview:
        case StartBoxClearStatistics:
            SetUpBoard(false);
            game.screen = Screen::HighScores;
            ShowStatistics(harness::SampleStatistics());
            if (start == StartReview) ShowReview(harness::SampleGameRecord(), harness::SampleGameReview());
            if (start == StartBoxClearStatistics) {
                SetBoxName(u"ANNA");
                OpenBox(bytes_.Chance(50) ? BoxClearStatisticsOf : BoxClearAllStatistics);
            }
            break;
        default: break;
        }
    }

    // The targets of the screen that takes the next release.
    Rect PickTarget() {
        auto pick = [this](const Rect* rects, int count) { return rects[bytes_.Below(static_cast<uint32_t>(count))]; };
        static const Rect kOkBottomRight[] = {{189, 240, 294, 320}};
        if (game.boxShown) {
            static const Rect kBox[] = {{55, 106, 165, 191}, {140, 191, 165, 191}, {95, 146, 170, 196}};
            return pick(kBox, 3);
        }
        if (game.screen == Screen::Options) {
            static const Rect kOptions[] = {{48, 200, 65, 82}, {48, 200, 83, 100}, {48, 200, 101, 118},
                                            {48, 200, 119, 136}, {189, 240, 294, 320}};
            return pick(kOptions, 5);
        }
        if (game.screen == Screen::ScoreBoard) return kOkBottomRight[0];
        if (game.screen == Screen::Rules) {
            static const Rect kRules[] = {{0, 240, 0, 50}, {0, 240, 243, 293}, {189, 240, 294, 320}};
            return pick(kRules, 3);
        }
        if (game.screen == Screen::Title || game.screen == Screen::About) {
            static const Rect kTitle[] = {{185, 235, 255, 280}, {0, 239, 0, 319}};
            return pick(kTitle, 2);
        }
        if (game.screen == Screen::Players) {
            switch (bytes_.Below(6)) {
            case 0: {
                const int k = bytes_.Between(0, 10), j = bytes_.Between(0, 4);
                return {22 + 18 * k, 40 + 18 * k, 200 + 14 * j, 214 + 14 * j};
            }
            case 1: {
                const int i = bytes_.Between(0, kSeats - 1);
                return {223, 233, 58 + 14 * i, 68 + 14 * i};
            }
            case 2: {
                const int i = bytes_.Between(0, kSeats - 1);
                return {0, 215, 57 + 14 * i, 67 + 14 * i};
            }
            case 3: {
                static const Rect kSlots[] = {{124, 138, 173, 183}, {152, 165, 173, 183}, {168, 194, 173, 183},
                                              {198, 224, 173, 183}};
                return pick(kSlots, 4);
            }
            default: return {185, 235, 280, 305};
            }
        }
        if (game.screen == Screen::HighScores) {
            static const Rect kHighScores[] = {{175, 220, 255, 275}, {16, 61, 255, 275}, {95, 140, 255, 275}};
            return pick(kHighScores, 3);
        }
        if (game.screen == Screen::Statistics) {
            static const Rect kStatistics[] = {{4, 24, 31, 47},     {215, 235, 31, 47},   {4, 55, 294, 320},
                                               {61, 112, 294, 320}, {118, 169, 294, 320}, {189, 240, 294, 320}};
            return pick(kStatistics, 6);
        }
        if (game.screen == Screen::Review) {
            static const Rect kReview[] = {{4, 24, 31, 47}, {215, 235, 31, 47}, {4, 24, 50, 66}, {215, 235, 50, 66},
                                           {189, 240, 294, 320}};
            return pick(kReview, 5);
        }
        if (game.menuOpen) {
            static const Rect kRows[] = {{0, 64, 190, 204}, {0, 64, 205, 219}, {0, 64, 220, 234}, {0, 64, 235, 249},
                                         {0, 64, 250, 264}, {0, 64, 265, 282}, {0, 64, 283, 299}};
            return pick(kRows, 7);
        }
        switch (bytes_.Below(10)) {
        case 0:
        case 1:
        case 2: return {179, 237, 270, 301};  // Roll
        case 3: return {219, 237, 305, 318};  // SB
        case 4: return {0, 50, 300, 320};     // MENU
        case 5:
        case 6: {
            static const Rect kDice[] = {{180, 232, 42, 84}, {180, 232, 87, 130}, {180, 232, 132, 176},
                                         {180, 232, 177, 221}, {180, 232, 222, 268}};
            return pick(kDice, 5);
        }
        default: {
            static const int kTop[kCategories] = {47, 61, 75, 89, 103, 117, 160, 173, 187, 201, 215, 229, 243};
            static const int kBottom[kCategories] = {60, 74, 88, 102, 116, 130, 172, 186, 200, 214, 228, 242, 256};
            const int c = bytes_.Between(0, kColumns - 1), category = bytes_.Between(0, kCategories - 1);
            return {72 + 35 * c, 106 + 35 * c, kTop[category], kBottom[category]};
        }
        }
    }

    // Mostly inside a target (its edges often, hit boxes are inclusive), else
    // anywhere on the screen, else far outside it.
    void PickPoint(int* x, int* y) {
        const uint32_t where = bytes_.Below(100);
        if (where < 80) {
            const Rect r = PickTarget();
            *x = bytes_.Chance(20) ? (bytes_.Chance(50) ? r.left : r.right) : bytes_.Between(r.left, r.right);
            *y = bytes_.Chance(20) ? (bytes_.Chance(50) ? r.top : r.bottom) : bytes_.Between(r.top, r.bottom);
        } else if (where < 95) {
            *x = bytes_.Between(0, 239);
            *y = bytes_.Between(0, 319);
        } else {
            static const int kWild[] = {-52, -1, 240, 241, 320, 324, 1000, 32767, 65535};
            *x = bytes_.Chance(50) ? kWild[bytes_.Below(9)] : bytes_.Between(0, 239);
            *y = bytes_.Chance(50) ? kWild[bytes_.Below(9)] : bytes_.Between(0, 319);
        }
    }

    void Note(const char* what, int a, int b) {
        char line[64];
        std::snprintf(line, sizeof line, "%s %d %d\n", what, a, b);
        trail_ += line;
        if (trail_.size() > 1200) trail_.erase(0, trail_.find('\n', trail_.size() - 800) + 1);
    }

    // Records the first broken rule, with where it broke.
    bool Check(const std::string& after) {
        if (!fault_.empty()) return false;
        const std::string broken = invariants::Fault();
        if (broken.empty()) return true;
        char state[200];
        std::snprintf(state, sizeof state,
                      "; players %d, current %d (computer %d), rollsLeft %d, rolling %d, turnCount %d, cpuTurn %d, "
                      "gameOver %d, boxShown %d kind %d",
                      game.playerCount, game.currentPlayer, game.players[game.currentPlayer].isComputer,
                      game.rollsLeft, game.rolling, game.turnCount, game.cpuTurn, game.gameOver, game.boxShown,
                      game.boxKind);
        fault_ = broken + " (after " + after + ")" + state;
        return false;
    }

    // The messages the program posted to itself (Quit's WM_CLOSE) go through
    // the real loop before any further input, as they would in a window; when the
    // loop ends, the program shuts down and starts again, and after Quit's Yes
    // it must come back with the players it saved.
    void DeliverPosted() {
        constexpr uint32_t kNothingWaiting = 0x7FFF;
        HeadlessSetIdleHook([] { PostMessage(game.mainWindow, kNothingWaiting, 0, 0); });
        bool quitting = false;  // Quit's Yes is what posts WM_CLOSE
        PlayerRecord players[kSeats];
        for (int seat = 0; seat < kSeats; ++seat) players[seat] = game.players[seat];
        Message message;
        for (;;) {
            if (!GetMessage(&message)) break;
            if (message.message == kNothingWaiting) return;
            if (ended_) continue;  // what was posted after the close is never read
            if (message.message == WM_CLOSE && endAtClose_) {
                Note("the program asked to end; the run ends", 0, 0);
                ended_ = true;
                continue;
            }
            Note("posted", static_cast<int>(message.message), 0);
            quitting = quitting || message.message == WM_CLOSE;
            DispatchMessage(&message);
        }
        Note("the program ended; started again", quitting, 0);
        ++restarts_;
        StopProgram();
        StartProgram(options_);
        if (!quitting) return;
        for (int seat = 0; seat < kSeats && fault_.empty(); ++seat) {
            if (WideCompare(players[seat].name, game.players[seat].name) != 0 ||
                players[seat].isComputer != game.players[seat].isComputer)
                fault_ = "seat " + std::to_string(seat) + " not saved by Quit: " + Narrow(players[seat].name) + "/" +
                         std::to_string(players[seat].isComputer) + " came back as " +
                         Narrow(game.players[seat].name) + "/" + std::to_string(game.players[seat].isComputer);
        }
    }

    void Send(uint32_t message, WPARAM wParam, int x, int y, const char* what) {
        if (ended_) return;
        const bool closes = message == WM_CLOSE || (message == WM_COMMAND && (wParam & 0xFFFF) == IDOK);
        if (closes && endAtClose_) {
            Note("the run ends instead of", static_cast<int>(message), 0);
            ended_ = true;
            return;
        }
        Note(what, x, y);
        ++messages_;
        WindowProc(game.mainWindow, message, wParam, MakePoint(x, y));
        DeliverPosted();
        if (!Check(what)) return;
        if (message == WM_LBUTTONUP) {
            const bool pressedLook = game.okPressed || game.yesPressed || game.noPressed || game.clearPressed ||
                                     game.statsPressed || game.allPressed || game.gamesPressed ||
                                     game.rollPressed || game.scoreBoardPressed || game.pressedKeyColumn != -1;
            if (pressedLook) fault_ = "a button still looks pressed after the release";
        }
    }

    void Ticks(int count) {
        Note("ticks", count, 0);
        for (int i = 0; i < count && fault_.empty() && messages_ < messageLimit_ && !ended_; ++i) {
            ++messages_;
            Tick();
            DeliverPosted();
            Check("a tick");
        }
    }

    void Step() {
        const uint32_t kind = bytes_.Below(100);
        int x = 0, y = 0;
        if (kind < 40) {
            // A gesture: down, perhaps a few moves and ticks, up where it went down or elsewhere.
            PickPoint(&x, &y);
            Send(WM_LBUTTONDOWN, MK_LBUTTON, x, y, "press");
            const int moves = bytes_.Chance(60) ? 0 : bytes_.Between(1, 4);
            for (int m = 0; m < moves && fault_.empty(); ++m) {
                if (bytes_.Chance(60)) PickPoint(&x, &y);
                Send(WM_MOUSEMOVE, MK_LBUTTON, x, y, "drag");
                if (bytes_.Chance(20)) Ticks(bytes_.Between(1, 3));
            }
            if (bytes_.Chance(15)) Ticks(bytes_.Between(1, 3));
            if (bytes_.Chance(25)) PickPoint(&x, &y);
            Send(WM_LBUTTONUP, 0, x, y, "release");
        } else if (kind < 46) {
            // Untidy input straight into the procedure: a lone press, release or move.
            PickPoint(&x, &y);
            static const uint32_t kLone[] = {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_MOUSEMOVE};
            const uint32_t message = kLone[bytes_.Below(3)];
            Send(message, bytes_.Chance(50) ? MK_LBUTTON : 0, x, y, "lone stylus message");
        } else if (kind < 82) {
            Ticks(bytes_.Between(1, 8));
        } else if (kind < 88) {
            Ticks(bytes_.Between(30, 400));  // long enough for a computer player's turn
        } else if (kind < 97) {
            static const uint32_t kStray[] = {WM_KEYDOWN, WM_KEYDOWN, WM_PAINT, WM_ACTIVATE, WM_SETFOCUS,
                                              WM_KILLFOCUS, WM_SETTINGCHANGE, WM_COMMAND, 0x0400, 0xC123};
            const uint32_t message = kStray[bytes_.Below(10)];
            WPARAM wParam = bytes_.Below(65536);
            if (message == WM_COMMAND && (wParam & 0xFFFF) == IDOK) ++wParam;
            Send(message, wParam, bytes_.Between(0, 65535), bytes_.Between(0, 65535), "stray message");
        } else if (bytes_.Chance(15)) {
            // The window closed from outside: the close button, or the shell's OK.
            if (bytes_.Chance(50))
                Send(WM_CLOSE, 0, 0, 0, "WM_CLOSE");
            else
                Send(WM_COMMAND, IDOK, 0, 0, "WM_COMMAND IDOK");
        } else {
            Ticks(1);
        }
    }

    ByteSource& bytes_;
    HeadlessOptions options_;
    std::string fault_;
    std::string trail_;
    int restarts_ = 0;
    long messages_ = 0;
    long messageLimit_ = LONG_MAX;
    bool endAtClose_ = false;
    bool ended_ = false;
};

}  // namespace fuzz
