// Checking a world against the limits of the game that plays it.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "world/world.h"

constexpr std::size_t kLargestPlayableBoard = 20000;  // bytes after the size field

struct BoardSummary {
    int number = 0;
    std::string title;
    std::size_t storedSize = 0;
};

// error: the game fails or the world is damaged; warning: the game runs, but object code cannot do
// what its author wrote.
enum class Severity { Error, Warning };

struct Finding {
    std::string kind;  // a fixed word per kind of finding, for programs reading --json
    int board = -1;    // -1: the world as a whole
    std::string title;
    bool hasCell = false;
    int x = 0, y = 0;     // the cell, 1-based as the game counts
    std::string message;  // what is wrong, without the board's name
    Severity severity = Severity::Error;
    int object = -1;  // a code finding: the status element holding the code
    int line = 0;     // and its line, 1-based (0: none)
};

struct WorldReport {
    std::string path;
    std::size_t fileSize = 0;
    std::vector<BoardSummary> boards;
    std::vector<Finding> findings;
};

constexpr int kMostBoardsPlayed = 101;  // the title screen included

// `storedSizes` holds each board's size field as read from the file, board 0 first.
// `lastStatus`, when not empty, holds each board's true last status element index (for boards that
// hold more elements than the world model keeps).
std::vector<Finding> checkWorld(const World& world, const std::vector<std::size_t>& storedSizes,
                                const std::vector<int>& lastStatus = {});

std::string reportText(const WorldReport& report);
std::string reportJson(const WorldReport& report);
// A JSON string literal of CP437 text: bytes below 32 escaped, the others as their Unicode glyphs
// (127 and up through the code page table).
std::string jsonString(const std::string& cp437);

// morvane --check: status 0 when no finding is printed, 1 when one is (warnings too; --errors-only
// prints errors alone), 2 when the world cannot be read.
int runCheckTool(const CommandLine& line, std::FILE* out, std::FILE* err);
