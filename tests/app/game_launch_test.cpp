// The game command: MORVANE_GAME split into words, and telling a program that cannot be executed
// from one that runs and fails.
#include "app/game_launch.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/test_support.h"

namespace {

using Words = std::vector<std::string>;

TEST(GameLaunch, CommandIsTheSettingSplitAtSpacesWithTheFileLast) {
    struct Case {
        const char* setting;
        const char* fileName;
        Words words;
    };
    const Case cases[] = {
        {nullptr, "untitled.zzt", {"zzt", "untitled.zzt"}},
        {"", "town", {"zzt", "town"}},
        {"   ", "town", {"zzt", "town"}},
        {"mygame --fast", "town.zzt", {"mygame", "--fast", "town.zzt"}},
        {"  ./my game  -x ", "a b.zzt", {"./my", "game", "-x", "a b.zzt"}},  // the file name stays one word
        {"sh -c 'echo;rm'", "t", {"sh", "-c", "'echo;rm'", "t"}},            // no shell: quotes are characters
        {"zzt", "-w.zzt", {"zzt", "./-w.zzt"}},                              // never read as an option
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.setting != nullptr ? c.setting : "(unset)");
        EXPECT_EQ(gameCommand(c.setting, c.fileName), c.words);
    }
}

TEST(GameLaunch, StartedMeansExecutedWhateverTheStatus) {
    ScratchDir dir;
    writeFileBytes("plain", {'#', '!', '/', 'b', 'i', 'n', '/', 's', 'h', '\n'});  // not executable
    struct Case {
        Words command;
        bool started;
    };
    const Case cases[] = {
        {{"sh", "-c", "exit 0"}, true},
        {{"sh", "-c", "exit 127"}, true},  // the status a shell gives for a missing program
        {{"sh", "-c", "kill -9 $$"}, true},
        {{"./no-such-game"}, false},
        {{"no-such-game-on-the-path-16"}, false},
        {{"./plain"}, false},
        {{"."}, false},  // a directory
        {{}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command.empty() ? "(none)" : c.command[0] + " " + std::to_string(c.command.size()));
        EXPECT_EQ(runProgram(c.command), c.started);
    }
}

}  // namespace
