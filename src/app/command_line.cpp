/*
 * Turns the argument list into a CommandLine and runs every mode but the editor. parseCommandLine
 * reads options from the front against kOptions until "--" or the first argument that is not an
 * exact option name. It applies each option as it comes and remembers those limited to certain
 * modes. Once the mode is settled it rejects any remembered option that does not fit it, then
 * takes the rest as the editor's arguments or as exactly one world name. runTool reports a parse
 * error or hands the mode to its tool, printing help and version itself.
 */
#include "app/command_line.h"

#include <charconv>
#include <string_view>

#include "app/tools/board_file.h"
#include "app/tools/board_png.h"
#include "app/tools/tool_output.h"
#include "app/tools/world_check.h"

#ifndef MORVANE_VERSION
#error "MORVANE_VERSION comes from the build (the project's version)"
#endif

namespace {

// One value per meaning: both -x and --extended map to Extended, so the switch handles them as
// one.
enum class Option {
    Png,
    Check,
    ExportBoard,
    ImportBoard,
    Help,
    Version,
    Board,
    All,
    Scale,
    Output,
    Json,
    ErrorsOnly,
    Extended
};

// An option whose takesValue is set consumes the next argument as its value, even one that starts
// with a dash.
struct OptionSpec {
    std::string_view name;
    Option option;
    bool takesValue;
    // The modes the option may be given with; the mode options themselves list none.
    bool forEditor, forPng, forCheck, forExport;
    std::string_view value;  // what the value is, for the list of options ("" when none)
};

// Every option there is. Anything else on the command line is the world's name.
constexpr OptionSpec kOptions[] = {
    {"--png", Option::Png, false, false, false, false, false, ""},
    {"--check", Option::Check, false, false, false, false, false, ""},
    {"--export-board", Option::ExportBoard, true, false, false, false, false, "N"},
    {"--import-board", Option::ImportBoard, true, false, false, false, false, "FILE"},
    {"--help", Option::Help, false, false, false, false, false, ""},
    {"--version", Option::Version, false, false, false, false, false, ""},
    {"--board", Option::Board, true, false, true, false, false, "N"},
    {"--all", Option::All, false, false, true, false, false, ""},
    {"--scale", Option::Scale, true, false, true, false, false, "K"},
    {"-o", Option::Output, true, false, true, false, true, "OUT"},
    {"--json", Option::Json, false, false, false, true, false, ""},
    {"--errors-only", Option::ErrorsOnly, false, false, false, true, false, ""},
    {"-x", Option::Extended, false, true, false, false, false, ""},
    {"--extended", Option::Extended, false, true, false, false, false, ""},
};

// Only exact names match, so "--scale=2" is not found; the loop then stops there and treats it as
// the world's name.
const OptionSpec* findOption(std::string_view arg) {
    for (const OptionSpec& entry : kOptions)
        if (entry.name == arg) return &entry;
    return nullptr;
}

// A whole decimal number within [low, high], or -1.
int parseNumber(std::string_view text, int low, int high) {
    // Returns -1 on failure, so callers must pass low >= 0 to keep -1 unambiguous.
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Empty text, a leading '+' or space, trailing text ("3x"), overflow and values outside the
    // range all give -1. For example, "9" with range 1..8 gives -1, and "-1" parses but is below
    // 0.
    if (error != std::errc() || end != text.data() + text.size() || value < low || value > high) return -1;
    return value;
}

// Only the error is set; runTool checks it before looking at the mode, which stays Editor.
CommandLine failure(std::string reason) {
    CommandLine line;
    line.error = std::move(reason);
    return line;
}

// The option that chose the mode, for messages; Editor, Help and Version have none and give "".
const char* modeOption(RunMode mode) {
    switch (mode) {
    case RunMode::Png: return "--png";
    case RunMode::Check: return "--check";
    case RunMode::ExportBoard: return "--export-board";
    case RunMode::ImportBoard: return "--import-board";
    default: return "";
    }
}

}  // namespace

CommandLine parseCommandLine(const std::vector<std::string>& args) {
    CommandLine line;
    std::vector<const OptionSpec*> given;
    std::size_t i = 0;
    // The index i survives the loop: it marks the first argument that is not an option, which is
    // the world's name.
    for (; i < args.size(); ++i) {
        // "--" is skipped and ends option parsing, so a world whose name starts with a dash can
        // still be given.
        if (args[i] == "--") {
            ++i;
            break;
        }
        const OptionSpec* entry = findOption(args[i]);
        if (entry == nullptr) break;  // the world's name
        std::string_view value;
        if (entry->takesValue) {
            // A value option as the last argument is an error, not a world name.
            if (i + 1 >= args.size()) return failure("option " + std::string(entry->name) + " needs a value");
            value = args[++i];
        }
        switch (entry->option) {
        // Help and Version return at once and ignore everything after them: "--help --scale 0"
        // prints help. Options before them have already been checked, so "--scale 0 --help" fails.
        case Option::Help: line.mode = RunMode::Help; return line;
        case Option::Version: line.mode = RunMode::Version; return line;
        case Option::Png:
        case Option::Check:
        case Option::ExportBoard:
        case Option::ImportBoard: {
            const RunMode mode = entry->option == Option::Png           ? RunMode::Png
                                 : entry->option == Option::Check       ? RunMode::Check
                                 : entry->option == Option::ExportBoard ? RunMode::ExportBoard
                                                                        : RunMode::ImportBoard;
            // Repeating the same mode option is allowed; the later value replaces the earlier one.
            if (line.mode != RunMode::Editor && line.mode != mode)
                return failure("choose one of --png, --check, --export-board and --import-board");
            line.mode = mode;
            if (mode == RunMode::ExportBoard) {
                // The export board shares the board field with --board. --board fits only --png,
                // so the two never meet.
                line.board = parseNumber(value, 0, 65535);
                if (line.board < 0)
                    return failure("--export-board needs a board number (0 is the title screen), not '" +
                                   shownName(value) + "'");
            }
            if (mode == RunMode::ImportBoard) {
                if (value.empty()) return failure("--import-board needs the name of a board file");
                line.boardFile = value;
            }
            break;
        }
        case Option::Board:
            line.board = parseNumber(value, 0, 65535);
            if (line.board < 0)
                return failure("--board needs a board number (0 is the title screen), not '" + shownName(value) + "'");
            break;
        case Option::All: line.allBoards = true; break;
        case Option::Scale:
            line.scale = parseNumber(value, 1, kMaxScale);
            if (line.scale < 0)
                return failure("--scale needs a whole number from 1 to " + std::to_string(kMaxScale) + ", not '" +
                               shownName(value) + "'");
            break;
        case Option::Output:
            if (value.empty()) return failure("-o needs a file name");
            line.output = value;
            break;
        case Option::Json: line.json = true; break;
        case Option::ErrorsOnly: line.errorsOnly = true; break;
        case Option::Extended: line.extended = true; break;
        }
        // Mode, help and version options list no modes and are never checked against the mode.
        if (!entry->forEditor && !entry->forPng && !entry->forCheck && !entry->forExport) continue;
        given.push_back(entry);
    }

    // Checked after the loop so the order does not matter: "-o out.png --png w" is accepted, while
    // "-o out --check w" fails.
    for (const OptionSpec* entry : given) {
        const bool fits =
            (line.mode == RunMode::Editor && entry->forEditor) || (line.mode == RunMode::Png && entry->forPng) ||
            (line.mode == RunMode::Check && entry->forCheck) || (line.mode == RunMode::ExportBoard && entry->forExport);
        if (fits) continue;
        // The message names every mode the option fits. -o fits --png and --export-board; --board,
        // --all and --scale fit --png; --json and --errors-only fit --check; -x fits the editor.
        const char* needed = entry->forPng && entry->forExport ? "--png and --export-board"
                             : entry->forPng                   ? "--png"
                             : entry->forCheck                 ? "--check"
                                                               : "the editor";
        return failure(std::string(entry->name) + " works only with " + needed);
    }
    // The board defaults to -1, so a value >= 0 means --board was given.
    if (line.allBoards && line.board >= 0) return failure("choose either --board or --all, not both");
    if (line.allBoards && line.output == "-")
        return failure("-o - writes one picture to standard output: choose a folder for --all");

    // The editor takes zero or more arguments; its own code decides what they mean.
    if (line.mode == RunMode::Editor) {
        // From the name on, the editor gets the arguments exactly as given.
        line.editorArgs.assign(args.begin() + static_cast<std::ptrdiff_t>(i), args.end());
        return line;
    }
    // Each tool needs exactly one remaining argument, and a single one is taken as the name
    // whatever it looks like.
    if (i >= args.size()) return failure(std::string(modeOption(line.mode)) + " needs the name of a world");
    // With two or more left, a dash on the first one suggests a misspelt or "name=value" option,
    // so the summary of options is added to the message.
    if (i + 1 < args.size()) {
        // "--scale=2 w.zzt": the world's name looks like an option that is none.
        if (args[i].starts_with("-"))
            return failure("'" + shownName(args[i]) + "' is not an option; options take their value after a space\n" +
                           optionSummary());
        return failure("unexpected argument '" + shownName(args[i + 1]) + "' after the world's name");
    }
    line.world = args[i];
    return line;
}

// Gives, for example, "options: --png --check --export-board N ...", ending with the "--"
// separator.
std::string optionSummary() {
    std::string text = "options:";
    for (const OptionSpec& entry : kOptions) {
        text += " ";
        text += entry.name;
        if (!entry.value.empty()) text += " " + std::string(entry.value);
    }
    return text + " --";
}

// The macro is joined to the literals at compile time, so MORVANE_VERSION must expand to a string
// literal.
const char* versionText() { return "morvane " MORVANE_VERSION "\n"; }

std::string helpText() {
    return "Usage: morvane [-x] [WORLD]\n"
           "       morvane --png [--board N | --all] [--scale K] [-o OUT] WORLD\n"
           "       morvane --check [--json] [--errors-only] WORLD\n"
           "       morvane --export-board N [-o OUT] WORLD\n"
           "       morvane --import-board FILE.brd WORLD\n"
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
           "  -o OUT       the picture's (or board file's) file; with --all, the folder for\n"
           "               the pictures (default: beside the world, as NAME-boardN.png);\n"
           "               '-o -' writes to standard output; only a regular file is replaced\n"
           "  --check      check WORLD against the game's limits and read its object code;\n"
           "               status 0 when nothing is printed, 1 with findings (errors or\n"
           "               warnings), 2 when the world cannot be read\n"
           "  --json       print the check as one JSON document\n"
           "  --errors-only  print only the errors of the check, not the warnings\n"
           "  --export-board N  write board N as a board file (NAME-boardN.brd)\n"
           "  --import-board FILE.brd  add the board file's board as WORLD's last board\n"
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
        return finishOutput(2, out, err);
    }
    // Editor mode is not run here and falls through with status 2.
    int status = 2;
    switch (line.mode) {
    case RunMode::Help:
        std::fputs(helpText().c_str(), out);
        status = 0;
        break;
    case RunMode::Version:
        std::fputs(versionText(), out);
        status = 0;
        break;
    case RunMode::Png: status = runPngTool(line, fontPath, out, err); break;
    case RunMode::Check: status = runCheckTool(line, out, err); break;
    case RunMode::ExportBoard: status = runExportBoardTool(line, out, err); break;
    case RunMode::ImportBoard: status = runImportBoardTool(line, out, err); break;
    case RunMode::Editor: break;
    }
    // A status 0 or 1 read as "no findings" must not hide output that never arrived.
    return finishOutput(status, out, err);
}
