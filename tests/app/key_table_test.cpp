// Every row of the board editor's key table, driven through the editor loop on the memory display.
#include <gtest/gtest.h>

#include <string>

#include "support/editor_driver.h"
#include "support/test_support.h"
#include "world/elements.h"

namespace {

// The screen just before the closing quit, after the keys ran on a new world.
ScreenShot screenAfter(const std::string& script) {
    // Each call starts from a cleared memory display, so no screen content carries over from an
    // earlier case.
    memdisplay::reset();
    // The snapshot is queued just before the quit key, so a run yields exactly one screenshot
    // taken after every scripted key has been handled.
    keys(script + "<snap><quit>");
    // With no arguments the editor opens a new world, which is the state startPanel describes.
    EditorRun run = runEditorWithScript({});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(memdisplay::outOfRangeWrites(), 0);
    EXPECT_EQ(run.snapshots.size(), 1u);
    // An empty ScreenShot is returned instead of indexing when the snapshot is missing; the size
    // check above has already recorded that failure.
    return run.snapshots.empty() ? ScreenShot{} : run.snapshots[0];
}

// What the side panel shows of the editor state.
struct Panel {
    std::string position;
    // A value of -1 means no marker was found for that field.
    int foreground = -1, background = -1, pattern = -1;
    bool draw = false, blink = false, defaults = false;

    // The defaulted equality lets one EXPECT_EQ compare every field, and operator<< below prints
    // both panels when they differ.
    bool operator==(const Panel&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Panel& p) {
    return out << "{" << p.position << " fg " << p.foreground << " bg " << p.background << " pattern " << p.pattern
               << " draw " << p.draw << " blink " << p.blink << " defaults " << p.defaults << "}";
}

// Reads the panel from fixed screen positions. When a row holds more than one marker, the last one
// scanned wins.
Panel readPanel(const ScreenShot& shot) {
    Panel panel;
    std::string row = shot.text(60, 0, 20);
    // Trims the spaces around the text in row 0, columns 60 to 79, leaving for example "(1, 1)
    // 0/150".
    panel.position = row.substr(row.find_first_not_of(' '), row.find_last_not_of(' ') - row.find_first_not_of(' ') + 1);
    // The foreground marker 0x1F sits in row 22 and its column gives the value: column 61 reads 0,
    // column 76 reads 15.
    for (int x = 61; x <= 76; ++x)
        if (shot.charAt(x, 22) == 0x1F) panel.foreground = x - 61;
    // The background marker 0x1E in row 24 gives values 0 to 7 for columns 69 to 76.
    for (int x = 69; x <= 76; ++x)
        if (shot.charAt(x, 24) == 0x1E) panel.background = x - 69;
    // Columns up to 66 give slots 0 to 5; later columns read one lower, so column 68 gives slot 6
    // and column 77 gives slot 15.
    for (int x = 61; x <= 77; ++x)
        if (shot.charAt(x, 20) == 0x1F) panel.pattern = x <= 66 ? x - 61 : x - 62;
    // Draw mode and blink are read from the colour of a panel cell, not from its character; the
    // defaults flag is the letter D at (78, 23).
    panel.draw = shot.colourAt(69, 15) == 0x1E;
    panel.blink = shot.colourAt(65, 19) == 0x1E;
    panel.defaults = shot.charAt(78, 23) == 'D';
    return panel;
}

// A new world's panel: cursor text (1, 1) 0/150, foreground 15, background 0, pattern 0, defaults
// on, draw mode and blink off.
Panel startPanel() { return Panel{"(1, 1) 0/150", 15, 0, 0, false, false, true}; }

struct PanelCase {
    const char* name;
    std::string keys;
    Panel expected;
};

// Each case only lists what its keys should change from startPanel.
Panel with(void (*change)(Panel&)) {
    Panel p = startPanel();
    change(p);
    return p;
}

TEST(KeyTable, StateKeysShowOnThePanel) {
    // Wrap and clamp cases carry the numbers. One c takes foreground 15 to 0, and P takes pattern
    // 0 to 15. The position text counts from 1, so column 59 shows as 60. For example, five
    // Alt+Right and five Right keys reach column 55, and one more Alt+Right stops at 59 instead of
    // 65.
    const PanelCase cases[] = {
        {"c wraps 15 to 0", "c", with([](Panel& p) { p.foreground = 0; })},
        {"c steps on", "cc", with([](Panel& p) { p.foreground = 1; })},
        {"c after 0", "<x:99>", with([](Panel& p) { p.foreground = 0; })},
        {"C", "C", with([](Panel& p) { p.background = 1; })},
        {"C wraps 7 to 0", times(8, "C"), startPanel()},
        {"F9 acts as C", "<f9>", with([](Panel& p) { p.background = 1; })},
        {"P wraps 0 to 15", "P", with([](Panel& p) { p.pattern = 15; })},
        {"p", "p", with([](Panel& p) { p.pattern = 1; })},
        {"p wraps 15 to 0", "Pp", startPanel()},
        {"p after 0", "<x:112>", with([](Panel& p) { p.pattern = 1; })},
        {"p to slot 6", times(6, "p"), with([](Panel& p) { p.pattern = 6; })},
        {"V", "V", with([](Panel& p) { p.blink = true; })},
        {"v", "v", with([](Panel& p) { p.blink = true; })},
        {"v after 0", "<x:118>", with([](Panel& p) { p.blink = true; })},
        {"v twice", "vv", startPanel()},
        {"D", "D", with([](Panel& p) { p.defaults = false; })},
        {"d", "d", with([](Panel& p) { p.defaults = false; })},
        {"F10 acts as D", "<f10>", with([](Panel& p) { p.defaults = false; })},
        {"d after 0", "<x:100>", with([](Panel& p) { p.defaults = false; })},
        {"Tab", "<tab>", with([](Panel& p) { p.draw = true; })},
        {"Tab after 0", "<x:9>", with([](Panel& p) { p.draw = true; })},
        {"Tab twice", "<tab><tab>", startPanel()},
        {"Down", "<down>", with([](Panel& p) { p.position = "(1, 2) 0/150"; })},
        {"Right", "<right>", with([](Panel& p) { p.position = "(2, 1) 0/150"; })},
        {"Left at column 0", "<left>", startPanel()},
        {"Up at row 0", "<up>", startPanel()},
        {"Down then Up", "<down><up>", startPanel()},
        {"Alt+F1 moves up", "<down><alt-f1>", startPanel()},
        {"Right stops at 59", times(61, "<right>"), with([](Panel& p) { p.position = "(60, 1) 0/150"; })},
        {"Down stops at 24", times(26, "<down>"), with([](Panel& p) { p.position = "(1, 25) 0/150"; })},
        {"Alt+Right from 55 to 59", times(5, "<alt-right>") + times(5, "<right>") + "<alt-right>",
         with([](Panel& p) { p.position = "(60, 1) 0/150"; })},
        {"Alt+Right by 10", "<alt-right>", with([](Panel& p) { p.position = "(11, 1) 0/150"; })},
        {"Alt+Left clamps at 0", times(5, "<right>") + "<alt-left>", startPanel()},
        {"Alt+Left by 10", times(2, "<alt-right>") + "<alt-left>",
         with([](Panel& p) { p.position = "(11, 1) 0/150"; })},
        {"Alt+Down by 5", "<alt-down>", with([](Panel& p) { p.position = "(1, 6) 0/150"; })},
        {"Alt+Down clamps at 24", times(6, "<alt-down>"), with([](Panel& p) { p.position = "(1, 25) 0/150"; })},
        {"Alt+Up at row 3 to 0", times(3, "<down>") + "<alt-up>", startPanel()},
        {"Alt+Up by 5", times(2, "<alt-down>") + "<alt-up>", with([](Panel& p) { p.position = "(1, 6) 0/150"; })},
    };
    for (const PanelCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case runs in a fresh editor, so the cases do not depend on each other.
        ScreenShot shot = screenAfter(c.keys);
        EXPECT_EQ(readPanel(shot), c.expected);
    }
}

TEST(KeyTable, MovesPutTheTextCursorOnTheNewCell) {
    // Right, Down, Alt+Right by 10 and Alt+Down by 5 put the cursor at column 11, row 6. These
    // screen coordinates count from 0, while the panel would show (12, 7).
    ScreenShot shot = screenAfter("<right><down><alt-right><alt-down>");
    EXPECT_EQ(shot.cursorX, 11);
    EXPECT_EQ(shot.cursorY, 6);
}

TEST(KeyTable, UnlistedKeysLeaveTheScreenAsItWas) {
    // A run with no keys gives the screen every unlisted key must leave unchanged, in both
    // characters and colours.
    ScreenShot baseline = screenAfter("");
    const char* const cases[] = {
        "<esc>", "I",      "i",       "W",        "w",       ";",      "<lt>",    "=",       "K",
        "M",     "k",      "x",       "<ctrl-a>", "<bs>",    "<161>",  "<200>",   "<255>",   "<152>",
        "<155>", "<157>",  "<160>",  // plain Alt+arrow codes
        "<f4>",  "<pgdn>", "<x:78>",  "<x:110>",  "<x:113>", "<x:90>", "<x:122>", "<x:114>", "<x:115>",
        "<x:0>", "<x:8>",  "<x:161>", "<x:255>",  "<home>",  "<end>",  "<pgup>",  "<f1>",  // F1 on the player's cell
        "<f2>",  "<f3>",
    };
    for (const char* script : cases) {
        SCOPED_TRACE(script);
        ScreenShot shot = screenAfter(script);
        EXPECT_EQ(shot.chars, baseline.chars);
        EXPECT_EQ(shot.colours, baseline.colours);
    }
}

// Keys that open a command: each pair must show the same screen while the command waits for its
// answer (the snapshot is taken at that key read), and that screen must not be the editor's.
TEST(KeyTable, CommandKeysOpenTheirCommands) {
    ScratchDir dir;
    // A one-board world file is written into the scratch directory before any run.
    writeWorldFile("listed.zzt", *worldWithBoards(1));
    ScreenShot baseline = screenAfter("");
    struct Case {
        const char* name;
        std::vector<std::string> scripts;  // all open the same command
        const char* answer;                // the key that leaves it again
        const char* shows;                 // a text the command puts on screen, "" to skip
        int showsX, showsY;
    };
    const Case cases[] = {
        {"Switch Boards", {"B", "b", "<f8>", "<x:98>"}, "<esc>", "Switch Boards", 23, 4},
        {"Load", {"L", "l", "<x:76>", "<x:108>"}, "<esc>", "Load World", 25, 4},
        {"About", {"H", "h"}, "<esc>", "About Morvane", 24, 4},
        {"New world", {"N", "n"}, "n", "Make new world?", 61, 3},
        {"Clear board", {"Z", "z"}, "n", "Clear board?", 61, 3},
        {"Quit", {"Q", "q"}, "n", "Quit?", 61, 3},
        {"Save As", {"S", "s"}, "<esc>", "Save As", 61, 3},
        {"Items", {"<right><f1>"}, "<esc>", "", 0, 0},
        {"Creatures", {"<right><f2>"}, "<esc>", "", 0, 0},
        {"Terrains", {"<right><f3>"}, "<esc>", "", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The first script of a case sets the screen; taken() stays false until it is assigned.
        ScreenShot first;
        for (const std::string& script : c.scripts) {
            SCOPED_TRACE(script);
            memdisplay::reset();
            // The answer key closes the command after the snapshot, so the quit key reaches the
            // editor loop and the run ends.
            keys(script + "<snap>" + c.answer + "<quit>");
            EditorRun run = runEditorWithScript({});
            // ASSERT_EQ returns from the whole test body, so one missing snapshot ends every
            // remaining case.
            ASSERT_EQ(run.snapshots.size(), 1u);
            const ScreenShot& shot = run.snapshots[0];
            if (!first.taken()) {
                first = shot;
                // The screen must differ from the editor's idle screen, showing that the command
                // really opened.
                EXPECT_NE(first.chars, baseline.chars);
                if (*c.shows != '\0') {
                    EXPECT_EQ(first.text(c.showsX, c.showsY, std::string(c.shows).size()), c.shows);
                }
            } else {
                // Every other key for the same command must show exactly the first screen.
                EXPECT_EQ(shot.chars, first.chars);
                EXPECT_EQ(shot.colours, first.colours);
            }
            EXPECT_EQ(run.status, 0);
        }
    }
}

TEST(KeyTable, EnterEnterAfterZeroAndInsertGrabTheCursorTile) {
    for (std::string grab : {"<ret>", "<x:13>", "<ins>"}) {
        SCOPED_TRACE(grab);
        ScreenShot onPlayer = screenAfter(grab);
        // The grab copies the cursor's tile into the panel's tile slot at (68, 21); the cell
        // beside it stays blank.
        EXPECT_EQ(onPlayer.charAt(68, 21), 2);  // the player's tile, newest in the backbuffer
        EXPECT_EQ(onPlayer.charAt(69, 21), ' ');
        // A solid wall grabbed after plotting it.
        ScreenShot onWall = screenAfter("<right> " + grab);
        EXPECT_EQ(onWall.charAt(68, 21), 0xDB);
        EXPECT_EQ(onWall.colourAt(68, 21), 0x0F);
    }
}

TEST(KeyTable, SpacePlotsAndDeleteErasesInTheCurrentColour) {
    // Space plots solid in slot 0 at column 1. After p selects slot 1, the extended space plots a
    // normal wall at column 2. The last Right moves the cursor off the checked cell.
    ScreenShot plotted = screenAfter("<right> p<right><x:32><right>");
    EXPECT_EQ(plotted.charAt(1, 0), 0xDB);  // solid wall, slot 0
    EXPECT_EQ(plotted.colourAt(1, 0), 0x0F);
    EXPECT_EQ(plotted.charAt(2, 0), 0xB2);  // normal wall, slot 1, Space after 0
    // Space on the player's cell leaves the player where it is.
    ScreenShot onPlayer = screenAfter(" <right>");
    EXPECT_EQ(onPlayer.charAt(0, 0), 2);
    ScreenShot erased = screenAfter("<right> <del><right>");
    EXPECT_EQ(erased.charAt(1, 0), ' ');
    EXPECT_EQ(readPanel(erased).pattern, 0);  // the slot is back after the erase
}

TEST(KeyTable, BlinkForegroundAndBackgroundMakeTheCurrentColour) {
    // Fifteen c presses take foreground 15 through 0 up to 14. Background 1 and blink give 0x80 +
    // 0x10 + 0x0E = 0x9E.
    ScreenShot shot = screenAfter("vC" + times(15, "c") + "<right> <right>");
    EXPECT_EQ(shot.charAt(1, 0), 0xDB);
    EXPECT_EQ(shot.colourAt(1, 0), 0x9E);
}

TEST(KeyTable, DrawModePlotsEveryStepButNotJumps) {
    // Tab on: plots at once; each arrow step plots; at the edge the same cell is plotted again.
    ScreenShot shot = screenAfter("<down><tab><right><right>p<left><left><left><left>");
    EXPECT_EQ(shot.charAt(0, 1), 0xB2);  // plotted on Tab as solid, then again with slot 1 at the edge
    EXPECT_EQ(shot.charAt(1, 1), 0xB2);
    EXPECT_EQ(shot.charAt(2, 1), 0xDB);
    EXPECT_EQ(shot.charAt(3, 1), ' ');

    // Tab plots (0, 0) and Right plots (1, 0). Alt+Down to row 5 and Alt+Right to column 11 plot
    // nothing, not even on the cell where the cursor lands.
    ScreenShot jumped = screenAfter("<tab><right><alt-down><alt-right>");
    EXPECT_EQ(readPanel(jumped).position, "(12, 6) 0/150");
    EXPECT_EQ(jumped.charAt(1, 0), 0xDB);
    for (int y = 1; y <= 5; ++y) EXPECT_EQ(jumped.charAt(1, y), ' ');
    EXPECT_EQ(jumped.charAt(11, 5), ' ');

    ScreenShot off = screenAfter("<tab><tab><right>");  // turning draw mode off plots nothing
    EXPECT_EQ(off.charAt(1, 0), ' ');
}

TEST(KeyTable, LineWallsJoinAsTheyAreDrawn) {
    // Pattern 5 is the line wall; drawn in a row, the middle ones join left and right.
    ScreenShot shot = screenAfter("<down>" + times(5, "p") + "<tab>" + times(3, "<right>") + "<down>");
    EXPECT_EQ(shot.charAt(1, 1), 0xCD);
    EXPECT_EQ(shot.charAt(2, 1), 0xCD);
}

TEST(KeyTable, FFillsTheRegionFromTheCursor) {
    for (std::string f : {"F", "f"}) {
        // F on the empty cell (1, 0) fills the connected empty area with a solid wall out to the
        // far corner (59, 24), while the player's cell keeps its tile.
        ScreenShot shot = screenAfter("<right>" + f);
        EXPECT_EQ(shot.charAt(0, 0), 2);
        EXPECT_EQ(shot.charAt(30, 12), 0xDB);
        EXPECT_EQ(shot.charAt(59, 24), 0xDB);
    }
    // F on the player's cell fills nothing; Down only moves the cursor off it.
    ScreenShot onPlayer = screenAfter("f<down>");
    EXPECT_EQ(onPlayer.charAt(30, 12), ' ');
}

}  // namespace
