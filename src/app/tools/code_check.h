// Reading the object code of a board for what cannot work as its author wrote it: messages to names
// or labels that do not exist, misspelt commands, and counters, elements, colours or directions the
// object language does not have. Only what is certain is reported: a doubtful case is passed over.
#pragma once

#include <string>
#include <vector>

#include "world/world.h"

struct CodeFinding {
    int object = 0;  // the status element holding the code
    int line = 0;    // 1-based, lines ended by CR
    std::string message;
};

std::vector<CodeFinding> checkBoardCode(const Board& board);
