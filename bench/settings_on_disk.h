// The benchmarks that save keep their settings in a fresh folder under /var/tmp
// (a disk, not memory, so a save costs what it costs a player), never in the
// player's own, and remove it when they end.
#pragma once
#include <ftw.h>
#include <stdlib.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace bench {

inline std::string& SettingsFolder() {
    static std::string folder;
    return folder;
}

inline int RemoveEntry(const char* path, const struct stat*, int, FTW*) { return std::remove(path); }
inline void RemoveSettingsFolder() { nftw(SettingsFolder().c_str(), RemoveEntry, 16, FTW_DEPTH | FTW_PHYS); }

// Points XDG_CONFIG_HOME at the folder, made on the first call; false when none can be made.
inline bool UseSettingsOnDisk(const char* prefix) {
    std::string& folder = SettingsFolder();
    if (!folder.empty()) return true;
    std::string path = std::string("/var/tmp/") + prefix + "-XXXXXX";
    if (!mkdtemp(path.data())) return false;
    folder = path;
    setenv("XDG_CONFIG_HOME", folder.c_str(), 1);
    std::atexit(RemoveSettingsFolder);
    return true;
}

}  // namespace bench
