/*
 * Checks parseCommandLine, which turns the argument list into a CommandLine carrying a mode, an
 * error text and the option values. It also checks how runTool splits its output between the two
 * streams. Without a tool option, the arguments go to the editor untouched apart from a leading
 * "--". With one, options may come in any order before the world's name, and each unusable
 * combination gets a named error. The last test runs whole command lines to check exit statuses,
 * which stream gets which text, and the form of versionText.
 */
#include "app/command_line.h"

#include <gtest/gtest.h>

#include <regex>

#include "tool_test_support.h"

namespace {

using Args = std::vector<std::string>;

TEST(CommandLine, WithoutToolOptionsTheEditorGetsTheArgumentsAsGiven) {
    // Anything that is not an exact option name is the world's name, even with a leading dash,
    // and options after the name are not options.
    const std::vector<std::pair<Args, Args>> cases = {
        {{}, {}},
        {{"town"}, {"town"}},
        {{"town", "extra"}, {"town", "extra"}},
        {{"-y"}, {"-y"}},
        {{"--", "-x"}, {"-x"}},
        {{"town", "-x"}, {"town", "-x"}},
        {{"--pngs"}, {"--pngs"}},
        {{"-"}, {"-"}},
        {{"town", "--png"}, {"town", "--png"}},
        {{"--", "--png"}, {"--png"}},
        {{"--", "--"}, {"--"}},
        {{"--"}, {}},
    };
    // The trace reads args[0] only when the list is not empty. Only the first "--" is consumed, so
    // {"--", "--"} leaves one and {"--"} leaves none.
    for (const auto& [args, editorArgs] : cases) {
        const CommandLine line = parseCommandLine(args);
        SCOPED_TRACE(args.empty() ? "(none)" : args[0]);
        EXPECT_EQ(line.mode, RunMode::Editor);
        EXPECT_EQ(line.error, "");
        EXPECT_EQ(line.editorArgs, editorArgs);
    }
}

TEST(CommandLine, ExtendedModeIsAnEditorOption) {
    // In the last list "--" ends the options, so the second -x is the world's name rather than a
    // repeat of the flag.
    for (const Args& args : {Args{"-x"}, Args{"--extended", "town"}, Args{"-x", "--", "-x"}}) {
        const CommandLine line = parseCommandLine(args);
        SCOPED_TRACE(args[0]);
        EXPECT_EQ(line.error, "");
        EXPECT_EQ(line.mode, RunMode::Editor);
        EXPECT_TRUE(line.extended);
        // A lone -x leaves no editor arguments; otherwise only the name, the last element,
        // remains: {"--extended", "town"} gives {"town"}.
        EXPECT_EQ(line.editorArgs, args.size() == 1 ? Args{} : Args{args.back()});
    }
    EXPECT_FALSE(parseCommandLine({"town"}).extended);
    EXPECT_EQ(parseCommandLine({"--png", "-x", "w"}).error, "-x works only with the editor");
}

TEST(CommandLine, ToolOptionsInAnyOrderBeforeTheName) {
    CommandLine line = parseCommandLine({"--scale", "3", "--png", "-o", "out.png", "--board", "12", "caves.zzt"});
    EXPECT_EQ(line.error, "");
    EXPECT_EQ(line.mode, RunMode::Png);
    EXPECT_EQ(line.board, 12);
    EXPECT_EQ(line.scale, 3);
    EXPECT_EQ(line.output, "out.png");
    EXPECT_EQ(line.world, "caves.zzt");
    EXPECT_FALSE(line.allBoards);

    // --board and --scale keep their defaults, -1 and 1, when not given, and "--" lets a world
    // name start with a dash.
    line = parseCommandLine({"--png", "--all", "--", "-odd-name"});
    EXPECT_EQ(line.mode, RunMode::Png);
    EXPECT_TRUE(line.allBoards);
    EXPECT_EQ(line.board, -1);
    EXPECT_EQ(line.scale, 1);
    EXPECT_EQ(line.world, "-odd-name");

    line = parseCommandLine({"--json", "--check", "w"});
    EXPECT_EQ(line.mode, RunMode::Check);
    EXPECT_TRUE(line.json);
    EXPECT_EQ(line.world, "w");

    EXPECT_EQ(parseCommandLine({"--help"}).mode, RunMode::Help);
    EXPECT_EQ(parseCommandLine({"--version"}).mode, RunMode::Version);
    // --help takes over even when a tool mode and a world are given.
    EXPECT_EQ(parseCommandLine({"--png", "--help", "w"}).mode, RunMode::Help);
}

TEST(CommandLine, UnusableCommandLinesGiveAReason) {
    // Each line is paired with its exact error text. "-1" for --board is refused even though -1 is
    // what a line without --board holds. "2x" shows the whole value must be a number. In
    // {"--check", "--json"}, --json is read as an option, so no world name is left.
    const std::vector<std::pair<Args, std::string>> cases = {
        {{"--png"}, "--png needs the name of a world"},
        {{"--check", "--json"}, "--check needs the name of a world"},
        {{"--png", "a", "b"}, "unexpected argument 'b' after the world's name"},
        {{"--png", "--board"}, "option --board needs a value"},
        {{"--png", "--board", "x", "w"}, "--board needs a board number (0 is the title screen), not 'x'"},
        {{"--png", "--board", "-1", "w"}, "--board needs a board number (0 is the title screen), not '-1'"},
        {{"--png", "--scale", "0", "w"}, "--scale needs a whole number from 1 to 8, not '0'"},
        {{"--png", "--scale", "9", "w"}, "--scale needs a whole number from 1 to 8, not '9'"},
        {{"--png", "--scale", "2x", "w"}, "--scale needs a whole number from 1 to 8, not '2x'"},
        {{"--png", "-o", "", "w"}, "-o needs a file name"},
        {{"--png", "--all", "--board", "1", "w"}, "choose either --board or --all, not both"},
        {{"--png", "--check", "w"}, "choose one of --png, --check, --export-board and --import-board"},
        {{"--png", "--json", "w"}, "--json works only with --check"},
        {{"--check", "--all", "w"}, "--all works only with --png"},
        {{"--board", "1", "w"}, "--board works only with --png"},
        {{"-o", "x.png"}, "-o works only with --png and --export-board"},
        {{"--check", "--export-board", "1", "w"}, "choose one of --png, --check, --export-board and --import-board"},
        {{"--export-board", "x", "w"}, "--export-board needs a board number (0 is the title screen), not 'x'"},
        {{"--export-board", "1", "--all", "w"}, "--all works only with --png"},
        {{"--import-board", "", "w"}, "--import-board needs the name of a board file"},
        {{"--import-board", "b.brd", "-o", "x", "w"}, "-o works only with --png and --export-board"},
        {{"--png", "--errors-only", "w"}, "--errors-only works only with --check"},
    };
    for (const auto& [args, reason] : cases) {
        EXPECT_EQ(parseCommandLine(args).error, reason);
    }
}

TEST(CommandLine, HelpAndVersionGoToStandardOutputAndErrorsToStandardError) {
    struct Case {
        Args args;
        int status;
        std::string outStart;
        std::string errStart;
    };
    const std::vector<Case> cases = {
        {{"--help"}, 0, "Usage: morvane [-x] [WORLD]\n", ""},
        {{"--version"}, 0, "morvane ", ""},
        {{"--png", "--scale", "0", "w"}, 2, "", "morvane: --scale needs"},
        {{"--check", "no-such-world"}, 2, "", "morvane: no world named no-such-world (nor no-such-world.zzt)\n"},
    };
    // Only a prefix of each stream is compared, since help and version text run on past it; an
    // empty expected prefix instead requires that whole stream to be empty.
    for (const Case& c : cases) {
        CapturedStream out, err;
        EXPECT_EQ(runTool(parseCommandLine(c.args), "", out.file(), err.file()), c.status);
        EXPECT_EQ(out.text().substr(0, c.outStart.size()), c.outStart);
        EXPECT_EQ(err.text().substr(0, c.errStart.size()), c.errStart);
        if (c.outStart.empty()) {
            EXPECT_EQ(out.text(), "");
        }
        if (c.errStart.empty()) {
            EXPECT_EQ(err.text(), "");
        }
    }
    // The version line is the program name, a space, two or three dot-separated numbers and a
    // newline.
    EXPECT_TRUE(std::regex_match(versionText(), std::regex("morvane [0-9]+\\.[0-9]+(\\.[0-9]+)?\n")));
}

}  // namespace
