// Helpers for the command-line tool tests: captured output and boards built cell by cell.
#pragma once

#include <cstdio>
#include <string>

#include "world/world.h"

// A stream whose contents can be read back as text.
class CapturedStream {
public:
    CapturedStream();
    ~CapturedStream();
    CapturedStream(const CapturedStream&) = delete;
    CapturedStream& operator=(const CapturedStream&) = delete;
    std::FILE* file() const { return file_; }
    std::string text() const;

private:
    std::FILE* file_;
};

// Puts `element` on cell (x, y) (0-based) of a stored board with its tile; returns its index.
int placeElement(Board& board, int x, int y, int code, int colour, StatusElement element);
