/*
 * Finds a world file by name regardless of the case of the letters A to Z, by reading the
 * directory of the path and counting the regular files whose names match its last part, and says
 * which characters a save name may hold.
 */
#include "app/world_names.h"

#include <dirent.h>
#include <sys/stat.h>

#include <string_view>

namespace {

// Only A to Z are folded; every other byte, bytes above 127 too, must match exactly.
char lowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool sameButForCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (lowerAscii(a[i]) != lowerAscii(b[i])) return false;
    return true;
}

// A folder or a dangling link of the same name is no world to open or replace.
bool isRegularFile(const std::string& path) {
    struct stat info {};
    // stat follows links, so a link to a regular file counts and a link that leads nowhere fails.
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

}  // namespace

std::string caseBlindMatch(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    const std::string prefix = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
    const std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
    // An empty last part, "." or ".." cannot name a world, so no directory is read.
    if (base.empty() || base == "." || base == "..") return {};

    DIR* directory = opendir(prefix.empty() ? "." : prefix.c_str());
    if (directory == nullptr) return {};
    std::string found;
    int matches = 0;
    while (const dirent* entry = readdir(directory)) {
        if (!sameButForCase(entry->d_name, base) || !isRegularFile(prefix + entry->d_name)) continue;
        // The scan stops at a second match, and more than one match returns nothing so the exact
        // name stands.
        if (++matches > 1) break;
        found = entry->d_name;
    }
    closedir(directory);
    if (matches != 1) return {};
    return prefix + found;
}

bool acceptedInSaveName(int code) {
    return code == '-' || code == '_' || (code >= '0' && code <= '9') || (code >= 'A' && code <= 'Z') ||
           (code >= 'a' && code <= 'z');
}
