// Reading the world a command-line tool works on, with the editor's own reader.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "world/world.h"

struct WorldInput {
    std::string path;  // the file actually read: the name given, or the name with ".zzt" added
    std::size_t fileSize = 0;
    std::unique_ptr<World> world;
    std::vector<std::size_t> storedSizes;  // each board's size field as the file holds it
};

// Reads the world `name` names (the name itself, else the name with ".zzt" added, as the editor
// tries them). False with a reason for the user when no world can be read.
bool readWorldInput(const std::string& name, WorldInput& input, std::string& reason);

// The board records' size fields of a file the reader accepted, board 0 first.
std::vector<std::size_t> storedBoardSizes(const std::vector<uint8_t>& bytes, int boards);
