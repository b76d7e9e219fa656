#include "app/tools/world_input.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "world/world_file.h"

namespace {

constexpr std::size_t kHeaderSize = 512;
// Far beyond any world (256 boards of at most 65537 bytes each): a larger file is not read whole.
constexpr std::size_t kLargestWorld = kHeaderSize + 256 * 65537;

bool isRegularFile(const std::string& path) {
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

bool readWholeFile(const std::string& path, std::vector<uint8_t>& bytes, std::string& reason) {
    LoadFailure failure = LoadFailure::None;
    errno = 0;
    std::FILE* file = openWorldFile(path, failure);
    if (file == nullptr) {
        if (failure == LoadFailure::NotRegularFile)
            reason = path + " is not a regular file";
        else
            reason = "cannot open " + path + ": " + std::strerror(errno);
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
        reason = "cannot read " + path;
        return false;
    }
    if (bytes.size() > kLargestWorld) {
        reason = path + " is too large to be a ZZT world file";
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
    input.path = name;
    if (!isRegularFile(name) && isRegularFile(name + ".zzt")) input.path = name + ".zzt";
    std::error_code error;
    if (!std::filesystem::exists(input.path, error)) {
        reason = "no world named " + name + " (nor " + name + ".zzt)";
        return false;
    }
    if (std::filesystem::is_directory(input.path, error)) {
        reason = input.path + " is a folder, not a world file";
        return false;
    }
    std::vector<uint8_t> bytes;
    if (!readWholeFile(input.path, bytes, reason)) return false;
    input.fileSize = bytes.size();
    input.world = loadWorldFromBytes(bytes.data(), bytes.size());
    if (input.world == nullptr || input.world->boards.empty()) {
        input.world.reset();
        reason = input.path + " is not a ZZT world file, or it is damaged";
        return false;
    }
    input.storedSizes = storedBoardSizes(bytes, static_cast<int>(input.world->boards.size()));
    return true;
}
