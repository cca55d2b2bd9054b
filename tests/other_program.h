// Another program at the settings file: the sqlite3 shell holding a lock, as a
// person or a backup would hold it, and one-off statements run through it.
#pragma once
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

extern char** environ;

namespace {

// Another program with the settings file open in the sqlite3 shell, holding the
// lock that `begin` takes until it is released.
class OtherProgram {
public:
    OtherProgram(const std::string& database, const std::string& begin) {
        int in[2], out[2];
        if (pipe(in) != 0 || pipe(out) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, in[0], 0);
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
        posix_spawn_file_actions_addclose(&actions, in[1]);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        std::string db = database;
        char shell[] = "sqlite3";
        char batch[] = "-batch";
        char* argv[] = {shell, batch, db.data(), nullptr};
        const bool started = posix_spawnp(&pid_, "sqlite3", &actions, nullptr, argv, environ) == 0;
        posix_spawn_file_actions_destroy(&actions);
        close(in[0]);
        close(out[1]);
        input_ = in[1];
        if (!started) {
            close(out[0]);
            return;
        }
        Say(".timeout 5000\n" + begin + "\nSELECT 'locked';\n");
        // The lock is held once the shell has answered.
        std::string answer;
        char c;
        while (answer.find("locked") == std::string::npos && read(out[0], &c, 1) == 1) answer += c;
        close(out[0]);
        holding_ = answer.find("locked") != std::string::npos;
    }

    ~OtherProgram() { Release(); }

    bool Holding() const { return holding_; }

    void Release() {
        if (input_ >= 0) close(input_);  // the shell ends and its lock goes with it
        input_ = -1;
        if (pid_ > 0) waitpid(pid_, nullptr, 0);
        pid_ = 0;
        holding_ = false;
    }

private:
    void Say(const std::string& text) { (void)!write(input_, text.data(), text.size()); }

    pid_t pid_ = 0;
    int input_ = -1;
    bool holding_ = false;
};

inline constexpr char kExclusive[] = "BEGIN EXCLUSIVE;";
inline constexpr char kReading[] = "BEGIN; SELECT count(*) FROM named_values;";

// Runs one statement on the settings file in the sqlite3 shell.
inline void Sql(const std::string& database, const std::string& statement) {
    const std::string command = "sqlite3 -batch '" + database + "' \"" + statement + "\"";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
}

// The sqlite3 shell's answer to one query, without its last line break.
inline std::string SqlAnswer(const std::string& database, const std::string& query) {
    const std::string command = "sqlite3 -batch '" + database + "' \"" + query + "\"";
    std::string answer;
    if (FILE* shell = popen(command.c_str(), "r")) {
        char buffer[256];
        while (fgets(buffer, sizeof buffer, shell)) answer += buffer;
        pclose(shell);
    }
    if (!answer.empty() && answer.back() == '\n') answer.pop_back();
    return answer;
}

}  // namespace
