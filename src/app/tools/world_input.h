// Reading the world a command-line tool works on, with the editor's own reader.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "world/world.h"

struct WorldInput {
    std::string path;  // the file actually read: the name given or the one found for it
    std::size_t fileSize = 0;
    std::unique_ptr<World> world;
    std::vector<std::size_t> storedSizes;  // each board's size field as the file holds it
    // Each board's true last status element index when some board holds more elements than the
    // editor keeps (the world then holds only the first of them); empty otherwise.
    std::vector<int> lastStatus;
};

// Reads the world `name` names, found as the editor finds it: the name itself, then the name with
// ".zzt" added, then either without regard to case when exactly one regular file matches. False with
// a reason for the user (names shown safe for a terminal) when no world can be read.
bool readWorldInput(const std::string& name, WorldInput& input, std::string& reason);

// The board records' size fields of a file the reader accepted, board 0 first.
std::vector<std::size_t> storedBoardSizes(const std::vector<uint8_t>& bytes, int boards);
