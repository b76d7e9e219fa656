// Board files (".brd"): one board's record exactly as a world stores it, its 2-byte size first, as
// authors share single boards.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/tools/world_check.h"
#include "world/world.h"

// The board file's bytes for `board`: its size word, then its record as saving writes it (no slack, a
// zero title filler). False when the board cannot be written or its record passes 65535 bytes.
bool boardFileBytes(const Board& board, std::vector<uint8_t>& bytes);

// The board a board file's bytes hold, or null with the reason when they are not a sound board file.
std::unique_ptr<Board> boardFromFileBytes(const std::vector<uint8_t>& bytes, std::string& reason);

// morvane --export-board N: status 0 with the file written (its name printed), 2 otherwise.
int runExportBoardTool(const CommandLine& line, std::FILE* out, std::FILE* err);
// morvane --import-board FILE WORLD: status 0 with the board added as the world's last, 2 otherwise.
int runImportBoardTool(const CommandLine& line, std::FILE* out, std::FILE* err);
