// Extended mode's undo and redo, the board size line and the notes about unsaved changes, driven
// through the whole editor with `morvane -x` and checked on the screen and in the saved bytes.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "app/board_ops.h"
#include "app/extended/extended_mode.h"
#include "app/extended/extended_state.h"
#include "screen/dialogs.h"
#include "support/editor_driver.h"
#include "support/fixtures.h"
#include "support/key_script.h"
#include "support/test_support.h"
#include "world/elements.h"
#include "world/tiles.h"
#include "world/world_file.h"

namespace {

// The character the screen shows for a Solid tile; the tests read board cells on the screen
// through it.
constexpr uint8_t kSolidChar = 0xDB;

// The display and the character picker are reset so nothing carries from one test to the next.
class ExtendedModeTest : public ::testing::Test {
protected:
    void SetUp() override {
        memdisplay::reset();
        resetCharacterPicker();
    }
    ScratchDir dir;
};

// Save As under a name that is not taken yet, and the key that leaves "Written.".
std::string saveAs(const std::string& name) {
    std::string script = "S";
    // Twelve backspaces erase the name the field starts with, up to twelve characters.
    for (int i = 0; i < 12; ++i) script += "<bs>";
    return script + name + "<ret><esc>";
}

// Zero or fewer times gives an empty string.
std::string repeat(const std::string& keys, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += keys;
    return out;
}

// Expands the stored tiles of one board of a saved file; if the file does not load, the failure is
// recorded and an empty grid comes back.
TileGrid boardGrid(const std::string& file, int board = 0) {
    TileGrid grid;
    auto world = loadWorld(file);
    EXPECT_NE(world, nullptr) << file;
    if (world) expandTiles(world->boards[board]->tiles.data(), world->boards[board]->tiles.size(), &grid);
    return grid;
}

// Bytes 512 and 513 of a saved file read as a little-endian 16-bit word; the size line must show
// this number.
int storedSizeField(const std::vector<uint8_t>& file) { return file[512] | (file[513] << 8); }

// ---- Undo and redo ----

TEST_F(ExtendedModeTest, UndoAndRedoWalkTheChangesAndANewChangeDropsWhatCouldBeRedone) {
    // Cursor to 1, plot; to 2, plot; snap 0. Undo twice and redo once, with a snap after each, so
    // snaps 1 to 3 show the plot at 2 gone, both gone, then the plot at 1 back.
    keys("<right> <right> <snap><ctrl-z><snap><ctrl-z><snap><ctrl-y><snap>");
    // From 2 the cursor goes to 5 and plots there, a new step, so the redo after it finds nothing
    // and snap 4 still lacks 2.
    keys("<right><right><right> <ctrl-y><snap><quit>");
    EditorRun run = runExtendedEditorWithScript({});
    ASSERT_EQ(run.snapshots.size(), 5u);
    auto solid = [&](int shot, int x) { return run.snapshots[shot].charAt(x, 0) == kSolidChar; };
    EXPECT_TRUE(solid(0, 1) && solid(0, 2));
    EXPECT_TRUE(solid(1, 1) && !solid(1, 2));
    EXPECT_TRUE(!solid(2, 1) && !solid(2, 2));
    EXPECT_TRUE(solid(3, 1) && !solid(3, 2));
    EXPECT_TRUE(solid(4, 1) && !solid(4, 2) && solid(4, 5)) << "the plot at 5 dropped the redo of 2";
}

// Row 2, columns 60 to 79, is where extended mode shows the size line.
TEST_F(ExtendedModeTest, WithoutTheOptionUndoDoesNothingAndNoSizeLineShows) {
    keys("<right> <ctrl-z><ctrl-y><snap><quit>");
    EditorRun run = runEditorWithScript({});
    ASSERT_EQ(run.snapshots.size(), 1u);
    EXPECT_EQ(run.snapshots[0].charAt(1, 0), kSolidChar);
    EXPECT_EQ(run.snapshots[0].text(60, 2, 20), std::string(20, ' '));
}

TEST_F(ExtendedModeTest, UndoAndRedoEnterTheBoardTheStepChanged) {
    // Plot at (1, 0) on board 0, switch to board 1 and plot at (2, 0); the first undo stays on
    // board 1, the second enters board 0, and of the two redoes the last enters board 1.
    writeWorldFile("two.zzt", *worldWithBoards(2));
    keys("<right> B<down><ret><right> <snap><ctrl-z><snap><ctrl-z><snap>");
    keys("<ctrl-y><ctrl-y><snap>" + saveAs("redone") + "<quit>");
    EditorRun run = runExtendedEditorWithScript({"two.zzt"});
    ASSERT_EQ(run.snapshots.size(), 4u);
    EXPECT_EQ(run.snapshots[0].charAt(2, 0), kSolidChar);
    EXPECT_NE(run.snapshots[0].charAt(1, 0), kSolidChar) << "board 1 shows";
    EXPECT_NE(run.snapshots[1].charAt(2, 0), kSolidChar) << "board 1's step undone there";
    EXPECT_NE(run.snapshots[2].charAt(1, 0), kSolidChar) << "board 0 entered and its step undone";
    // Entering a board draws its title in row 0, which is how this snap tells that board 0 is
    // shown.
    EXPECT_NE(run.snapshots[2].text(0, 0, 60).find("Board 0"), std::string::npos) << run.snapshots[2].text(0, 0, 60);
    EXPECT_EQ(run.snapshots[3].charAt(2, 0), kSolidChar) << "the last redo entered board 1 again";
    EXPECT_EQ(boardGrid("redone.zzt", 0).element(1, 0), Element::Solid);
    EXPECT_EQ(boardGrid("redone.zzt", 1).element(2, 0), Element::Solid);
}

// Health 100 set to 50 on board 3 and to 70 on board 1, undone on both: the world's health is 100.
TEST_F(ExtendedModeTest, AWorldSettingChangedOnTwoBoardsAndUndoneOnBothIsBackWhereItWas) {
    // Health is set on board 3, then on board 1, and "changed" keeps the later value; the first
    // undo runs on board 1, board 3 is entered for the second, and health must come back to the
    // loaded 100, not to 50.
    writeWorldFile("four.zzt", *worldWithBoards(4));
    const std::string health = "W<down><down><ret>";
    keys("B<down><down><down><ret>" + health + "50<ret><esc>B<up><up><ret>" + health + "70<ret><esc>");
    keys(saveAs("changed") + "<ctrl-z>B<down><down><ret><ctrl-z>" + saveAs("undone") + "<quit>");
    runExtendedEditorWithScript({"four.zzt"});
    EXPECT_EQ(loadWorld("changed.zzt")->header.stateWord, 70);
    EXPECT_EQ(loadWorld("undone.zzt")->header.stateWord, 100);
}

// A step that changed two boards goes back on both, and undo enters the board it began on.
TEST_F(ExtendedModeTest, AStepThatChangedTwoBoardsIsUndoneAndRedoneWhole) {
    Editor editor = makeTestEditor();
    editor.extended = std::make_unique<ExtendedState>();
    // Board 1 is appended and lastBoard set to match, so the step has a second board to touch.
    editor.world->boards.push_back(newBoard("Second"));
    editor.world->header.lastBoard = 1;
    beginStep(editor);
    editor.grid.set(3, 3, Element::Water, 0x1F);
    // Board 1 is named to the step before its title changes; undo putting back "Second" shows the
    // step held it as it was.
    noteBoardChange(editor, 1);
    editor.world->boards[1]->title = "Renamed";
    ASSERT_TRUE(endStep(editor));
    // Board 1 is entered after the step closes, so undo has to go back to board 0, where the step
    // began.
    editor.state.board = 1;
    enterBoard(editor);

    ASSERT_TRUE(undoStep(editor));
    EXPECT_EQ(editor.state.board, 0);
    EXPECT_EQ(editor.grid.element(3, 3), Element::Empty);
    EXPECT_EQ(editor.world->boards[1]->title, "Second");
    ASSERT_TRUE(redoStep(editor));
    EXPECT_EQ(editor.grid.element(3, 3), Element::Water);
    EXPECT_EQ(editor.world->boards[1]->title, "Renamed");
    // Nothing is left to redo.
    EXPECT_FALSE(redoStep(editor));
}

// Inner steps cut the enclosing one: what came before, the inner action and what came after are three.
TEST_F(ExtendedModeTest, AStepInsideAKeyIsAStepOfItsOwn) {
    Editor editor = makeTestEditor();
    editor.extended = std::make_unique<ExtendedState>();
    beginStep(editor);
    editor.grid.set(1, 1, Element::Water, 0x1F);
    beginStep(editor);
    editor.grid.set(2, 2, Element::Water, 0x1F);
    endStep(editor);
    editor.grid.set(3, 3, Element::Water, 0x1F);
    endStep(editor);
    EXPECT_EQ(editor.extended->history.undo.size(), 3u);
    // Only the part after the inner step is undone, so (3, 3) empties and (2, 2) keeps its water.
    undoStep(editor);
    EXPECT_EQ(editor.grid.element(3, 3), Element::Empty);
    EXPECT_EQ(editor.grid.element(2, 2), Element::Water);
}

TEST_F(ExtendedModeTest, ClearBoardAndCodeEditsAreUndoneWithTheElementsAndTheirCode) {
    // An object with code at (2, 0), saved; the board cleared and that undone; the code edit undone.
    keys("<right><right><f2>O<ret><ret>@guard<ret>#end<esc>" + saveAs("before"));
    // Zy clears the board and confirms; one undo must give the bytes of "before", and a second
    // undo takes back the code edit but not the object, which stays as element 1 with no code.
    keys("Zy<snap><ctrl-z>" + saveAs("after") + "<ctrl-z>" + saveAs("nocode") + "<quit>");
    EditorRun run = runExtendedEditorWithScript({});
    ASSERT_EQ(run.snapshots.size(), 1u);
    // The cursor cell (2, 0) shows one-based, as (3, 1).
    EXPECT_EQ(run.snapshots[0].text(60, 0, 20).find("(3, 1) 0/150") != std::string::npos, true);

    EXPECT_EQ(readFileBytes("after.zzt"), readFileBytes("before.zzt"));
    auto world = loadWorld("nocode.zzt");
    ASSERT_NE(world, nullptr);
    const Board& board = *world->boards[0];
    ASSERT_EQ(board.info.lastStatus, 1);
    EXPECT_EQ(board.elements[1].codeLength, 0);
    EXPECT_EQ(boardGrid("nocode.zzt").element(2, 0), Element::Object);
}

TEST_F(ExtendedModeTest, HistoryKeepsTheNewestThousandStepsOfABoard) {
    // Steps 1 and 2 plot at (1, 0) and (2, 0); 999 more plot and erase at (4, 0). Only step 1 falls out.
    keys("<right> <right> <right><right>" + repeat(" <del>", 499) + " " + repeat("<ctrl-z>", 1010) + "<snap><quit>");
    EditorRun run = runExtendedEditorWithScript({});
    ASSERT_EQ(run.snapshots.size(), 1u);
    EXPECT_EQ(run.snapshots[0].charAt(1, 0), kSolidChar) << "step 1 can no longer be undone";
    EXPECT_NE(run.snapshots[0].charAt(2, 0), kSolidChar) << "step 2 could";
    EXPECT_NE(run.snapshots[0].charAt(4, 0), kSolidChar);
}

// An older step of another board keeps the oldest end in place: nothing goes while that board has
// fewer than a thousand steps.
TEST_F(ExtendedModeTest, AnOldStepOfAnotherBoardKeepsEveryNewerStep) {
    writeWorldFile("two.zzt", *worldWithBoards(2));
    // Board 1 gets one plot first; board 0 then gets plots at (2, 0) and (3, 0) and 999 steps at
    // (5, 0), 1002 steps in all, the oldest on board 1.
    keys("B<down><ret><right> B<up><ret><right> <right> <right><right>" + repeat(" <del>", 499) + " ");
    // After 1010 undos both boards must serialize as loaded, so no step was dropped, and the
    // screen ends on board 1.
    keys(repeat("<ctrl-z>", 1010) + "<snap>" + saveAs("undone") + "<quit>");
    EditorRun run = runExtendedEditorWithScript({"two.zzt"});
    auto undone = loadWorld("undone.zzt");
    auto loaded = loadWorld("two.zzt");
    ASSERT_TRUE(undone && loaded);
    for (int b = 0; b < 2; ++b) {
        std::vector<uint8_t> now, then;
        serializeBoard(*undone->boards[b], now);
        serializeBoard(*loaded->boards[b], then);
        EXPECT_EQ(now, then) << "board " << b;
    }
    ASSERT_EQ(run.snapshots.size(), 1u);
    EXPECT_NE(run.snapshots[0].text(0, 0, 60).find("Board 1"), std::string::npos) << "its oldest step's board";
}

TEST_F(ExtendedModeTest, SavingIsNotAStepAndKeepsWhatCanBeRedone) {
    // Plot, undo, save, redo: the redo still brings the plot back after the save, and one more
    // undo takes it away again.
    keys("<right> <ctrl-z>" + saveAs("one") + "<ctrl-y><snap><ctrl-z><snap><quit>");
    EditorRun run = runExtendedEditorWithScript({});
    ASSERT_EQ(run.snapshots.size(), 2u);
    EXPECT_EQ(run.snapshots[0].charAt(1, 0), kSolidChar);
    EXPECT_NE(run.snapshots[1].charAt(1, 0), kSolidChar);
}

TEST_F(ExtendedModeTest, LoadAndNewWorldStartFreshHistories) {
    auto fixture = worldWithBoards(1);
    // Water at (9, 9) tells the loaded board apart from the new world's.
    setStoredTile(*fixture->boards[0], 9, 9, Element::Water, 0x1F);
    writeWorldFile("fix.zzt", *fixture);

    // An edit of the new world, then Load: undo must not lay the old board over the loaded one.
    keys("<right> Ly<ret><ctrl-z>" + saveAs("loaded"));
    // An edit of the loaded world, then New world: undo must not bring the loaded board back.
    keys("<right> Ny<ctrl-z>" + saveAs("fresh") + "<quit>");
    // No snapshots are taken; the checks read only the two saved files.
    runExtendedEditorWithScript({});

    TileGrid loaded = boardGrid("loaded.zzt");
    EXPECT_EQ(loaded.element(9, 9), Element::Water);
    EXPECT_EQ(loaded.element(1, 0), Element::Empty);
    auto fresh = loadWorld("fresh.zzt");
    ASSERT_NE(fresh, nullptr);
    // The board has the new world's title, so undo brought back nothing of the loaded world.
    EXPECT_EQ(fresh->boards[0]->title, "Morvane World");
}

// Thousands of editing keys of every kind on three boards of a loaded world, with world and board
// settings between them, all undone: the world saves as it did right after loading; all redone: as it
// did before the undoing.
TEST_F(ExtendedModeTest, RandomEditsFullyUndoneSaveTheLoadedBytesAndRedoneTheEditedOnes) {
    constexpr int kBoards = 3;
    auto fixture = worldWithBoards(kBoards);
    setWorldName(fixture->header, "RANDOM");
    for (int b = 0; b < kBoards; ++b) {
        Board& board = *fixture->boards[b];
        // Twelve tiles whose kind alternates and starts differently on each board, so the boards
        // differ from one another.
        for (int i = 0; i < 12; ++i)
            setStoredTile(board, 5 + i * 3, 4 + i, (i + b) % 2 ? Element::Water : Element::Normal, 0x1A);
        for (int i = 1; i <= 4; ++i) {
            // Each object's status element stands one column and one row past its stored tile, as
            // element coordinates are one-based.
            setStoredTile(board, 10 * i, 20, Element::Object, 0x0E);
            board.elements[i] = objectWithCode("@obj" + std::to_string(i) + "\r#end\r");
            board.elements[i].x = static_cast<uint8_t>(10 * i + 1);
            board.elements[i].y = 21;
        }
        // Elements 1 to 4 are the four objects.
        board.info.lastStatus = 4;
    }
    writeWorldFile("random.zzt", *fixture);

    // Each action with the most undo steps it can make. Menu keys are pressed only off the player's
    // cell, where the menus open, so the cursor and each board's player are followed.
    struct Action {
        const char* keys;
        // An upper bound: undos beyond the last step do nothing, so counting too many costs
        // nothing while too few would leave edits standing.
        int steps;
        // How far the key moves the cursor, followed so menu keys can avoid the player's cell.
        int dx = 0, dy = 0;
        bool menu = false;
    };
    static const Action kActions[] = {
        {"<up>", 1, 0, -1},
        {"<down>", 1, 0, 1},
        {"<left>", 1, -1, 0},
        {"<right>", 1, 1, 0},
        {"<up>", 1, 0, -1},
        {"<down>", 1, 0, 1},
        {"<left>", 1, -1, 0},
        {"<right>", 1, 1, 0},
        {"<alt-right>", 0, 10, 0},
        {"<alt-left>", 0, -10, 0},
        {"<alt-down>", 0, 0, 5},
        {"<alt-up>", 0, 0, -5},
        {"<tab>", 1},
        {" ", 1},
        {" ", 1},
        {"<del>", 1},
        {"F", 1},
        {"<ins>", 0},
        {"p", 0},
        {"P", 0},
        {"c", 0},
        {"C", 0},
        {"<ret>12<esc>", 1},
        {"<f4>12x<bs><esc>", 3},
        {"I<down><ret>4<ret><down><ret><esc>", 1},  // can fire, dark
        {"<f1>A", 1, 0, 0, true},
        {"<f1>G", 1, 0, 0, true},
        {"<f1>S", 1, 0, 0, true},
        {"<f1>B", 1, 0, 0, true},
        {"<f1>1", 1, 0, 0, true},
        {"<f1>U", 1, 0, 0, true},
        {"<f1>P<esc>", 1, 0, 0, true},
        {"<f1>Z", 1, 0, 0, true},
        {"<f2>O<ret>", 1, 0, 0, true},
        {"<f3>W", 1, 0, 0, true},
        {"<f3>O", 1, 0, 0, true},
        {"<f3>1", 1, 0, 0, true},
    };
    // A fixed seed gives the same key script on every run.
    std::mt19937 random(20261213);
    std::string edits;
    std::array<int, kBoards> steps{};
    std::array<int, kBoards> playerX{}, playerY{};
    int headerSteps = 0;
    int presses = 0;
    int board = 0, cursorX = 0, cursorY = 0;
    bool drawing = false;
    // Stops before any board or the header reaches 980 steps, under the thousand kept, so a full
    // undo can still reach the loaded world.
    while (presses < 3000 && *std::max_element(steps.begin(), steps.end()) < 980 && headerSteps < 980) {
        const unsigned roll = random() % 100;
        if (roll < 3) {  // another board
            // One of the other boards: an offset of 1 to kBoards - 1 wraps around. From board 2
            // with offset 1, (2 + 1) % 3 is 0, reached with two <up> keys.
            const int to = (board + 1 + static_cast<int>(random() % (kBoards - 1))) % kBoards;
            edits += "B" + repeat(to > board ? "<down>" : "<up>", std::abs(to - board)) + "<ret>";
            board = to;
            ++presses;
            continue;
        }
        if (roll < 5) {  // a world setting: health, then a key
            edits +=
                "W<down><down><ret>" + std::to_string(random() % 300) + "<ret>" + repeat("<down>", 5) + "<ret><esc>";
            ++headerSteps;
            ++presses;
            continue;
        }
        if (roll < 6) {  // now and then a Clear board, which also keeps the count of status elements low
            // Not counted as a press; the player is taken to stand at (0, 0) after the clear.
            edits += "Zy";
            playerX[board] = playerY[board] = 0;
            ++steps[board];
            continue;
        }
        const Action& action = kActions[random() % std::size(kActions)];
        // Skipped without a press while the cursor is on the player.
        if (action.menu && cursorX == playerX[board] && cursorY == playerY[board]) continue;
        edits += action.keys;
        // Alt arrows make no step anyway; a plain arrow counts one only in draw mode, and Tab's
        // own step is counted before it toggles that mode.
        const bool arrow = action.steps == 1 && (action.dx != 0 || action.dy != 0);
        steps[board] += arrow && !drawing ? 0 : action.steps;  // an arrow plots only in draw mode
        if (std::string_view(action.keys) == "<tab>") drawing = !drawing;
        ++presses;
        // The cursor stays within columns 0 to 59 and rows 0 to 24, the board area.
        cursorX = std::clamp(cursorX + action.dx, 0, 59);
        cursorY = std::clamp(cursorY + action.dy, 0, 24);
        if (std::string_view(action.keys) == "<f1>Z") {
            playerX[board] = cursorX;
            playerY[board] = cursorY;
        }
    }
    // Guards against the step limits ending the script too early to mean much.
    ASSERT_GT(presses, 2500);
    // Ten spare undos on top of the counted maximum; the same number of redos then reapplies
    // everything.
    const int undos = steps[0] + steps[1] + steps[2] + headerSteps + 10;

    // "loaded" is saved before any edit, so the comparison is with what the editor itself writes
    // rather than with the fixture's bytes.
    keys(saveAs("loaded") + edits + saveAs("edited") + repeat("<ctrl-z>", undos) + saveAs("undone") +
         repeat("<ctrl-y>", undos) + saveAs("redone") + "<quit>");
    runExtendedEditorWithScript({"random.zzt"});

    // The edits must change something, or the undo check would prove nothing.
    EXPECT_NE(readFileBytes("edited.zzt"), readFileBytes("loaded.zzt"));
    EXPECT_EQ(readFileBytes("undone.zzt"), readFileBytes("loaded.zzt"));
    EXPECT_EQ(readFileBytes("redone.zzt"), readFileBytes("edited.zzt"));
}

// ---- The undo machinery on its own: header steps and typed runs ----

TEST_F(ExtendedModeTest, HeaderStepsPutBackOnlyTheBytesTheyChanged) {
    Editor editor = makeTestEditor();
    editor.extended = std::make_unique<ExtendedState>();
    WorldHeader& header = editor.world->header;

    beginStep(editor);
    header.stateWords1[0] = 200;  // a world setting
    ASSERT_TRUE(endStep(editor));
    beginStep(editor);
    setWorldName(header, "CAVES");
    editor.state.worldTitle = "CAVES";
    ASSERT_TRUE(endStep(editor));
    // What a new board does to the header afterwards is not a step.
    beginStep(editor);
    header.lastBoard = 3;
    EXPECT_FALSE(endStep(editor));

    undoStep(editor);
    // The name step puts back only the name and the title the editor state keeps; the setting from
    // the step before stays at 200.
    EXPECT_EQ(worldName(editor.world->header), "UNTITLED");
    EXPECT_EQ(editor.state.worldTitle, "UNTITLED");
    EXPECT_EQ(editor.world->header.stateWords1[0], 200);
    undoStep(editor);
    EXPECT_EQ(editor.world->header.stateWords1[0], 0);
    // lastBoard keeps 3, since undo restores only the bytes a step changed.
    EXPECT_EQ(editor.world->header.lastBoard, 3);
    redoStep(editor);
    redoStep(editor);
    EXPECT_EQ(editor.world->header.stateWords1[0], 200);
    EXPECT_EQ(editor.state.worldTitle, "CAVES");
    // Never saved, so after the redoes the world still counts as unsaved.
    EXPECT_TRUE(worldUnsaved(editor.extended->history));
}

TEST_F(ExtendedModeTest, ATypedRunIsOneStepUntilItEnds) {
    Editor editor = makeTestEditor();
    editor.extended = std::make_unique<ExtendedState>();
    ExtendedState& state = *editor.extended;
    auto solidAt = [&](int x) { return editor.grid.element(x, 0) == Element::Solid; };

    // Text entry keeps typingRun set while characters are typed; a plot stands in for a typed one.
    state.typingRun = true;
    dispatchExtendedKey(editor, key::Right, true);
    dispatchExtendedKey(editor, ' ', false);
    dispatchExtendedKey(editor, key::Right, true);
    dispatchExtendedKey(editor, ' ', false);
    state.typingRun = false;  // the run ends
    // With typingRun false again, the third plot makes a step of its own.
    dispatchExtendedKey(editor, key::Right, true);
    dispatchExtendedKey(editor, ' ', false);
    ASSERT_TRUE(solidAt(1) && solidAt(2) && solidAt(3));

    // The first undo takes only the third plot; the second takes both plots of the run at once.
    dispatchExtendedKey(editor, key::CtrlZ, false);
    EXPECT_TRUE(solidAt(1) && solidAt(2) && !solidAt(3));
    dispatchExtendedKey(editor, key::CtrlZ, false);
    EXPECT_TRUE(!solidAt(1) && !solidAt(2));
    EXPECT_TRUE(state.history.undo.empty());
}

TEST_F(ExtendedModeTest, AHistoryThatNoLongerFitsTheBoardIsDroppedNotLaidOverIt) {
    Editor editor = makeTestEditor();
    editor.extended = std::make_unique<ExtendedState>();
    dispatchExtendedKey(editor, key::Right, true);
    dispatchExtendedKey(editor, ' ', false);
    // This cell changes without a step, so the board no longer matches what the history recorded.
    editor.grid.set(5, 5, Element::Water, 0x1F);  // a change that went around the history

    // Undo leaves both cells as they are and empties the history instead.
    dispatchExtendedKey(editor, key::CtrlZ, false);
    EXPECT_EQ(editor.grid.element(1, 0), Element::Solid);
    EXPECT_EQ(editor.grid.element(5, 5), Element::Water);
    EXPECT_TRUE(editor.extended->history.undo.empty());
}

// ---- The size line ----

TEST_F(ExtendedModeTest, SizeLineFollowsEveryChangeAndMatchesTheSavedBoard) {
    // A snap before and after one plot; the second must show the stored size field of the file
    // saved right after it.
    keys("<snap><right> <snap>" + saveAs("sized") + "<quit>");
    EditorRun run = runExtendedEditorWithScript({});
    ASSERT_EQ(run.snapshots.size(), 2u);
    std::string field = std::to_string(storedSizeField(readFileBytes("sized.zzt")));
    const ScreenShot& after = run.snapshots[1];
    // " Size " and the number, padded to the 20 columns of the line.
    EXPECT_EQ(after.text(60, 2, 20), (" Size " + field).append(14 - field.size(), ' '));
    // Column 66 holds the number's first digit; its attribute here differs from the one a board
    // over the limit gets.
    EXPECT_EQ(after.colourAt(66, 2), 0x1F);
    EXPECT_NE(run.snapshots[0].text(60, 2, 20), after.text(60, 2, 20));
}

TEST_F(ExtendedModeTest, BoardsOverTheGamesLimitShowInRedAndAreCountedWhenSaved) {
    auto world = worldWithBoards(3);
    // Boards 0 and 2 each hold an object with 20000 characters of code, putting both over the
    // limit.
    for (int b : {0, 2}) {
        world->boards[b]->elements[1] = objectWithCode(std::string(20000, 'x'));
        world->boards[b]->info.lastStatus = 1;
    }
    writeWorldFile("big.zzt", *world);
    // Three backspaces take "big" off the name, so big2.zzt is written; the snaps show board 0's
    // size line, the result of the save, and the panel after Esc.
    keys("<snap>S<bs><bs><bs>big2<ret><snap><esc><snap><quit>");
    EditorRun run = runExtendedEditorWithScript({"big.zzt"});
    ASSERT_EQ(run.snapshots.size(), 3u);
    EXPECT_EQ(run.snapshots[0].colourAt(66, 2), 0x1C);
    EXPECT_EQ(run.snapshots[1].text(61, 6, 8), "Written.");
    EXPECT_EQ(run.snapshots[1].text(61, 8, 16), "2 boards > 20000");
    EXPECT_EQ(loadWorld("big2.zzt")->boards[2]->elements[1].code.size(), 20000u) << "written all the same";
    EXPECT_EQ(run.snapshots[2].text(60, 2, 5), " Size") << "back on the panel after the save";
}

// ---- Unsaved changes ----

TEST_F(ExtendedModeTest, QuitAndNewWorldNoteUnsavedChanges) {
    struct Case {
        const char* name;
        std::string before;  // keys before the question
        const char* question;
        bool noted;
    };
    // Moving the cursor alone changes nothing; undoing or redoing back to the saved point counts
    // as saved, while a new board stays unsaved even across an undo and a redo.
    const Case cases[] = {
        {"fresh world, quit", "", "Q", false},
        {"after a plot, quit", "<right> ", "Q", true},
        {"after a plot, new world", "<right> ", "N", true},
        {"after saving, quit", "<right> " + saveAs("kept"), "Q", false},
        {"after an undo of the saved world", "<right> " + saveAs("kept2") + "<ctrl-z>", "N", true},
        {"after an edit that changed nothing", "<right><left>", "Q", false},
        {"after undoing back to the saved state", "<right> " + saveAs("kept3") + "<right> <ctrl-z>", "Q", false},
        {"after undoing past it and redoing", "<right> " + saveAs("kept4") + "<ctrl-z><ctrl-y>", "Q", false},
        {"after a new board", "B<pgdn><ret>Cave<ret>", "Q", true},
        {"after a new board and an undo", "<right> B<pgdn><ret>Cave<ret><ctrl-z><ctrl-y>", "Q", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        memdisplay::reset();
        // n declines the question so the editor stays, and <quit> then leaves it.
        keys(c.before + c.question + "<snap>n<quit>");
        EditorRun run = runExtendedEditorWithScript({});
        ASSERT_EQ(run.snapshots.size(), 1u);
        EXPECT_EQ(run.snapshots[0].text(61, 5, 10), c.noted ? "Not saved!" : std::string(10, ' '));
        if (c.noted) {
            EXPECT_EQ(run.snapshots[0].colourAt(61, 5), 0x1E);
        }
    }
}

TEST_F(ExtendedModeTest, LoadAsksFirstWhenChangesAreNotSaved) {
    writeWorldFile("other.zzt", *worldWithBoards(1));
    // L asks and n stays; L asks again, y opens the list and Esc leaves it; after saving, L opens
    // the list at once and Esc keeps the world.
    keys("<right> L<snap>n<snap>L<snap>y<snap><esc>" + saveAs("mine") + "L<snap><esc><quit>");
    EditorRun run = runExtendedEditorWithScript({});
    ASSERT_EQ(run.snapshots.size(), 5u);
    EXPECT_EQ(run.snapshots[0].text(61, 3, 16), "Not saved! Load?");
    EXPECT_EQ(run.snapshots[0].text(61, 4, 3), "y/n");
    EXPECT_EQ(run.snapshots[1].text(60, 3, 20), "  L  Load  H  Help  ") << "n goes back to editing";
    EXPECT_EQ(run.snapshots[1].charAt(1, 0), kSolidChar);
    EXPECT_EQ(run.snapshots[3].text(25, 4, 10), "Load World") << "y opens the list";
    EXPECT_EQ(run.snapshots[4].text(25, 4, 10), "Load World") << "saved: the list at once";
    EXPECT_EQ(run.snapshots[4].text(61, 3, 10), " L  Load  ");
    EXPECT_EQ(boardGrid("mine.zzt").element(1, 0), Element::Solid) << "Esc in the list kept the world";
}

}  // namespace
