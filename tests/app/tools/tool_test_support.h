// Helpers for the command-line tool tests: captured output and boards built cell by cell.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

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

// What a tool printed and the status it ended with.
struct ToolRun {
    int status = 0;
    std::string out;
    std::string err;
};

// Runs the command line `args` as `morvane` does in tool mode, reading the console font from `fontPath`.
ToolRun runToolCapturing(const std::vector<std::string>& args, const std::string& fontPath = "");

// The bytes of a world whose board 1 holds `extra` more plain status elements than the 151 the
// editor keeps besides the player, as far as its record can hold them.
std::vector<uint8_t> crowdedWorldBytes(int extra);
