// Shared helpers for tests: a scratch directory, file bytes, and a child process without privileges.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "world/elements.h"
#include "world/world.h"

// A failed comparison names the element and its code ("Lion (41)") rather than a raw byte.
inline void PrintTo(Element element, std::ostream* out) {
    *out << elementLabel(element) << " (" << static_cast<int>(elementByte(element)) << ")";
}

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
void setStoredTile(Board& board, int x, int y, Element tile, int colour);
// Puts `element` on cell (x, y) (0-based) of a stored board with its tile; returns its index.
int placeElement(Board& board, int x, int y, Element tile, int colour, StatusElement element);
void writeWorldFile(const std::string& path, const World& world);
// The bytes saving the world would write (a failed expectation when it cannot be written).
std::vector<uint8_t> bytesOf(const World& world);

// Runs `body` in a forked child, in a fresh scratch directory of the child's own, and reports whether
// it ended without a failed expectation (the child prints its failures itself). A child of root first
// becomes the user and group nobody (65534), so permission bits stop it as they stop any user and
// tests of refused writes run under every account.
::testing::AssertionResult runUnprivileged(const std::function<void()>& body);
