// Shared helpers for tests: a scratch directory and the in-memory display.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "world/world.h"

// Creates a fresh directory, makes it the working directory, and removes it afterwards.
class ScratchDir {
public:
    ScratchDir();
    ~ScratchDir();
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
    std::filesystem::path previous_;
};

std::vector<uint8_t> readFileBytes(const std::filesystem::path& path);
void writeFileBytes(const std::filesystem::path& path, const std::vector<uint8_t>& bytes);

// A FIFO named like a world that already holds `bytes`, with the writing end kept open for its lifetime:
// a reader that took it for a file would read those bytes (and never block), so a test can tell.
class FilledFifo {
public:
    FilledFifo(const std::filesystem::path& path, const std::vector<uint8_t>& bytes);
    ~FilledFifo();
    FilledFifo(const FilledFifo&) = delete;
    FilledFifo& operator=(const FilledFifo&) = delete;

private:
    int fd_ = -1;
};

// Puts a tile on a stored board (which keeps its tiles compressed).
void setStoredTile(Board& board, int x, int y, int code, int colour);
void writeWorldFile(const std::string& path, const World& world);
