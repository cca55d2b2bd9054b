// A fixture that gives each test an empty settings folder of its own: the store
// reads XDG_CONFIG_HOME at every open, so pointing it at a fresh temporary folder
// is all it takes. The program's state starts at its load values.
#pragma once
#include <dirent.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <stdlib.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "game/game_state.h"
#include "harness/harness.h"

class SettingsFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* before = std::getenv("XDG_CONFIG_HOME");
        hadConfigHome = before != nullptr;
        if (before) savedConfigHome = before;
        configHome = harness::MakeTemporaryFolder("bolvane-store-test");
        ASSERT_FALSE(configHome.empty());
        setenv("XDG_CONFIG_HOME", configHome.c_str(), 1);
        game = GameState{};
    }

    void TearDown() override {
        if (hadConfigHome)
            setenv("XDG_CONFIG_HOME", savedConfigHome.c_str(), 1);
        else
            unsetenv("XDG_CONFIG_HOME");
        harness::RemoveFolder(configHome);
    }

    std::string Folder() const { return configHome + "/bolvane"; }
    std::string Database() const { return Folder() + "/settings.db"; }

    static bool Exists(const std::string& path) {
        struct stat info;
        return lstat(path.c_str(), &info) == 0;
    }

    static std::vector<char> ReadBytes(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::vector<char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    static void WriteBytes(const std::string& path, const std::vector<char>& bytes) {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }

    // Files in `folder` whose names start with `prefix`.
    static std::vector<std::string> FilesStartingWith(const std::string& folder, const std::string& prefix) {
        std::vector<std::string> found;
        DIR* dir = opendir(folder.c_str());
        if (!dir) return found;
        while (const dirent* entry = readdir(dir))
            if (std::string(entry->d_name).rfind(prefix, 0) == 0) found.push_back(folder + "/" + entry->d_name);
        closedir(dir);
        return found;
    }

    // Runs `body` in a child process that sees `folder` as read-only media (a
    // read-only bind mount in a mount namespace of its own): its exit status is
    // 0 when body returned true, 1 when false, 77 where no namespace can be made.
    static int WithFolderReadOnly(const std::string& folder, const std::function<bool()>& body) {
        const pid_t child = fork();
        if (child < 0) return 1;
        if (child == 0) {
            if (unshare(CLONE_NEWNS) != 0 || mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
                mount(folder.c_str(), folder.c_str(), nullptr, MS_BIND, nullptr) != 0 ||
                mount(nullptr, folder.c_str(), nullptr, MS_BIND | MS_REMOUNT | MS_RDONLY, nullptr) != 0)
                _exit(77);
            const bool passed = body();
            std::fflush(stdout);
            _exit(passed ? 0 : 1);
        }
        int status = 0;
        waitpid(child, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
    }

    std::string configHome;

private:
    bool hadConfigHome = false;
    std::string savedConfigHome;
};
