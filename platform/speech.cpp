// Speech: Speech Dispatcher's client library, loaded at run time the first time
// speaking is switched on, so a player who never asks for speech never loads it.
// A thread of its own connects and hands phrases on: the service may be slow to
// start, may die, or may never answer, and none of that may stop a frame.
#include "platform/speech.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <mutex>
#include <string>
#include <thread>

#include <libspeechd.h>

#include "platform/internal.h"

extern char** environ;

namespace {

constexpr size_t kQueueLimit = 64;  // a service far behind loses the oldest phrases, not the newest

struct Phrase {
    std::string text;
    Utterance kind;
};

// Shared with the threads. Never destroyed: a thread stuck in a call to a hung
// service may outlive main, and must still find it.
struct Channel {
    std::mutex mutex;
    std::condition_variable wake;
    std::deque<Phrase> queue;
    bool on = false;
    uint64_t session = 0;  // each start is a session; a thread of an older one ends
};

Channel& TheChannel() {
    static Channel* channel = new Channel;
    return *channel;
}

// The few entry points of the client library the game uses.
struct Library {
    decltype(&spd_open2) open = nullptr;
    decltype(&spd_say) say = nullptr;
    decltype(&spd_cancel) cancel = nullptr;
    decltype(&spd_close) close = nullptr;
    decltype(&spd_set_data_mode) dataMode = nullptr;
};

// Loaded once for the whole run; the handle is kept, as unloading a library
// whose threads may still run is never safe.
const char* LoadLibrary(Library* library) {
    // Threads of two sessions (the option ticked off and on quickly) may both be here.
    static void* const handle = dlopen("libspeechd.so.2", RTLD_NOW | RTLD_LOCAL);
    if (!handle) return "the library libspeechd.so.2 is not installed";
    library->open = reinterpret_cast<decltype(&spd_open2)>(dlsym(handle, "spd_open2"));
    library->say = reinterpret_cast<decltype(&spd_say)>(dlsym(handle, "spd_say"));
    library->cancel = reinterpret_cast<decltype(&spd_cancel)>(dlsym(handle, "spd_cancel"));
    library->close = reinterpret_cast<decltype(&spd_close)>(dlsym(handle, "spd_close"));
    library->dataMode = reinterpret_cast<decltype(&spd_set_data_mode)>(dlsym(handle, "spd_set_data_mode"));
    if (!library->open || !library->say || !library->cancel || !library->close || !library->dataMode) {
        return "the library libspeechd.so.2 lacks a function the game uses";
    }
    return nullptr;
}

// Ends a session that failed: speech stays off until the next start.
void GiveUp(uint64_t session, const char* reason) {
    Channel& channel = TheChannel();
    std::lock_guard<std::mutex> lock(channel.mutex);
    if (channel.session != session) return;  // already stopped or restarted
    channel.on = false;
    channel.queue.clear();
    std::fprintf(stderr, "bolvane: speech is unavailable: %s\n", reason);
}

void Speaker(uint64_t session) {
    // A service that dies leaves a closed socket: writing to it must fail with
    // EPIPE in this thread, not end the game with SIGPIPE.
    sigset_t pipe;
    sigemptyset(&pipe);
    sigaddset(&pipe, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipe, nullptr);
    Library library;
    if (const char* failure = LoadLibrary(&library)) return GiveUp(session, failure);
    char* error = nullptr;
    // The usual address (SPEECHD_ADDRESS, else the user's own socket), with
    // autospawn, as any desktop client connects.
    SPDConnection* connection = library.open("bolvane", "game", "player", SPD_MODE_SINGLE, nullptr, 1, &error);
    if (!connection) {
        std::string reason = error ? error : "no connection to Speech Dispatcher";
        std::free(error);
        return GiveUp(session, reason.c_str());
    }
    // Names are the players' own text: never read as markup.
    library.dataMode(connection, SPD_DATA_TEXT);
    Channel& channel = TheChannel();
    bool lastWasWhole = false;
    for (;;) {
        Phrase phrase;
        {
            std::unique_lock<std::mutex> lock(channel.mutex);
            channel.wake.wait(lock, [&] { return channel.session != session || !channel.queue.empty(); });
            if (channel.session != session) break;
            phrase = std::move(channel.queue.front());
            channel.queue.pop_front();
        }
        // A new phrase cuts off the one still speaking, unless that one must be heard whole.
        if (phrase.kind == Utterance::Interrupting && !lastWasWhole) library.cancel(connection);
        lastWasWhole = phrase.kind == Utterance::Whole;
        if (library.say(connection, SPD_MESSAGE, phrase.text.c_str()) < 0) {
            GiveUp(session, "Speech Dispatcher stopped answering");
            break;
        }
    }
    library.close(connection);
}

std::atomic<int> screenReader{-1};  // -1 not known yet, else 0 or 1

// Asks GNOME's setting through its own command, with no shell and a time limit;
// false wherever the command or the setting is missing.
bool AskGnomeScreenReader() {
    int out[2];
    if (pipe2(out, O_CLOEXEC) != 0) return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    char* const arguments[] = {const_cast<char*>("gsettings"), const_cast<char*>("get"),
                               const_cast<char*>("org.gnome.desktop.a11y.applications"),
                               const_cast<char*>("screen-reader-enabled"), nullptr};
    pid_t child = 0;
    const bool spawned = posix_spawnp(&child, "gsettings", &actions, nullptr, arguments, environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    char answer[16] = {};
    if (spawned) {
        pollfd ready{out[0], POLLIN, 0};
        if (poll(&ready, 1, 3000) == 1) {
            const ssize_t got = read(out[0], answer, sizeof answer - 1);
            if (got < 0) answer[0] = 0;
        }
        kill(child, SIGKILL);  // harmless when it has ended; ends one that hangs
        waitpid(child, nullptr, 0);
    }
    close(out[0]);
    return std::strncmp(answer, "true", 4) == 0;
}

}  // namespace

void SpeechStart() {
    PlatformState& p = Platform();
    Channel& channel = TheChannel();
    std::lock_guard<std::mutex> lock(channel.mutex);
    if (channel.on) return;
    channel.on = true;
    channel.queue.clear();
    ++channel.session;
    if (p.headless && !p.options.realSpeech) return;  // phrases are kept for the test instead
    StartQuietThread([session = channel.session] { Speaker(session); });
}

void SpeechStop() {
    Channel& channel = TheChannel();
    std::lock_guard<std::mutex> lock(channel.mutex);
    if (!channel.on) return;
    channel.on = false;
    channel.queue.clear();
    ++channel.session;
    channel.wake.notify_all();
}

void Speak(const char* text, Utterance kind) {
    PlatformState& p = Platform();
    Channel& channel = TheChannel();
    std::lock_guard<std::mutex> lock(channel.mutex);
    if (!channel.on) return;
    if (p.headless && !p.options.realSpeech) {
        p.spoken.emplace_back(text);
        return;
    }
    if (channel.queue.size() >= kQueueLimit) channel.queue.pop_front();
    channel.queue.push_back({text, kind});
    channel.wake.notify_one();
}

bool DesktopScreenReaderOn() {
    const PlatformState& p = Platform();
    if (p.headless) return p.options.screenReader;
    // Asked once, in the background: the answer arrives a moment after start-up.
    static std::once_flag asked;
    // The answer is news for the next tick, which the wait would not see by itself.
    std::call_once(asked, [] {
        StartQuietThread([] {
            screenReader = AskGnomeScreenReader() ? 1 : 0;
            WakeMessageLoop();
        });
    });
    return screenReader == 1;
}
