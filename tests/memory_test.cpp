// Memory is taken at start-up and given back at shut-down: no frame allocates,
// whatever screen is up and whatever the game is doing, and a start and a stop
// leave no block behind. (LeakSanitizer checks the whole test program at exit in
// the sanitizer build.)
//
// Every allocation of the test program is counted: in the sanitizer build
// through the sanitizer allocator's hooks, which see malloc and new alike; in
// the plain build by replacing malloc, calloc, realloc and free (forwarding to
// the C library's own), and operator new and delete on top of them. Surfaces
// and the display buffers use malloc; the platform's vectors use new.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <functional>
#include <new>
#include <ostream>
#include <string>
#include <vector>

#include "game/game_state.h"
#include "harness/sample_history.h"
#include "platform/headless.h"
#include "screens/box.h"
#include "screens/review.h"
#include "screens/statistics.h"
#include "tests/harness.h"
#include "tests/rules_helpers.h"

namespace {
std::atomic<long> allocations{0};
std::atomic<long> releases{0};
}  // namespace

#if defined(__SANITIZE_ADDRESS__)
// From the sanitizer runtime (GCC ships no header for it).
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*allocated)(const volatile void*, size_t),
                                                         void (*freed)(const volatile void*));

namespace {
void CountAllocation(const volatile void*, size_t) { allocations.fetch_add(1, std::memory_order_relaxed); }
void CountRelease(const volatile void*) { releases.fetch_add(1, std::memory_order_relaxed); }
[[maybe_unused]] const int hooksInstalled = __sanitizer_install_malloc_and_free_hooks(CountAllocation, CountRelease);
}  // namespace

#else

extern "C" {
void* __libc_malloc(size_t size);
void* __libc_calloc(size_t count, size_t size);
void* __libc_realloc(void* block, size_t size);
void __libc_free(void* block);

void* malloc(size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_malloc(size);
}

void* calloc(size_t count, size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_calloc(count, size);
}

// A realloc that moves or grows a block counts as an allocation.
void* realloc(void* block, size_t size) {
    if (block) releases.fetch_add(1, std::memory_order_relaxed);
    if (!block || size) allocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_realloc(block, size);
}

void free(void* block) {
    if (block) releases.fetch_add(1, std::memory_order_relaxed);
    __libc_free(block);
}
}

// new and delete go to the counted malloc and free.
void* operator new(size_t size) {
    if (void* block = std::malloc(size ? size : 1)) return block;
    throw std::bad_alloc();
}
void* operator new[](size_t size) { return operator new(size); }
void* operator new(size_t size, const std::nothrow_t&) noexcept { return std::malloc(size ? size : 1); }
void* operator new[](size_t size, const std::nothrow_t&) noexcept { return std::malloc(size ? size : 1); }
void operator delete(void* block) noexcept { std::free(block); }
void operator delete[](void* block) noexcept { std::free(block); }
void operator delete(void* block, size_t) noexcept { std::free(block); }
void operator delete[](void* block, size_t) noexcept { std::free(block); }
void operator delete(void* block, const std::nothrow_t&) noexcept { std::free(block); }
void operator delete[](void* block, const std::nothrow_t&) noexcept { std::free(block); }

#endif

namespace {

long Allocations() { return allocations.load(std::memory_order_relaxed); }
long LiveBlocks() { return allocations.load(std::memory_order_relaxed) - releases.load(std::memory_order_relaxed); }

void* volatile keep = nullptr;  // so the compiler cannot leave the allocations out

TEST(AllocationCount, SeesMallocAndNew) {
    const long before = Allocations();
    keep = std::malloc(16);
    std::free(keep);
    EXPECT_EQ(Allocations() - before, 1);
    auto* number = new int(3);
    keep = number;
    delete number;
    EXPECT_EQ(Allocations() - before, 2);
    std::vector<int> numbers(100);
    keep = numbers.data();
    EXPECT_EQ(Allocations() - before, 3);
}

struct Scene {
    const char* name;
    std::function<void()> setUp;
    std::function<void()> beforeCounting = nullptr;  // starts what must be under way while counting
};

void SeatEightComputers() {
    rules::SeatPlayers(std::vector<bool>(kSeats, true));
    game.options[ShowAnimation] = 1;
    game.options[PlaySound] = 1;
}

void PersonMidTurn() {
    rules::SeatPlayers({false, true});
    game.options[ShowAnimation] = 1;
    Tick();
    Tap(rules::kRollX, rules::kRollY);
    Tick(30);
}

void MenuOpen() {
    PersonMidTurn();
    Tap(20, 310);
    Press(30, 240);
}

// Every screen, overlay and animation a frame may have to draw.
const Scene kScenes[] = {
    {"Title", [] {},
     [] {
         game.screen = Screen::Title;
         game.titleTicks = 0;
     }},
    {"GameOverBoard", [] { game.screen = Screen::Board; }},
    {"EightComputersPlaying", SeatEightComputers},
    {"GameResult",
     [] {
         rules::SeatPlayers({false, true, false});
         for (int seat = 0; seat < 3; ++seat) rules::FillCard(game.players[seat], seat + 2);
     }},
    {"PersonRolling", PersonMidTurn, [] { Tap(rules::kRollX, rules::kRollY); }},
    {"MenuOpen", MenuOpen},
    {"Players",
     [] {
         NewGame(false);
         Press(40, 220);  // a key held down
     }},
    {"Options", [] { game.screen = Screen::Board, game.screen = Screen::Options; }},
    {"ScoreBoard",
     [] {
         SeatEightComputers();
         Tick(2000);
         game.screen = Screen::ScoreBoard;
     }},
    {"RulesScrolling",
     [] {
         game.screen = Screen::Board, game.screen = Screen::Rules;
         Press(100, 260);
     }},
    {"About", [] { game.screen = Screen::About; }},
    {"HighScores", [] { game.screen = Screen::Board, game.screen = Screen::HighScores; }},
    {"Statistics", [] { ShowStatistics(harness::SampleStatistics()); }},
    {"Review", [] { ShowReview(harness::SampleGameRecord(), harness::SampleGameReview()); }},
    {"QuintaroBanner",
     [] {
         PersonMidTurn();
         rules::SetDice({6, 6, 6, 6, 6});
     },
     [] { game.bannerStarted = 0; }},
    {"UndoBox",
     [] {
         PersonMidTurn();
         OpenBox(BoxUndo);
     }},
    {"SavedBox",
     [] {
         NewGame(false);
         OpenBox(BoxSaved);
     }},
};

void PrintTo(const Scene& scene, std::ostream* out) { *out << scene.name; }

class FrameMemory : public ProgramTest, public ::testing::WithParamInterface<Scene> {};

TEST_P(FrameMemory, AThousandFramesAllocateNothing) {
    GetParam().setUp();
    // Settle first: the test platform's own log of sounds grows while it learns
    // how long it needs to be, and keeps that length when cleared.
    Tick(3000);
    HeadlessClearSoundsPlayed();
    if (GetParam().beforeCounting) GetParam().beforeCounting();
    const uint64_t framesBefore = HeadlessFramesPresented();
    const long before = Allocations();
    Tick(1000);
    const long allocated = Allocations() - before;
    EXPECT_EQ(allocated, 0) << "allocations in 1000 frames";
    EXPECT_EQ(HeadlessFramesPresented() - framesBefore, 1000u);
    if (std::string(GetParam().name) == "QuintaroBanner") {
        EXPECT_EQ(game.bannerFrames, 0);  // it ran while counting
    }
}

INSTANTIATE_TEST_SUITE_P(Scenes, FrameMemory, ::testing::ValuesIn(kScenes),
                         [](const ::testing::TestParamInfo<Scene>& param) { return param.param.name; });

// Start-up, a game, the options saved, shut-down.
void WholeRun() {
    StartProgram();
    SeatEightComputers();
    Tick(2000);
    Tap(20, 310);
    Tap(30, 227);   // Options
    Tap(210, 305);  // OK saves them
    StopProgram();
}

// A whole run leaves as many blocks as it found. The first run is there to let
// the libraries (and the test platform's log of sounds) take what they keep for
// the life of the process.
TEST(ProgramMemory, StartAndStopGiveBackEverything) {
    WholeRun();
    const long before = LiveBlocks();
    WholeRun();
    const long after = LiveBlocks();
    EXPECT_EQ(after - before, 0) << "blocks left behind";
}

}  // namespace
