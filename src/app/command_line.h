// What the command line asks for: the editor (the default), a tool that works without the full screen,
// or a line of help. Options come before the world name and only their exact names count.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

enum class RunMode { Editor, Png, Check, Help, Version };

struct CommandLine {
    RunMode mode = RunMode::Editor;
    // Editor: the arguments from the world name on, handed to the editor unchanged.
    std::vector<std::string> editorArgs;
    bool extended = false;  // -x, --extended: the editor's extended mode
    std::string world;      // Png and Check: the world to read
    // Png
    int board = -1;  // -1: the world's current board
    bool allBoards = false;
    int scale = 1;
    std::string output;  // empty: beside the world
    // Check
    bool json = false;
    // Non-empty when the command line cannot be used: the reason, for standard error.
    std::string error;
};

constexpr int kMaxScale = 8;

CommandLine parseCommandLine(const std::vector<std::string>& args);

// Runs every mode but the editor: help, version, a usage error (status 2) or one of the tools.
// `fontPath` is the console font the pictures are drawn with.
int runTool(const CommandLine& line, const std::string& fontPath, std::FILE* out, std::FILE* err);

std::string helpText();
const char* versionText();
