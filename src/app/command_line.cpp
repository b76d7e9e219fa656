#include "app/command_line.h"

#include <charconv>
#include <string_view>

#include "app/tools/board_png.h"
#include "app/tools/world_check.h"

#ifndef MORVANE_VERSION
#error "MORVANE_VERSION comes from the build (the project's version)"
#endif

namespace {

enum class Option { Png, Check, Help, Version, Board, All, Scale, Output, Json, Extended };

struct OptionSpec {
    std::string_view name;
    Option option;
    bool takesValue;
    // The modes the option may be given with; the mode options themselves list none.
    bool forEditor, forPng, forCheck;
};

// Every option there is. Anything else on the command line is the world's name.
constexpr OptionSpec kOptions[] = {
    {"--png", Option::Png, false, false, false, false},
    {"--check", Option::Check, false, false, false, false},
    {"--help", Option::Help, false, false, false, false},
    {"--version", Option::Version, false, false, false, false},
    {"--board", Option::Board, true, false, true, false},
    {"--all", Option::All, false, false, true, false},
    {"--scale", Option::Scale, true, false, true, false},
    {"-o", Option::Output, true, false, true, false},
    {"--json", Option::Json, false, false, false, true},
    {"-x", Option::Extended, false, true, false, false},
    {"--extended", Option::Extended, false, true, false, false},
};

const OptionSpec* findOption(std::string_view arg) {
    for (const OptionSpec& entry : kOptions)
        if (entry.name == arg) return &entry;
    return nullptr;
}

// A whole decimal number within [low, high], or -1.
int parseNumber(std::string_view text, int low, int high) {
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < low || value > high) return -1;
    return value;
}

CommandLine failure(std::string reason) {
    CommandLine line;
    line.error = std::move(reason);
    return line;
}

const char* modeOption(RunMode mode) {
    switch (mode) {
    case RunMode::Png: return "--png";
    case RunMode::Check: return "--check";
    default: return "";
    }
}

}  // namespace

CommandLine parseCommandLine(const std::vector<std::string>& args) {
    CommandLine line;
    std::vector<const OptionSpec*> given;
    std::size_t i = 0;
    for (; i < args.size(); ++i) {
        if (args[i] == "--") {
            ++i;
            break;
        }
        const OptionSpec* entry = findOption(args[i]);
        if (entry == nullptr) break;  // the world's name
        std::string_view value;
        if (entry->takesValue) {
            if (i + 1 >= args.size()) return failure("option " + std::string(entry->name) + " needs a value");
            value = args[++i];
        }
        switch (entry->option) {
        case Option::Help: line.mode = RunMode::Help; return line;
        case Option::Version: line.mode = RunMode::Version; return line;
        case Option::Png:
        case Option::Check: {
            const RunMode mode = entry->option == Option::Png ? RunMode::Png : RunMode::Check;
            if (line.mode != RunMode::Editor && line.mode != mode)
                return failure("choose either --png or --check, not both");
            line.mode = mode;
            break;
        }
        case Option::Board:
            line.board = parseNumber(value, 0, 65535);
            if (line.board < 0)
                return failure("--board needs a board number (0 is the title screen), not '" + std::string(value) +
                               "'");
            break;
        case Option::All: line.allBoards = true; break;
        case Option::Scale:
            line.scale = parseNumber(value, 1, kMaxScale);
            if (line.scale < 0)
                return failure("--scale needs a whole number from 1 to " + std::to_string(kMaxScale) + ", not '" +
                               std::string(value) + "'");
            break;
        case Option::Output:
            if (value.empty()) return failure("-o needs a file name");
            line.output = value;
            break;
        case Option::Json: line.json = true; break;
        case Option::Extended: line.extended = true; break;
        }
        if (!entry->forEditor && !entry->forPng && !entry->forCheck) continue;
        given.push_back(entry);
    }

    for (const OptionSpec* entry : given) {
        const bool fits = (line.mode == RunMode::Editor && entry->forEditor) ||
                          (line.mode == RunMode::Png && entry->forPng) ||
                          (line.mode == RunMode::Check && entry->forCheck);
        if (fits) continue;
        const char* needed = entry->forPng ? "--png" : entry->forCheck ? "--check" : "the editor";
        return failure(std::string(entry->name) + " works only with " + needed);
    }
    if (line.allBoards && line.board >= 0) return failure("choose either --board or --all, not both");

    if (line.mode == RunMode::Editor) {
        // From the name on, the editor gets the arguments exactly as given.
        line.editorArgs.assign(args.begin() + static_cast<std::ptrdiff_t>(i), args.end());
        return line;
    }
    if (i >= args.size()) return failure(std::string(modeOption(line.mode)) + " needs the name of a world");
    if (i + 1 < args.size()) return failure("unexpected argument '" + args[i + 1] + "' after the world's name");
    line.world = args[i];
    return line;
}

const char* versionText() { return "morvane " MORVANE_VERSION "\n"; }

std::string helpText() {
    return "Usage: morvane [-x] [WORLD]\n"
           "       morvane --png [--board N | --all] [--scale K] [-o OUT] WORLD\n"
           "       morvane --check [--json] WORLD\n"
           "       morvane --help | --version\n"
           "\n"
           "Without options, open the full-screen editor on WORLD (or WORLD.zzt), or on a new\n"
           "world when no world is named or it cannot be read.\n"
           "\n"
           "  -x, --extended\n"
           "               open the editor in extended mode: board, world and element\n"
           "               settings, text entry, every creature, undo and redo, board size\n"
           "  --png        write a board of WORLD as a PNG picture (60x25 cells of 8x16 pixels)\n"
           "  --board N    the board to draw; 0 is the title screen (default: the current board)\n"
           "  --all        draw every board, one picture each\n"
           "  --scale K    enlarge the picture K times, 1 to 8 (default 1: 480x400 pixels)\n"
           "  -o OUT       the picture's file; with --all, the folder for the pictures\n"
           "               (default: beside the world, as NAME-boardN.png)\n"
           "  --check      check WORLD against the game's limits; status 0 when nothing is\n"
           "               found, 1 with findings, 2 when the world cannot be read\n"
           "  --json       print the check as one JSON document\n"
           "  --help       show this help\n"
           "  --version    show the version\n"
           "  --           take the next argument as the world's name\n"
           "\n"
           "Options come before the world's name. Pictures are drawn with the console font\n"
           "" +
           std::string(kConsoleFontPath) + " (Debian package console-data).\n";
}

int runTool(const CommandLine& line, const std::string& fontPath, std::FILE* out, std::FILE* err) {
    if (!line.error.empty()) {
        std::fprintf(err, "morvane: %s\nTry 'morvane --help' for more information.\n", line.error.c_str());
        return 2;
    }
    switch (line.mode) {
    case RunMode::Help: std::fputs(helpText().c_str(), out); return 0;
    case RunMode::Version: std::fputs(versionText(), out); return 0;
    case RunMode::Png: return runPngTool(line, fontPath, out, err);
    case RunMode::Check: return runCheckTool(line, out, err);
    case RunMode::Editor: break;
    }
    return 2;
}
