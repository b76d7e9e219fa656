// R plays the world with the command MORVANE_GAME names; in extended mode it offers to save first and
// says when no game could be started. A stand-in game records its arguments and the file it was given.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "support/editor_driver.h"
#include "support/fixtures.h"
#include "support/key_script.h"
#include "support/screen_check.h"
#include "support/test_support.h"
#include "world/world_file.h"

namespace {

namespace fs = std::filesystem;

// MORVANE_GAME for one test, put back as it was afterwards.
class GameSetting {
public:
    // The old value is read before anything is set, so the destructor can put it back; a null
    // value leaves the variable unset for the test.
    explicit GameSetting(const char* value) {
        if (const char* old = std::getenv("MORVANE_GAME")) old_ = old;
        if (value != nullptr)
            setenv("MORVANE_GAME", value, 1);
        else
            unsetenv("MORVANE_GAME");
    }
    // Restores the value the constructor saw, or unsets the variable if it had none, so later
    // tests see the environment as it was.
    ~GameSetting() {
        if (old_)
            setenv("MORVANE_GAME", old_->c_str(), 1);
        else
            unsetenv("MORVANE_GAME");
    }
    // Copying is deleted so that one setting is restored by one destructor.
    GameSetting(const GameSetting&) = delete;
    GameSetting& operator=(const GameSetting&) = delete;

private:
    // Empty when MORVANE_GAME was not set before the test.
    std::optional<std::string> old_;
};

// The stream is a temporary, so the script is flushed and closed before its permissions change;
// owner_all replaces every other bit, leaving the owner read, write and execute.
void writeScript(const char* name, const std::string& body) {
    std::ofstream(name) << "#!/bin/sh\n" << body;
    fs::permissions(name, fs::perms::owner_all);
}

// A game that writes its arguments one a line to played.txt and copies the world it got to seen.zzt.
void writeStandInGame() {
    // printf writes each argument on its own line; the empty for loop leaves last holding the
    // final argument, the world file, whose bytes are copied out. Exit 3 is not zero, yet the
    // tests expect the editor to count this game as started.
    writeScript("play", "printf '%s\\n' \"$@\" > played.txt\nfor last; do :; done\ncat \"$last\" > seen.zzt\nexit 3\n");
}

// A file that cannot be opened yields an empty string.
std::string fileText(const char* name) {
    std::ifstream in(name);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Below row 0, where only the first drawing of the screen shows the board's title.
bool sameScreen(const ScreenShot& a, const ScreenShot& b) {
    // Rows 1 to 24 over all 80 columns; characters and colours must both match.
    for (int y = 1; y < 25; ++y)
        for (int x = 0; x < 80; ++x)
            if (a.charAt(x, y) != b.charAt(x, y) || a.colourAt(x, y) != b.colourAt(x, y)) return false;
    return true;
}

class TestPlay : public ::testing::Test {
protected:
    void SetUp() override {
        memdisplay::reset();
        writeStandInGame();
        writeWorldFile("w.zzt", *worldWithBoards(2));
        // The world's bytes as written here, which the game must see whenever it plays the file as
        // last saved.
        saved = readFileBytes("w.zzt");
    }
    ScratchDir dir;
    std::vector<uint8_t> saved;
};

TEST_F(TestPlay, BothModesRunTheSettingsCommandOnTheFile) {
    // The two spaces show the setting is split on whitespace: the game gets --fast, then the world
    // file as its last argument.
    GameSetting game("./play  --fast");
    for (bool extended : {false, true}) {
        SCOPED_TRACE(extended ? "extended" : "default");
        memdisplay::reset();
        // Removed so the second mode cannot pass on what the first mode wrote.
        fs::remove("played.txt");
        keys("<snap>R<snap><quit>");
        EditorRun run = runEditorWithScript({"w.zzt"}, "", EditorOptions{.extended = extended});
        EXPECT_EQ(fileText("played.txt"), "--fast\nw.zzt\n");
        EXPECT_EQ(readFileBytes("seen.zzt"), saved);
        ASSERT_EQ(run.snapshots.size(), 2u);
        // Identical screens before and after R mean no question or message was drawn.
        EXPECT_TRUE(sameScreen(run.snapshots[0], run.snapshots[1])) << "a saved world is played at once";
    }
}

TEST_F(TestPlay, TheDefaultEditorStaysSilentWithoutAGame) {
    GameSetting game("./no-such-game");
    keys("<snap>R<snap><quit>");
    EditorRun run = runEditorWithScript({"w.zzt"});
    ASSERT_EQ(run.snapshots.size(), 2u);
    EXPECT_TRUE(sameScreen(run.snapshots[0], run.snapshots[1]));
}

TEST_F(TestPlay, UnsavedChangesAreOfferedForSavingFirst) {
    GameSetting game("./play");
    struct Case {
        const char* name;
        const char* answer;  // keys after R
        bool played;
        bool playsSaved;  // the game got the file as it was before the edit
    };
    // Each case first plots a tile with "<right> ", so the world has changes; y opens Save As,
    // <ret> keeps the name, and a following y or n answers whether w.zzt is overwritten.
    const Case cases[] = {
        {"n plays the file as last saved", "n", true, true},
        {"other keys are ignored", "x<up><ret>N", true, true},
        {"Esc does nothing", "<esc>", false, false},
        {"y saves, then plays", "y<ret>y<esc>", true, false},
        {"y and a Save As left with Esc: not played", "y<esc>", false, false},
        {"y and no overwrite: not played", "y<ret>n", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        memdisplay::reset();
        // Rewritten for every case, since the saving case overwrites w.zzt with the edit.
        writeWorldFile("w.zzt", *worldWithBoards(2));
        fs::remove("played.txt");
        fs::remove("seen.zzt");
        // The snap after the answer catches the panel; Q and two y keys then leave the editor.
        keys(std::string("<right> R") + c.answer + "<snap>Qyy");
        EditorRun run = runExtendedEditorWithScript({"w.zzt"});
        EXPECT_EQ(fs::exists("played.txt"), c.played);
        if (c.played) {
            const auto seen = readFileBytes("seen.zzt");
            EXPECT_EQ(seen == saved, c.playsSaved);
            // Whatever was answered, the game is given the file as it stands on disk.
            EXPECT_EQ(seen, readFileBytes("w.zzt"));
        }
        ASSERT_EQ(run.snapshots.size(), 1u);
        EXPECT_EQ(run.snapshots[0].text(61, 3, 10), " L  Load  ") << "the panel is back";
    }
}

TEST_F(TestPlay, TheQuestionStandsWhereQuitAsksIt) {
    GameSetting game("./play");
    // The snap catches the question still standing; Esc then answers it.
    keys("<right> R<snap><esc><quit>");
    EditorRun run = runExtendedEditorWithScript({"w.zzt"});
    ASSERT_EQ(run.snapshots.size(), 1u);
    const ScreenShot& shot = run.snapshots[0];
    for (int y = 3; y < 25; ++y) {
        SCOPED_TRACE(y);
        // Columns 61 to 79 of rows 3 to 24: the three question lines and blanks below them.
        std::string expected(19, ' ');
        if (y == 3) expected.replace(0, 11, "Save first?");
        if (y == 4) expected.replace(0, 3, "y/n");
        if (y == 5) expected.replace(0, 10, "Not saved!");
        EXPECT_EQ(shot.text(61, y, 19), expected);
    }
    // The first line has its own attribute; the y/n line and the note share another.
    EXPECT_EQ(shot.colourAt(61, 3), 0x1F);
    EXPECT_EQ(shot.colourAt(61, 4), 0x1E);
    EXPECT_EQ(shot.colourAt(61, 5), 0x1E);
}

TEST_F(TestPlay, AGameThatCannotStartIsToldApartFromOneThatFails) {
    // Exit 127 is what a shell returns for a command it cannot find, yet this game did start, so
    // the editor must not report it as missing.
    writeScript("fails", "exit 127\n");
    struct Case {
        const char* setting;
        bool found;
    };
    // A path that does not exist and the world file, which has no execute permission, cannot be
    // started.
    const Case cases[] = {{"./no-such-game", false}, {"./w.zzt", false}, {"./fails", true}, {"./play", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.setting);
        GameSetting game(c.setting);
        memdisplay::reset();
        // R, a snap, then <down>, which the message should swallow, and a second snap.
        keys("R<snap><down><snap><quit>");
        EditorRun run = runExtendedEditorWithScript({"w.zzt"});
        ASSERT_EQ(run.snapshots.size(), 2u);
        const ScreenShot& shown = run.snapshots[0];
        if (c.found) {
            EXPECT_EQ(shown.text(61, 3, 10), " L  Load  ");
            continue;
        }
        EXPECT_EQ(shown.text(61, 3, 19), "No game found:     ");
        EXPECT_EQ(shown.text(61, 4, 19), "set MORVANE_GAME   ");
        EXPECT_EQ(shown.text(61, 5, 19), std::string(19, ' '));
        EXPECT_EQ(shown.colourAt(61, 3), 0x1F);
        EXPECT_EQ(run.snapshots[1].text(61, 3, 10), " L  Load  ") << "the key put the panel back";
        // The cursor still reads (1, 1), so <down> only dismissed the message.
        EXPECT_EQ(run.snapshots[1].text(62, 0, 18), "  (1, 1) 0/150    ") << "and did nothing else";
    }
}

}  // namespace
