// Reading and writing ZZT world files.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "world/world.h"

// Why loadWorld gave no world.
enum class LoadFailure { None, CannotOpen, Directory, NotRegularFile, NotWorld };

struct LoadResult {
    std::unique_ptr<World> world;  // null when the file gave none
    LoadFailure failure = LoadFailure::None;
};

// The world read from the file, or why there is none. Only a regular file (also through a link) is
// read, so a pipe or a device named like a world is refused at once instead of blocking.
LoadResult loadWorldChecked(const std::string& fileName);
// The file opened for reading when it is a regular file (also through a link), else null with the
// reason; never blocks on a pipe or a device. The caller closes it.
std::FILE* openWorldFile(const std::string& fileName, LoadFailure& failure);
// A new world read from the file, or null when it cannot be read or is not a sound world file.
std::unique_ptr<World> loadWorld(const std::string& fileName);
std::unique_ptr<World> loadWorldFromBytes(const uint8_t* data, std::size_t length);

// Why saveWorld wrote nothing.
enum class SaveFailure { None, BoardTooBig, DiskFull, NoPermission, ReadOnlyDisk, IsDirectory, CannotWrite };

// Writes the world, or says why not; on any failure the file on disk is left as it was.
// Why a world was not written, in at most 19 characters ("the disk is full").
const char* saveFailureReason(SaveFailure failure);
SaveFailure saveWorldChecked(const std::string& fileName, const World& world);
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
