#include "app/tools/world_input.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "app/command_line.h"
#include "app/tools/tool_output.h"
#include "app/world_names.h"
#include "world/world_file.h"

namespace {

constexpr std::size_t kHeaderSize = 512;
// Far beyond any world (256 boards of at most 65537 bytes each): a larger file is not read whole.
constexpr std::size_t kLargestWorld = kHeaderSize + 256 * 65537;

bool readWholeFile(const std::string& path, std::vector<uint8_t>& bytes, std::string& reason) {
    LoadFailure failure = LoadFailure::None;
    errno = 0;
    std::FILE* file = openWorldFile(path, failure);
    if (file == nullptr) {
        if (failure == LoadFailure::NotRegularFile)
            reason = shownName(path) + " is not a regular file";
        else if (failure == LoadFailure::Directory)
            reason = shownName(path) + " is a folder, not a world file";
        else
            reason = "cannot open " + shownName(path) + ": " + std::strerror(errno);
        return false;
    }
    bytes.clear();
    uint8_t chunk[65536];
    bool failed = false;
    while (true) {
        const std::size_t got = std::fread(chunk, 1, sizeof chunk, file);
        bytes.insert(bytes.end(), chunk, chunk + got);
        if (bytes.size() > kLargestWorld) break;
        if (got < sizeof chunk) {
            failed = std::ferror(file) != 0;
            break;
        }
    }
    std::fclose(file);
    if (failed) {
        reason = "cannot read " + shownName(path);
        return false;
    }
    if (bytes.size() > kLargestWorld) {
        reason = shownName(path) + " is too large to be a ZZT world file";
        return false;
    }
    return true;
}

}  // namespace

std::vector<std::size_t> storedBoardSizes(const std::vector<uint8_t>& bytes, int boards) {
    std::vector<std::size_t> sizes;
    std::size_t pos = kHeaderSize;
    for (int i = 0; i < boards && pos + 2 <= bytes.size(); ++i) {
        const std::size_t size = bytes[pos] | (bytes[pos + 1] << 8);
        sizes.push_back(size);
        pos += 2 + size;
    }
    return sizes;
}

bool readWorldInput(const std::string& name, WorldInput& input, std::string& reason) {
    // The names the editor tries, in its order: the first that holds a world is read; when none does,
    // the first that exists says why.
    std::vector<std::string> candidates = {name, name + ".zzt"};
    for (const std::string& tried : {name, name + ".zzt"}) {
        const std::string match = caseBlindMatch(tried);
        if (!match.empty() && match != tried) candidates.push_back(match);
    }
    reason.clear();
    for (const std::string& path : candidates) {
        struct stat info {};
        if (path.empty() || ::lstat(path.c_str(), &info) != 0) continue;
        std::string why;
        std::vector<uint8_t> bytes;
        if (readWholeFile(path, bytes, why)) {
            input.world = loadWorldFromBytes(bytes.data(), bytes.size());
            if (input.world != nullptr && !input.world->boards.empty()) {
                input.path = path;
                input.fileSize = bytes.size();
                input.storedSizes = storedBoardSizes(bytes, static_cast<int>(input.world->boards.size()));
                return true;
            }
            input.world.reset();
            why = shownName(path) + " is not a ZZT world file, or it is damaged";
        }
        if (reason.empty()) reason = why;
    }
    if (!reason.empty()) return false;
    if (!name.empty() && name[0] == '-')
        reason = "'" + shownName(name) + "': no world of that name; options take their value after a space\n" +
                 optionSummary();
    else
        reason = "no world named " + shownName(name) + " (nor " + shownName(name + ".zzt") + ")";
    return false;
}
