// What the command line asks for: the editor (the default), a tool that works without the full screen,
// or a line of help. Options come before the world name and only their exact names count.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

enum class RunMode { Editor, Png, Check, ExportBoard, ImportBoard, Help, Version };

struct CommandLine {
    RunMode mode = RunMode::Editor;
    // Editor: the arguments from the world name on, handed to the editor unchanged.
    std::vector<std::string> editorArgs;
    bool extended = false;  // -x, --extended: the editor's extended mode
    std::string world;      // the tools: the world to read (or, importing, to add to)
    // Png: the board to draw (-1: the world's current board); ExportBoard: the board to write
    int board = -1;
    bool allBoards = false;
    int scale = 1;
    std::string output;  // Png and ExportBoard: empty, beside the world; "-", standard output
    // Check
    bool json = false;
    bool errorsOnly = false;
    // ImportBoard: the board file to add
    std::string boardFile;
    // Non-empty when the command line cannot be used: the reason, for standard error.
    std::string error;
};

constexpr int kMaxScale = 8;

CommandLine parseCommandLine(const std::vector<std::string>& args);

// Runs every mode but the editor: help, version, a usage error (status 2) or one of the tools.
// `fontPath` is the console font the pictures are drawn with.
int runTool(const CommandLine& line, const std::string& fontPath, std::FILE* out, std::FILE* err);

std::string helpText();
// Every option, with what its value is: the hint for an argument that looks like an option but is none.
std::string optionSummary();
const char* versionText();
