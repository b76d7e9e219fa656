// Reading and writing ZZT world files.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "world/world.h"

// Why loadWorld gave no world.
enum class LoadFailure { None, CannotOpen, Directory, NotRegularFile, NotWorld };

// A new world read from the file, or null when it cannot be read or is not a sound world file; then
// `failure`, when given, says why. Only a regular file (also through a link) is read, so a pipe or a
// device named like a world is refused at once instead of blocking.
std::unique_ptr<World> loadWorld(const std::string& fileName, LoadFailure* failure = nullptr);
std::unique_ptr<World> loadWorldFromBytes(const uint8_t* data, std::size_t length);

// -1 when the world was written, 0 when it was not (the file on disk is then left as it was).
int saveWorld(const std::string& fileName, const World& world);
// The exact bytes saveWorld would write; false when a board cannot be written (its record would not
// fit the 16-bit size field, or its tiles or counts are not a board's).
bool serializeWorld(const World& world, std::vector<uint8_t>& out);

// One board's record without its size field: the bytes a world file holds for it after that field,
// so their count is the size the board is stored with (which may pass what the field can hold).
// False when the board cannot be written at all (its tiles or counts are not a board's).
bool serializeBoard(const Board& board, std::vector<uint8_t>& out);
// The board those bytes describe, or null when they are not a board's record.
std::unique_ptr<Board> deserializeBoard(const uint8_t* data, std::size_t length);

// The 512 bytes of the world header as written, with the header's own board count.
void serializeHeader(const WorldHeader& header, std::vector<uint8_t>& out);
// False, leaving `header` alone, when the bytes are not a world header.
bool deserializeHeader(const uint8_t* data, std::size_t length, WorldHeader& header);
