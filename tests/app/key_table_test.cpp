// Every row of the board editor's key table, driven through the editor loop on the memory display.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "editor_driver.h"
#include "support/fixtures.h"
#include "support/test_support.h"
#include "world/elements.h"

namespace {

// A script of getch results: an extended key is written as 0 followed by its code.
using Keys = std::vector<int>;

Keys repeat(const Keys& keys, int times) {
    Keys out;
    for (int i = 0; i < times; ++i) out.insert(out.end(), keys.begin(), keys.end());
    return out;
}
Keys operator+(Keys a, const Keys& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

const Keys kUp{0, key::Up}, kDown{0, key::Down}, kLeft{0, key::Left}, kRight{0, key::Right};

// The screen just before the closing quit, after the keys ran on a new world.
ScreenShot screenAfter(const Keys& keys) {
    memdisplay::reset();
    for (int code : keys) memdisplay::press(code);
    pressQuit();
    EditorRun run = runEditorWithScript({});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(memdisplay::outOfRangeWrites(), 0);
    return run.snapshot;
}

// What the side panel shows of the editor state.
struct Panel {
    std::string position;
    int foreground = -1, background = -1, pattern = -1;
    bool draw = false, blink = false, defaults = false;

    bool operator==(const Panel&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Panel& p) {
    return out << "{" << p.position << " fg " << p.foreground << " bg " << p.background << " pattern " << p.pattern
               << " draw " << p.draw << " blink " << p.blink << " defaults " << p.defaults << "}";
}

Panel readPanel(const ScreenShot& shot) {
    Panel panel;
    std::string row = shot.text(60, 0, 20);
    panel.position = row.substr(row.find_first_not_of(' '), row.find_last_not_of(' ') - row.find_first_not_of(' ') + 1);
    for (int x = 61; x <= 76; ++x)
        if (shot.charAt(x, 22) == 0x1F) panel.foreground = x - 61;
    for (int x = 69; x <= 76; ++x)
        if (shot.charAt(x, 24) == 0x1E) panel.background = x - 69;
    for (int x = 61; x <= 77; ++x)
        if (shot.charAt(x, 20) == 0x1F) panel.pattern = x <= 66 ? x - 61 : x - 62;
    panel.draw = shot.colourAt(69, 15) == 0x1E;
    panel.blink = shot.colourAt(65, 19) == 0x1E;
    panel.defaults = shot.charAt(78, 23) == 'D';
    return panel;
}

Panel startPanel() { return Panel{"(1, 1) 0/150", 15, 0, 0, false, false, true}; }

struct PanelCase {
    const char* name;
    Keys keys;
    Panel expected;
};

Panel with(void (*change)(Panel&)) {
    Panel p = startPanel();
    change(p);
    return p;
}

TEST(KeyTable, StateKeysShowOnThePanel) {
    const PanelCase cases[] = {
        {"c wraps 15 to 0", {'c'}, with([](Panel& p) { p.foreground = 0; })},
        {"c steps on", {'c', 'c'}, with([](Panel& p) { p.foreground = 1; })},
        {"c after 0", {0, 'c'}, with([](Panel& p) { p.foreground = 0; })},
        {"C", {'C'}, with([](Panel& p) { p.background = 1; })},
        {"C wraps 7 to 0", repeat({'C'}, 8), startPanel()},
        {"F9 acts as C", {0, 67}, with([](Panel& p) { p.background = 1; })},
        {"P wraps 0 to 15", {'P'}, with([](Panel& p) { p.pattern = 15; })},
        {"p", {'p'}, with([](Panel& p) { p.pattern = 1; })},
        {"p wraps 15 to 0", {'P', 'p'}, startPanel()},
        {"p after 0", {0, 'p'}, with([](Panel& p) { p.pattern = 1; })},
        {"p to slot 6", repeat({'p'}, 6), with([](Panel& p) { p.pattern = 6; })},
        {"V", {'V'}, with([](Panel& p) { p.blink = true; })},
        {"v", {'v'}, with([](Panel& p) { p.blink = true; })},
        {"v after 0", {0, 'v'}, with([](Panel& p) { p.blink = true; })},
        {"v twice", {'v', 'v'}, startPanel()},
        {"D", {'D'}, with([](Panel& p) { p.defaults = false; })},
        {"d", {'d'}, with([](Panel& p) { p.defaults = false; })},
        {"F10 acts as D", {0, key::F10}, with([](Panel& p) { p.defaults = false; })},
        {"d after 0", {0, 'd'}, with([](Panel& p) { p.defaults = false; })},
        {"Tab", {9}, with([](Panel& p) { p.draw = true; })},
        {"Tab after 0", {0, 9}, with([](Panel& p) { p.draw = true; })},
        {"Tab twice", {9, 9}, startPanel()},
        {"Down", kDown, with([](Panel& p) { p.position = "(1, 2) 0/150"; })},
        {"Right", kRight, with([](Panel& p) { p.position = "(2, 1) 0/150"; })},
        {"Left at column 0", kLeft, startPanel()},
        {"Up at row 0", kUp, startPanel()},
        {"Down then Up", kDown + kUp, startPanel()},
        {"Alt+F1 moves up", kDown + Keys{0, key::AltF1}, startPanel()},
        {"Right stops at 59", repeat(kRight, 61), with([](Panel& p) { p.position = "(60, 1) 0/150"; })},
        {"Down stops at 24", repeat(kDown, 26), with([](Panel& p) { p.position = "(1, 25) 0/150"; })},
        {"Alt+Right from 55 to 59", repeat({0, key::AltRight}, 5) + repeat(kRight, 5) + Keys{0, key::AltRight},
         with([](Panel& p) { p.position = "(60, 1) 0/150"; })},
        {"Alt+Right by 10", {0, key::AltRight}, with([](Panel& p) { p.position = "(11, 1) 0/150"; })},
        {"Alt+Left clamps at 0", repeat(kRight, 5) + Keys{0, key::AltLeft}, startPanel()},
        {"Alt+Left by 10", repeat({0, key::AltRight}, 2) + Keys{0, key::AltLeft},
         with([](Panel& p) { p.position = "(11, 1) 0/150"; })},
        {"Alt+Down by 5", {0, key::AltDown}, with([](Panel& p) { p.position = "(1, 6) 0/150"; })},
        {"Alt+Down clamps at 24", repeat({0, key::AltDown}, 6), with([](Panel& p) { p.position = "(1, 25) 0/150"; })},
        {"Alt+Up at row 3 to 0", repeat(kDown, 3) + Keys{0, key::AltUp}, startPanel()},
        {"Alt+Up by 5", repeat({0, key::AltDown}, 2) + Keys{0, key::AltUp},
         with([](Panel& p) { p.position = "(1, 6) 0/150"; })},
    };
    for (const PanelCase& c : cases) {
        SCOPED_TRACE(c.name);
        ScreenShot shot = screenAfter(c.keys);
        EXPECT_EQ(readPanel(shot), c.expected);
    }
}

TEST(KeyTable, MovesPutTheTextCursorOnTheNewCell) {
    ScreenShot shot = screenAfter(kRight + kDown + Keys{0, key::AltRight, 0, key::AltDown});
    EXPECT_EQ(shot.cursorX, 11);
    EXPECT_EQ(shot.cursorY, 6);
}

TEST(KeyTable, UnlistedKeysLeaveTheScreenAsItWas) {
    ScreenShot baseline = screenAfter({});
    const Keys cases[] = {
        {27}, {'I'}, {'i'}, {'W'}, {'w'}, {';'}, {'<'}, {'='}, {'K'}, {'M'}, {'k'}, {'x'},
        {1}, {8}, {161}, {200}, {255}, {152}, {155}, {157}, {160},  // plain Alt+arrow codes
        {0, key::F4}, {0, key::PgDn}, {0, 'N'}, {0, 'n'}, {0, 'q'}, {0, 'Z'}, {0, 'z'},
        {0, 114}, {0, 115}, {0, 0}, {0, 8}, {0, 161}, {0, 255}, {0, key::Home}, {0, key::End},
        {0, key::PgUp}, {0, key::F1},  // F1 on the player's cell
        {0, key::F2}, {0, key::F3},
    };
    for (const Keys& keys : cases) {
        SCOPED_TRACE(::testing::PrintToString(keys));
        ScreenShot shot = screenAfter(keys);
        EXPECT_EQ(shot.chars, baseline.chars);
        EXPECT_EQ(shot.colours, baseline.colours);
    }
}

// Keys that open a command: each pair must show the same screen while the command waits for its
// answer (the snapshot is taken at that key read), and that screen must not be the editor's.
TEST(KeyTable, CommandKeysOpenTheirCommands) {
    ScratchDir dir;
    writeWorldFile("listed.zzt", *worldWithBoards(1));
    ScreenShot baseline = screenAfter({});
    struct Case {
        const char* name;
        std::vector<Keys> keys;  // all open the same command
        int answer;              // the key that leaves it again
        const char* shows;       // a text the command puts on screen, "" to skip
        int showsX, showsY;
    };
    const Case cases[] = {
        {"Switch Boards", {{'B'}, {'b'}, {0, 'B'}, {0, 'b'}}, 27, "Switch Boards", 23, 4},
        {"Load", {{'L'}, {'l'}, {0, 'L'}, {0, 'l'}}, 27, "Load World", 25, 4},
        {"About", {{'H'}, {'h'}}, 27, "About Morvane", 24, 4},
        {"New world", {{'N'}, {'n'}}, 'n', "Make new world?", 61, 3},
        {"Clear board", {{'Z'}, {'z'}}, 'n', "Clear board?", 61, 3},
        {"Quit", {{'Q'}, {'q'}}, 'n', "Quit?", 61, 3},
        {"Save As", {{'S'}, {'s'}}, 27, "Save As", 61, 3},
        {"Items", {kRight + Keys{0, key::F1}}, 27, "", 0, 0},
        {"Creatures", {kRight + Keys{0, key::F2}}, 27, "", 0, 0},
        {"Terrains", {kRight + Keys{0, key::F3}}, 27, "", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScreenShot first;
        for (const Keys& keys : c.keys) {
            SCOPED_TRACE(::testing::PrintToString(keys));
            memdisplay::reset();
            for (int code : keys) memdisplay::press(code);
            memdisplay::press(c.answer);
            pressQuit();
            EditorRun run = runEditorWithScript({}, "", 3);
            ASSERT_TRUE(run.snapshot.taken());
            if (!first.taken()) {
                first = run.snapshot;
                EXPECT_NE(first.chars, baseline.chars);
                if (*c.shows != '\0') {
                    EXPECT_EQ(first.text(c.showsX, c.showsY, std::string(c.shows).size()), c.shows);
                }
            } else {
                EXPECT_EQ(run.snapshot.chars, first.chars);
                EXPECT_EQ(run.snapshot.colours, first.colours);
            }
            EXPECT_EQ(run.status, 0);
        }
    }
}

TEST(KeyTable, RRunsTheGameAroundAnEndAndInit) {
    ScratchDir dir;
    // A stand-in game that records its arguments, found first on the PATH.
    {
        std::ofstream script("zzt");
        script << "#!/bin/sh\necho \"$@\" > ran.txt\n";
    }
    std::filesystem::permissions("zzt", std::filesystem::perms::owner_all);
    std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    setenv("PATH", (dir.path().string() + ":" + oldPath).c_str(), 1);
    for (int key : {'R', 'r'}) {
        std::filesystem::remove("ran.txt");
        ScreenShot shot = screenAfter({key});
        EXPECT_EQ(memdisplay::endCount(), 2);
        EXPECT_EQ(memdisplay::initCount(), 2);
        EXPECT_TRUE(std::filesystem::exists("ran.txt"));
    }
    setenv("PATH", oldPath.c_str(), 1);
}

TEST(KeyTable, EnterEnterAfterZeroAndInsertGrabTheCursorTile) {
    for (const Keys& grab : {Keys{13}, Keys{0, 13}, Keys{0, key::Insert}}) {
        SCOPED_TRACE(::testing::PrintToString(grab));
        ScreenShot onPlayer = screenAfter(grab);
        EXPECT_EQ(onPlayer.charAt(68, 21), 2);  // the player's tile, newest in the backbuffer
        EXPECT_EQ(onPlayer.charAt(69, 21), ' ');
        // A solid wall grabbed after plotting it.
        ScreenShot onWall = screenAfter(kRight + Keys{' '} + grab);
        EXPECT_EQ(onWall.charAt(68, 21), 0xDB);
        EXPECT_EQ(onWall.colourAt(68, 21), 0x0F);
    }
}

TEST(KeyTable, SpacePlotsAndDeleteErasesInTheCurrentColour) {
    ScreenShot plotted = screenAfter(kRight + Keys{' ', 'p'} + kRight + Keys{0, ' '} + kRight);
    EXPECT_EQ(plotted.charAt(1, 0), 0xDB);  // solid wall, slot 0
    EXPECT_EQ(plotted.colourAt(1, 0), 0x0F);
    EXPECT_EQ(plotted.charAt(2, 0), 0xB2);  // normal wall, slot 1, Space after 0
    ScreenShot onPlayer = screenAfter({' ', 0, key::Right});
    EXPECT_EQ(onPlayer.charAt(0, 0), 2);
    ScreenShot erased = screenAfter(kRight + Keys{' ', 0, key::Delete} + kRight);
    EXPECT_EQ(erased.charAt(1, 0), ' ');
    EXPECT_EQ(readPanel(erased).pattern, 0);  // the slot is back after the erase
}

TEST(KeyTable, BlinkForegroundAndBackgroundMakeTheCurrentColour) {
    ScreenShot shot = screenAfter(Keys{'v', 'C'} + repeat({'c'}, 15) + kRight + Keys{' '} + kRight);
    EXPECT_EQ(shot.charAt(1, 0), 0xDB);
    EXPECT_EQ(shot.colourAt(1, 0), 0x9E);
}

TEST(KeyTable, DrawModePlotsEveryStepButNotJumps) {
    // Tab on: plots at once; each arrow step plots; at the edge the same cell is plotted again.
    ScreenShot shot = screenAfter(kDown + Keys{9} + kRight + kRight + Keys{'p'} + kLeft + kLeft + kLeft + kLeft);
    EXPECT_EQ(shot.charAt(0, 1), 0xB2);  // plotted on Tab as solid, then again with slot 1 at the edge
    EXPECT_EQ(shot.charAt(1, 1), 0xB2);
    EXPECT_EQ(shot.charAt(2, 1), 0xDB);
    EXPECT_EQ(shot.charAt(3, 1), ' ');

    ScreenShot jumped = screenAfter(Keys{9} + kRight + Keys{0, key::AltDown, 0, key::AltRight});
    EXPECT_EQ(readPanel(jumped).position, "(12, 6) 0/150");
    EXPECT_EQ(jumped.charAt(1, 0), 0xDB);
    for (int y = 1; y <= 5; ++y) EXPECT_EQ(jumped.charAt(1, y), ' ');
    EXPECT_EQ(jumped.charAt(11, 5), ' ');

    ScreenShot off = screenAfter(Keys{9, 9} + kRight);  // turning draw mode off plots nothing
    EXPECT_EQ(off.charAt(1, 0), ' ');
}

TEST(KeyTable, LineWallsJoinAsTheyAreDrawn) {
    // Pattern 5 is the line wall; drawn in a row, the middle ones join left and right.
    ScreenShot shot = screenAfter(kDown + repeat({'p'}, 5) + Keys{9} + repeat(kRight, 3) + kDown);
    EXPECT_EQ(shot.charAt(1, 1), 0xCD);
    EXPECT_EQ(shot.charAt(2, 1), 0xCD);
}

TEST(KeyTable, FFillsTheRegionFromTheCursor) {
    for (int f : {'F', 'f'}) {
        ScreenShot shot = screenAfter(kRight + Keys{f});
        EXPECT_EQ(shot.charAt(0, 0), 2);
        EXPECT_EQ(shot.charAt(30, 12), 0xDB);
        EXPECT_EQ(shot.charAt(59, 24), 0xDB);
    }
    ScreenShot onPlayer = screenAfter({'f', 0, key::Down});
    EXPECT_EQ(onPlayer.charAt(30, 12), ' ');
}

}  // namespace
