#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "game/game_state.h"
#include "game/scoring.h"
#include "game/turn.h"
#include "platform/headless.h"
#include "platform/resources.h"
#include "platform/window.h"
#include "sound/effects.h"
#include "tests/harness.h"
#include "tests/rules_helpers.h"

namespace {

using namespace rules;

class Sounds : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        SeatPlayers({false, false});
        game.options[ShowAnimation] = 0;
        HeadlessClearSoundsPlayed();
    }
    std::vector<int> Played() {
        std::vector<int> played = HeadlessSoundsPlayed();
        HeadlessClearSoundsPlayed();
        return played;
    }
    void Roll() {
        Tap(kRollX, kRollY);
        Tick(2);
    }
};

TEST_F(Sounds, EachEventPlaysItsEffect) {
    Tap(CellX(0), CellY(Chance));  // no roll yet: nothing happens
    EXPECT_TRUE(Played().empty());
    Roll();
    EXPECT_EQ(Played(), std::vector<int>{RollSound});
    Tap(DieX(), DieY(2));
    Tap(DieX(), DieY(2));
    EXPECT_EQ(Played(), (std::vector<int>{HoldSound, HoldSound}));
    Tap(CellX(0), CellY(Chance));
    EXPECT_EQ(Played(), std::vector<int>{ScoreSound});
    // A zero: the dice as they are, in a category they cannot make.
    Roll();
    Played();
    SetDice({1, 2, 2, 4, 6});
    Tick();
    Tap(CellX(0), CellY(Quintaro));
    EXPECT_EQ(game.players[1].score[Quintaro][0], 0);
    EXPECT_EQ(Played(), std::vector<int>{ScratchSound});
}

TEST_F(Sounds, RefusedRollsAndEmptyTapsAreSilent) {
    Roll();
    Roll();
    Roll();
    Played();
    Tap(kRollX, kRollY);  // no roll left
    Tap(120, 140);        // the bonus row
    Tap(20, 20);
    EXPECT_TRUE(Played().empty());
    Tap(CellX(2), CellY(Chance));
    Played();
    Roll();
    Played();
    for (int die = 0; die < kDice; ++die) Tap(DieX(), DieY(die));
    Played();
    Tap(kRollX, kRollY);  // all five held
    EXPECT_TRUE(Played().empty());
}

TEST_F(Sounds, NothingPlaysWhileTheSoundIsOff) {
    game.options[PlaySound] = 0;
    Roll();
    Tap(DieX(), DieY(0));
    Tap(CellX(1), CellY(Chance));
    EXPECT_TRUE(Played().empty());
    game.options[PlaySound] = 1;
    Roll();
    EXPECT_EQ(Played(), std::vector<int>{RollSound});
}

// A computer decision step with rolls left ends with the hold sound; one that
// scores at once plays only the score.
TEST_F(Sounds, ComputerDecisionsPlayHoldOrScore) {
    game.players[0].isComputer = 1;
    game.turnCount = 1;
    for (bool outstanding : {false, true}) {
        game.cpuTurn = 1;
        game.cpuPhase = 1;
        game.cpuRollsLeft = 2;
        game.cpuDelay = 0;
        game.rollsLeft = 2;
        game.rolling = 0;
        if (outstanding) {
            SetDice({5, 5, 5, 5, 5});
        } else {
            SetDice({1, 3, 4, 6, 6});
        }
        Played();
        StepComputerTurn();
        EXPECT_EQ(Played(), std::vector<int>{outstanding ? ScoreSound : HoldSound});
    }
}

TEST_F(Sounds, TheEndOfAGameIsSilent) {
    FillCard(game.players[0], 3);
    FillCard(game.players[1], 3);
    Tick(3);
    EXPECT_EQ(game.gameOver, 1);
    EXPECT_TRUE(Played().empty());
}

// --- The effects through a real audio driver ---

// An environment variable set for one test and put back after it.
class ScopedVariable {
public:
    ScopedVariable(const char* name, const std::string& value) : name_(name) {
        if (const char* old = std::getenv(name)) {
            had_ = true;
            old_ = old;
        }
        setenv(name, value.c_str(), 1);
    }
    ~ScopedVariable() {
        if (had_) {
            setenv(name_, old_.c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }

private:
    const char* name_;
    bool had_ = false;
    std::string old_;
};

// The samples of a wave resource, -1..1.
std::vector<double> WaveSamples(int id, int* rate) {
    *rate = 0;
    size_t size = 0;
    const unsigned char* data = FindResource(id, &size);
    std::vector<double> samples;
    if (!data || size < 44) return samples;
    std::memcpy(rate, data + 24, 4);
    size_t at = 12;
    while (at + 8 <= size) {
        uint32_t length = 0;
        std::memcpy(&length, data + at + 4, 4);
        if (std::memcmp(data + at, "data", 4) == 0) {
            for (size_t i = 0; i < length && at + 8 + i < size; ++i) samples.push_back((data[at + 8 + i] - 128) / 128.0);
            break;
        }
        at += 8 + length + (length & 1);
    }
    return samples;
}

// The wave at the output rate, by straight-line interpolation.
std::vector<double> Resampled(const std::vector<double>& wave, int from, int to) {
    std::vector<double> out;
    if (from <= 0 || to <= 0) return out;
    for (size_t i = 0;; ++i) {
        const double at = static_cast<double>(i) * from / to;
        const size_t k = static_cast<size_t>(at);
        if (k + 1 >= wave.size()) break;
        out.push_back(wave[k] + (wave[k + 1] - wave[k]) * (at - k));
    }
    return out;
}

// How closely out[start ..] follows the first `length` samples of ref (1 = same shape).
double Likeness(const std::vector<double>& out, size_t start, const std::vector<double>& ref, size_t length) {
    double dot = 0, a = 0, b = 0;
    for (size_t i = 0; i < length && start + i < out.size() && i < ref.size(); ++i) {
        dot += out[start + i] * ref[i];
        a += out[start + i] * out[start + i];
        b += ref[i] * ref[i];
    }
    return a > 0 && b > 0 ? dot / std::sqrt(a * b) : 0;
}

// Where ref begins best within [from, to) of out, and how well it matches there.
size_t BestStart(const std::vector<double>& out, size_t from, size_t to, const std::vector<double>& ref, size_t length,
                 double* likeness) {
    size_t best = from;
    *likeness = -1;
    for (size_t start = from; start < to && start < out.size(); ++start) {
        const double l = Likeness(out, start, ref, length);
        if (l > *likeness) {
            *likeness = l;
            best = start;
        }
    }
    return best;
}

// The output stream as samples of -1..1 (signed 16-bit mono, as the platform asks).
std::vector<double> ReadOutput(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<double> out(bytes.size() / 2);
    for (size_t i = 0; i < out.size(); ++i) {
        int16_t v;
        std::memcpy(&v, bytes.data() + 2 * i, 2);
        out[i] = v / 32768.0;
    }
    return out;
}

// The program started with SDL's disk driver writing the output stream to a
// fresh file at `path`; on leaving, the program stops and the device closes, so
// the file is complete, and the driver's variables are put back.
class DiskAudioProgram {
public:
    explicit DiskAudioProgram(const std::string& path)
        : driver_("SDL_AUDIODRIVER", "disk"), file_("SDL_DISKAUDIOFILE", path) {
        std::remove(path.c_str());
        HeadlessOptions options;
        options.realAudio = true;
        StartProgram(options);
    }
    ~DiskAudioProgram() {
        StopProgram();
        HeadlessStart();
    }

private:
    ScopedVariable driver_;
    ScopedVariable file_;
};

// SDL's disk driver writes the output stream to a file, in real time: signed
// 16-bit mono at 22,050 Hz, the format the platform asks for.
TEST(SoundOutput, EffectsReachTheOutputAndANewOneCutsTheOld) {
    constexpr int kOutputRate = 22050;
    const std::string path = TestOutputPath("effects-disk-audio.raw");
    {
        DiskAudioProgram program(path);
        PlayEffect(RollSound, true);
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
        PlayEffect(HoldSound, true);
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    }
    const std::vector<double> out = ReadOutput(path);
    ASSERT_GT(out.size(), static_cast<size_t>(kOutputRate));  // over a second was written

    int rollRate = 0, holdRate = 0;
    const std::vector<double> rollWave = WaveSamples(RollSound, &rollRate);
    const std::vector<double> holdWave = WaveSamples(HoldSound, &holdRate);
    ASSERT_EQ(rollRate, 8000);
    ASSERT_EQ(holdRate, 11025);
    const std::vector<double> roll = Resampled(rollWave, rollRate, kOutputRate);
    const std::vector<double> hold = Resampled(holdWave, holdRate, kOutputRate);

    size_t first = 0;
    while (first < out.size() && std::fabs(out[first]) < 0.01) ++first;
    ASSERT_LT(first, out.size()) << "nothing but silence was written";
    // The roll begins where the sound does (its first knock fades in).
    double rollLikeness = 0;
    const size_t rollStart = BestStart(out, first > 2000 ? first - 2000 : 0, first + 200, roll, kOutputRate / 5,
                                       &rollLikeness);
    EXPECT_GT(rollLikeness, 0.9);
    // The hold follows a good while later, and the roll's samples play up to it.
    double holdLikeness = 0;
    const size_t holdStart = BestStart(out, rollStart + kOutputRate / 10, rollStart + kOutputRate, hold,
                                       hold.size(), &holdLikeness);
    EXPECT_GT(holdLikeness, 0.9);
    EXPECT_GT(Likeness(out, rollStart, roll, holdStart - rollStart), 0.9);
    // After the hold nothing is left of the roll, which would last 1.39 s.
    const size_t rollEnd = rollStart + roll.size();
    ASSERT_LT(holdStart + hold.size(), rollEnd);
    double loudest = 0;
    for (size_t i = holdStart + hold.size() + 50; i < rollEnd && i < out.size(); ++i)
        loudest = std::max(loudest, std::fabs(out[i]));
    EXPECT_LT(loudest, 0.01);
    // Before it was cut, the roll was loud where the output is now silent.
    double rollWouldBe = 0;
    for (size_t i = holdStart + hold.size() + 50; i < rollEnd; ++i)
        rollWouldBe = std::max(rollWouldBe, std::fabs(roll[i - rollStart]));
    EXPECT_GT(rollWouldBe, 0.2);
}

// Runs the message loop for this many frame ticks, in real time unless told
// to waste none.
void RunTicks(int count, bool realTime = true) {
    for (int i = 0; i < count; ++i) {
        Message message;
        ASSERT_TRUE(GetMessage(&message));
        DispatchMessage(&message);
        if (realTime) std::this_thread::sleep_for(std::chrono::milliseconds(40));
    }
}

// The device runs only while an effect plays; an effect that wakes it is heard
// from its very first samples.
TEST(SoundOutput, TheDeviceRestsBetweenEffectsAndWakesWithoutLosingTheStart) {
    constexpr int kOutputRate = 22050;
    const std::string path = TestOutputPath("resting-disk-audio.raw");
    {
        DiskAudioProgram program(path);
        game.options[PlaySound] = 1;
        EXPECT_FALSE(SoundDeviceRunning());  // nothing played yet
        PlayEffect(HoldSound, true);
        EXPECT_TRUE(SoundDeviceRunning());
        RunTicks(20);  // 0.8 s: the hold (0.3 s) has played out
        EXPECT_FALSE(SoundDeviceRunning());
        PlayEffect(HoldSound, true);
        EXPECT_TRUE(SoundDeviceRunning());
        RunTicks(20);
        EXPECT_FALSE(SoundDeviceRunning());
    }
    const std::vector<double> out = ReadOutput(path);
    int holdRate = 0;
    const std::vector<double> holdWave = WaveSamples(HoldSound, &holdRate);
    const std::vector<double> hold = Resampled(holdWave, holdRate, kOutputRate);
    ASSERT_FALSE(hold.empty());
    // Both holds are there, whole: the first 5 ms alike, and the whole wave alike.
    constexpr size_t kFiveMs = kOutputRate / 200;
    size_t from = 0;
    for (int n = 0; n < 2; ++n) {
        while (from < out.size() && std::fabs(out[from]) < 0.01) ++from;
        ASSERT_LT(from, out.size()) << "hold " << n << " is missing";
        double likeness = 0;
        const size_t start = BestStart(out, from > 200 ? from - 200 : 0, from + 50, hold, hold.size(), &likeness);
        EXPECT_GT(likeness, 0.9) << "hold " << n;
        EXPECT_GT(Likeness(out, start, hold, kFiveMs), 0.9) << "hold " << n;
        from = start + hold.size() + 50;
    }
}

// After a quiet spell the device is closed (its thread would keep waking); the
// next effect opens it again and is heard whole from its first sample. The
// disk driver starts its file afresh on that open, so the file holds only what
// the reopened device played: at most some silence (SDL's thread may write a
// paused buffer before the effect is queued) and then the whole hold.
TEST(SoundOutput, AQuietDeviceClosesAndTheNextEffectReopensItWhole) {
    constexpr int kOutputRate = 22050;
    const std::string path = TestOutputPath("reopened-disk-audio.raw");
    std::remove(path.c_str());
    {
        ScopedVariable driver("SDL_AUDIODRIVER", "disk");
        ScopedVariable file("SDL_DISKAUDIOFILE", path);
        HeadlessOptions options;
        options.realAudio = true;
        StartProgram(options);
        game.options[PlaySound] = 1;
        PlayEffect(ScoreSound, true);
        RunTicks(20);  // played out and paused
        EXPECT_FALSE(SoundDeviceRunning());
        RunTicks(100, false);
        EXPECT_TRUE(SoundDeviceOpen());  // four seconds is not yet a quiet spell
        RunTicks(30, false);
        EXPECT_FALSE(SoundDeviceOpen());
        PlayEffect(HoldSound, true);
        EXPECT_TRUE(SoundDeviceOpen());
        EXPECT_TRUE(SoundDeviceRunning());
        RunTicks(20);
        EXPECT_FALSE(SoundDeviceRunning());
        StopProgram();
        HeadlessStart();  // closes the device, so the file is complete
    }
    const std::vector<double> out = ReadOutput(path);
    int holdRate = 0;
    const std::vector<double> holdWave = WaveSamples(HoldSound, &holdRate);
    const std::vector<double> hold = Resampled(holdWave, holdRate, kOutputRate);
    ASSERT_FALSE(hold.empty());
    ASSERT_GT(out.size(), hold.size());
    // Nothing but silence ahead of the hold, and the hold whole: its first
    // 5 ms alike and the whole wave alike.
    size_t from = 0;
    while (from < out.size() && std::fabs(out[from]) < 0.01) ++from;
    ASSERT_LT(from, out.size()) << "the hold is missing";
    double likeness = 0;
    const size_t start = BestStart(out, from > 200 ? from - 200 : 0, from + 50, hold, hold.size(), &likeness);
    EXPECT_GT(likeness, 0.9);
    EXPECT_GT(Likeness(out, start, hold, kOutputRate / 200), 0.9);
    for (size_t i = 0; i < start; ++i) ASSERT_LT(std::fabs(out[i]), 0.01) << "sound before the hold at " << i;
}

// No audio device at all: every effect is silently dropped and the game goes on.
TEST(SoundOutput, WithNoAudioDeviceTheGamePlaysSilently) {
    ScopedVariable driver("SDL_AUDIODRIVER", "no-such-audio-driver");
    HeadlessOptions options;
    options.realAudio = true;
    StartProgram(options);
    SeatPlayers({false});
    game.options[ShowAnimation] = 0;
    for (int turn = 0; turn < 3; ++turn) {
        Tap(kRollX, kRollY);
        Tick(2);
        Tap(DieX(), DieY(1));
        Tap(CellX(turn), CellY(Chance));
        Tick();
    }
    EXPECT_EQ(game.turnCount, 3);
    for (int c = 0; c < kColumns; ++c) EXPECT_GT(game.players[0].score[Chance][c], 0);
    EXPECT_EQ(HeadlessSoundsPlayed().size(), 9u);
    StopProgram();
    HeadlessStart();
}

}  // namespace
