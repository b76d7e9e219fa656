#include "support/test_support.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "world/tiles.h"
#include "world/world_file.h"

ScratchDir::ScratchDir() : previous_(std::filesystem::current_path()) {
    std::string pattern = (std::filesystem::temp_directory_path() / "morvane-test-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
    std::filesystem::current_path(path_);
}

ScratchDir::~ScratchDir() {
    std::error_code ignored;
    std::filesystem::current_path(previous_, ignored);
    std::filesystem::remove_all(path_, ignored);
}

std::vector<uint8_t> readFileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeFileBytes(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

FilledFifo::FilledFifo(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
    if (mkfifo(path.c_str(), 0644) != 0) throw std::runtime_error("mkfifo failed");
    // Read and write: opens at once without a reader, and keeps the pipe from ever reporting its end.
    fd_ = open(path.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
    if (fd_ < 0) throw std::runtime_error("cannot open the fifo");
    if (write(fd_, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()))
        throw std::runtime_error("the fifo did not take the bytes");
}

FilledFifo::~FilledFifo() {
    if (fd_ >= 0) close(fd_);
}

void setStoredTile(Board& board, int x, int y, int code, int colour) {
    TileGrid grid;
    ASSERT_EQ(expandTiles(board.tiles.data(), board.tiles.size(), &grid), -1);
    grid.set(x, y, code, colour);
    board.tiles = compressTiles(grid);
}

void writeWorldFile(const std::string& path, const World& world) { ASSERT_EQ(saveWorld(path, world), -1); }
