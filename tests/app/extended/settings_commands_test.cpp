// Extended mode's settings dialogs: I (board), W (world) and E (element) set the bytes the game reads.
#include "app/extended/settings_commands.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "screen/settings_dialog.h"
#include "support/editor_driver.h"
#include "support/fixtures.h"
#include "support/key_script.h"
#include "support/screen_check.h"
#include "support/test_support.h"
#include "world/board_properties.h"
#include "world/elements.h"
#include "world/world_file.h"

namespace {

// Board 0's record starts at byte 512 of a saved file, right after the world header. Its byte 2
// holds the title's length, and the title's characters follow from byte 3.
constexpr std::size_t kBoard0 = 512;

// Reads a little-endian 16-bit word as signed, the way the file stores numbers. For example, bytes
// 0xFF 0x7F give 32767 and bytes 0xFB 0xFF give -5.
int word(const std::vector<uint8_t>& bytes, std::size_t at) {
    return static_cast<int16_t>(bytes[at] | bytes[at + 1] << 8);
}

// Where board 0's properties and its element records begin in a saved file, from the file's own sizes.
std::size_t infoOffset(const std::vector<uint8_t>& bytes) {
    auto world = loadWorldFromBytes(bytes.data(), bytes.size());
    EXPECT_NE(world, nullptr);
    // The 53 bytes are the record's 2 leading bytes, the title's length byte and its 50 title
    // characters. The board's stored tile bytes come next, so their count is taken from the loaded
    // board. A failed load records a failure and counts no tile bytes.
    return kBoard0 + 53 + (world ? world->boards[0]->tiles.size() : 0);
}
// Skips the 88 bytes from the properties' start to the first element record, then each earlier
// record: 33 fixed bytes plus its code. A negative code length adds nothing, so such a record
// takes only its 33 bytes. With no code anywhere, element 2 starts at infoOffset + 88 + 66.
std::size_t elementOffset(const std::vector<uint8_t>& bytes, int index) {
    auto world = loadWorldFromBytes(bytes.data(), bytes.size());
    std::size_t at = infoOffset(bytes) + 88;
    for (int i = 0; i < index; ++i) at += 33 + std::max<int>(world->boards[0]->elements[i].codeLength, 0);
    return at;
}

// The labels of the rows on screen, from the top.
std::vector<std::string> labelsOnScreen(const ScreenShot& shot) {
    // Reads columns 9 to 28 of rows 6 to 20, which is the dialog's label column.
    std::vector<std::string> labels;
    for (int y = 6; y <= 20; ++y) {
        std::string label = shot.text(9, y, 20);
        // On a row of spaces, find_last_not_of gives npos, and npos + 1 wraps to 0, so the whole
        // label is erased and the row is skipped below.
        label.erase(label.find_last_not_of(' ') + 1);
        if (!label.empty()) labels.push_back(label);
    }
    return labels;
}

std::string valueOnScreen(const ScreenShot& shot, int y) {
    // The value column is 21 characters from column 30, trimmed the same way, so an all-blank
    // value reads as an empty string.
    std::string value = shot.text(30, y, 21);
    return value.erase(value.find_last_not_of(' ') + 1);
}

TEST(BoardSettings, EveryRowReachesTheSavedBoard) {
    ScratchDir dir;
    writeWorldFile("w.zzt", *worldWithBoards(3));
    memdisplay::reset();
    // The script walks each row from Title down to Time limit and snapshots the last row. It then
    // climbs seven rows back to Title for a second snapshot, snapshots the board after Esc, and
    // saves over the loaded file.
    keys(
        "I"
        "<ret><bs>Cave<ret>"            // title "Board Cave"
        "<down><ret>7<ret>"             // can fire: the first digit replaces 255
        "<down><ret>"                   // dark
        "<down><ret><down><down><ret>"  // north: None, board 1, board 2
        "<down><ret><down><ret>"        // south: board 1
        "<down><ret><down><esc>"        // west: Esc keeps none
        "<down>"                        // east untouched
        "<down><ret>"                   // re-enter when zapped
        "<down><ret>99999<ret>"         // time limit held to 32767
        "<snap><up><up><up><up><up><up><up><snap><esc>"
        "<snap>S<ret>yx<quit>");
    EditorRun run = runExtendedEditorWithScript({"w"});
    ASSERT_EQ(run.snapshots.size(), 3u);
    // Snapshot 0 was taken on Time limit, the last row, and snapshot 1 after climbing back to
    // Title.
    const ScreenShot& last = run.snapshots[0];
    EXPECT_EQ(last.text(22, 4, 14), "Board Settings");
    EXPECT_EQ(last.text(9, 14, 10), "Time limit");
    EXPECT_EQ(valueOnScreen(last, 14), "32767");
    const ScreenShot& top = run.snapshots[1];
    EXPECT_EQ(top.text(9, 6, 5), "Title");
    EXPECT_EQ(valueOnScreen(top, 6), "Board Cave");
    EXPECT_EQ(valueOnScreen(top, 7), "7");
    EXPECT_EQ(valueOnScreen(top, 8), "Yes");
    EXPECT_EQ(valueOnScreen(top, 9), "Board 2");
    EXPECT_EQ(valueOnScreen(top, 10), "Board 1");
    EXPECT_EQ(valueOnScreen(top, 11), "None");
    // The title bar over the board already reads the new title before any save.
    EXPECT_EQ(run.snapshots[2].text(25, 0, 10), "Board Cave");  // the new title shown on the board

    const auto bytes = readFileBytes("w.zzt");
    // The title's length byte must be 10, the length of Board Cave.
    EXPECT_EQ(bytes[kBoard0 + 2], 10);
    EXPECT_EQ(std::string(bytes.begin() + kBoard0 + 3, bytes.begin() + kBoard0 + 13), "Board Cave");
    const std::size_t info = infoOffset(bytes);
    // The seven bytes from the properties' start are: can fire 7, dark on, north exit 2, south
    // exit 1, no west or east exit, and re-enter when zapped on.
    const std::vector<uint8_t> expected{7, 1, 2, 1, 0, 0, 1};
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + info, bytes.begin() + info + 7), expected);
    // The time limit word sits 68 bytes into the properties. The typed 99999 was held to 32767,
    // the largest signed 16-bit value.
    EXPECT_EQ(word(bytes, info + 8 + 58 + 2), 32767);
}

// North is set to 9 while the world has only boards 0 to 2, so the row reads as missing and the
// list opens on None. The list offers None and boards from 1 on, with no board 0 and no entry to
// add a board. Its current entry stands on row 13, with earlier entries above it: None on row 13
// when nothing matched, or Board 2 on row 13 with None on row 11 for the east exit.
TEST(BoardSettings, ExitListOffersBoardsFromOneAndOpensOnTheCurrentExit) {
    ScratchDir dir;
    auto world = worldWithBoards(3);
    setExitBoard(world->boards[0]->info, Exit::East, 2);
    setExitBoard(world->boards[0]->info, Exit::North, 9);  // past the last board
    writeWorldFile("w.zzt", *world);
    memdisplay::reset();
    // The east row is snapshotted before its list opens, so it still shows board 2. Two Up presses
    // in the list then pick None for east.
    keys(
        "I<down><down><down><snap><ret><snap><esc>"
        "<down><down><down><snap><ret><snap><up><up><ret><esc><quit>");
    EditorRun run = runExtendedEditorWithScript({"w"});
    ASSERT_EQ(run.snapshots.size(), 4u);
    EXPECT_EQ(valueOnScreen(run.snapshots[0], 9), "Board 9 (missing)");
    EXPECT_EQ(run.snapshots[1].text(9, 13, 4), "None");  // a missing exit opens on None
    EXPECT_EQ(run.snapshots[1].text(9, 14, 7), "Board 1");
    EXPECT_EQ(run.snapshots[1].text(9, 15, 7), "Board 2");
    EXPECT_EQ(run.snapshots[1].text(9, 16, 13), "             ");  // no "Add new board"
    EXPECT_EQ(valueOnScreen(run.snapshots[2], 12), "Board 2");
    EXPECT_EQ(run.snapshots[3].text(9, 13, 7), "Board 2");
    EXPECT_EQ(run.snapshots[3].text(9, 11, 4), "None");
}

// An exit set to another board leads back from it when that board's opposite exit led nowhere, and
// both go back in one undo step; the title screen's exits stay one-way.
TEST(BoardSettings, ExitsAreMadeBothWaysInOneUndoStep) {
    ScratchDir dir;
    auto world = worldWithBoards(4);
    setExitBoard(world->boards[3]->info, Exit::West, 2);  // already leads somewhere: left as it is
    writeWorldFile("w.zzt", *world);
    memdisplay::reset();
    // S followed by eight Backspaces empties the offered file name, so each save is written under
    // the name typed after it.
    const std::string save = "S<bs><bs><bs><bs><bs><bs><bs><bs>";
    keys("I<down><down><down><down><ret><down><down><ret><esc>");         // board 0: south to board 2
    // Board 1's north first points to board 3, which gives board 3 a south exit back to board 1.
    // Picking board 2 instead must take that back link away again and give board 2 its south exit.
    keys("B<down><ret>I<down><down><down><ret><down><down><down><ret>");  // board 1: north to board 3,
    keys("<ret><up><ret>");                                               // then to board 2 instead
    keys("<down><down><down><ret><down><down><down><ret><esc>");          // east to board 3
    // B then Down and Enter switches away from board 1, so the snapshot after Ctrl-Z shows the
    // undo returning to board 1. One Ctrl-Z must remove every change from board 1's dialog, back
    // links included, while board 0's earlier change stays.
    keys(save + "linked<ret><esc>B<down><ret><ctrl-z><snap>" + save + "undone<ret><esc>");
    // Ctrl-Y restores the whole step, so redone.zzt is checked against the same values as
    // linked.zzt.
    keys("<ctrl-y>" + save + "redone<ret><esc><quit>");
    EditorRun run = runExtendedEditorWithScript({"w"});
    ASSERT_EQ(run.snapshots.size(), 1u);
    EXPECT_NE(run.snapshots[0].text(0, 0, 60).find("Board 1"), std::string::npos) << "undo entered board 1";

    // One exit of one board, with its expected destination in linked.zzt (and in redone.zzt) and
    // in undone.zzt.
    struct Exits {
        int board;
        Exit exit;
        int linked, undone;
    };
    const Exits cases[] = {
        {0, Exit::South, 2, 2}, {2, Exit::North, 0, 0},  // from the title screen: one-way
        {1, Exit::North, 2, 0}, {2, Exit::South, 1, 0},  // made both ways, undone together
        {3, Exit::South, 0, 0},                          // linked while north led there, then taken back
        {1, Exit::East, 3, 0},  {3, Exit::West, 2, 2},   // an exit already set stays
    };
    auto linked = loadWorld("linked.zzt");
    auto undone = loadWorld("undone.zzt");
    auto redone = loadWorld("redone.zzt");
    ASSERT_TRUE(linked && undone && redone);
    for (const Exits& c : cases) {
        // Names the board and the exit number in any failure, since every case runs in the same
        // loop.
        SCOPED_TRACE("board " + std::to_string(c.board) + " exit " + std::to_string(static_cast<int>(c.exit)));
        EXPECT_EQ(exitBoard(linked->boards[c.board]->info, c.exit), c.linked);
        EXPECT_EQ(exitBoard(undone->boards[c.board]->info, c.exit), c.undone);
        EXPECT_EQ(exitBoard(redone->boards[c.board]->info, c.exit), c.linked);
    }
}

TEST(WorldSettings, NameStockKeysAndFlagsReachTheHeader) {
    ScratchDir dir;
    memdisplay::reset();
    // The name typed as my game! keeps only the characters Save As accepts, giving mygame, which
    // then names the saved file. Flag text is put in capitals, and spaces, '-' and '.' are dropped
    // from flag 2, so a b:c_d-1. becomes AB:C_D1.
    keys(
        "W<ret><bs><bs><bs><bs><bs><bs><bs><bs>my game!<ret>"  // only Save As characters
        "<down><down><ret>200<ret>"                            // health
        "<down><down><down><down>"                             // to score
        "<down><ret>"                                          // blue key
        "<down><down><down><down><down><down><ret>"            // white key
        "<down><ret>secret<ret>"                               // flag 1, in capitals
        "<down><ret>a b:c_d-1.<ret>"                           // flag 2 keeps letters, digits, : and _
        "<pgdn><ret>ABCDEFGHIJKLMNOPQRSTUVWXYZ<ret>"           // flag 9: 20 characters at most
        "<esc><snap>S<ret>x<quit>");
    EditorRun run = runExtendedEditorWithScript({});
    ASSERT_EQ(run.snapshots.size(), 1u);
    // The panel at column 71 of row 1 already shows the cleaned name.
    EXPECT_EQ(run.snapshots[0].text(71, 1, 6), "mygame");

    const auto bytes = readFileBytes("mygame.zzt");  // Save As offers the world's name
    // Header layout: the name's length is at byte 29 and its characters start at 30, and health is
    // a word at 15. The key bytes run from 8 to 14, with blue at 8 and white at 14. Flags start at
    // byte 50 in 21-byte slots: a length byte, then up to 20 characters.
    EXPECT_EQ(bytes[29], 6);
    EXPECT_EQ(std::string(bytes.begin() + 30, bytes.begin() + 36), "mygame");
    EXPECT_EQ(word(bytes, 15), 200);
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + 8, bytes.begin() + 15), (std::vector<uint8_t>{1, 0, 0, 0, 0, 0, 1}));
    EXPECT_EQ(bytes[50], 6);
    EXPECT_EQ(std::string(bytes.begin() + 51, bytes.begin() + 57), "SECRET");
    EXPECT_EQ(bytes[71], 7);
    EXPECT_EQ(std::string(bytes.begin() + 72, bytes.begin() + 79), "AB:C_D1");
    // Flag 9 is slot 8 counting from zero, so its length byte is at 50 + 21 * 8 = 218. Only the
    // first 20 of the 26 typed letters are kept.
    EXPECT_EQ(bytes[50 + 21 * 8], 20);
    EXPECT_EQ(std::string(bytes.begin() + 50 + 21 * 8 + 1, bytes.begin() + 50 + 21 * 9), "ABCDEFGHIJKLMNOPQRST");
}

TEST(WorldSettings, EmptyingAFlagFreesItsSlotAndAnEmptyNameKeepsTheOld) {
    ScratchDir dir;
    auto world = worldWithBoards(1);
    setFlag(world->header, 0, "DOOR");
    setWorldName(world->header, "CAVES");
    setHealth(world->header, -5);
    writeWorldFile("w.zzt", *world);
    memdisplay::reset();
    // The name row keeps CAVES when it is confirmed empty. The health row, confirmed without
    // typing, keeps -5 as it was.
    keys(
        "W<ret><bs><bs><bs><bs><bs><ret>"                 // an emptied name keeps CAVES
        "<down><down><ret><ret>"                          // health opened and kept: stays -5
        "<pgdn><pgdn><up><up><ret><bs><bs><bs><bs><ret>"  // flag 1 emptied
        "<esc>S<ret>yx<quit>");
    runExtendedEditorWithScript({"w"});
    const auto bytes = readFileBytes("w.zzt");
    EXPECT_EQ(bytes[29], 5);
    EXPECT_EQ(word(bytes, 15), -5);
    // Emptying flag 1 must zero all 21 bytes of its slot, the length byte and the characters
    // alike.
    EXPECT_TRUE(std::all_of(bytes.begin() + 50, bytes.begin() + 71, [](uint8_t b) { return b == 0; }));
}

// The start board is the world's own setting: set in W, undone as a change, and written as it stands
// by Save As whatever board is being edited; a loaded world keeps the one it had.
TEST(WorldSettings, StartBoardIsSetUndoneAndKeptBySaveAs) {
    ScratchDir dir;
    auto world = worldWithBoards(3);
    // The start board is 2 while the editor opens, and saving from board 0 must still write 2.
    world->header.currentBoard = 2;
    writeWorldFile("w.zzt", *world);
    memdisplay::reset();
    const std::string save = "S<bs><bs><bs><bs><bs><bs><bs><bs>";
    keys("B<pgup><ret>" + save + "kept<ret><esc>");                           // saved while on board 0
    keys("W<down><snap><ret><snap><up><ret><esc>" + save + "set<ret><esc>");  // start board 1
    keys("<ctrl-z>" + save + "undone<ret><esc><quit>");
    EditorRun run = runExtendedEditorWithScript({"w"});
    ASSERT_EQ(run.snapshots.size(), 2u);
    // The world dialog scrolls, so the Start board row, the one below the name, is drawn on the
    // marked row 13, with World name above it and Health below.
    EXPECT_EQ(run.snapshots[0].text(9, 13, 11), "Start board");
    EXPECT_EQ(valueOnScreen(run.snapshots[0], 13), "Board 2");
    EXPECT_EQ(run.snapshots[0].text(9, 12, 10), "World name");
    EXPECT_EQ(run.snapshots[0].text(9, 14, 6), "Health");
    // Unlike the exit lists, this list offers board 0, and it opens on the current start board,
    // drawn on row 13.
    EXPECT_EQ(run.snapshots[1].text(9, 13, 7), "Board 2") << "the list opens on the start board";
    EXPECT_EQ(run.snapshots[1].text(9, 11, 7), "Board 0") << "the title screen is offered";
    // The start board is the word at byte 17 of the header: 2 when kept, 1 after the change, and 2
    // again after one undo.
    EXPECT_EQ(word(readFileBytes("kept.zzt"), 17), 2);
    EXPECT_EQ(word(readFileBytes("set.zzt"), 17), 1);
    EXPECT_EQ(word(readFileBytes("undone.zzt"), 17), 2);
}

TEST(WorldSettings, SaveAsOffersTheWorldNameOfAWorldNeverSaved) {
    struct Case {
        const char* name;
        std::vector<std::string> args;
        std::string keys;
        const char* written;
        const char* worldName;
    };
    const std::string rename = "W<ret><bs><bs><bs><bs><bs><bs><bs><bs>caves<ret><esc>";
    // Each case gets a fresh scratch directory with its own w.zzt, so a file written by one case
    // cannot satisfy another. A world never named is offered the name untitled and saved with it.
    // A loaded world is offered its own file, and y confirms overwriting it.
    const Case cases[] = {
        {"named in W", {}, rename + "S<ret>x", "caves.zzt", "caves"},
        {"never named", {}, "S<ret>x", "untitled.zzt", "untitled"},
        {"loaded: its own file", {"w.zzt"}, rename + "S<ret>yx", "w.zzt", "caves"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchDir dir;
        writeWorldFile("w.zzt", *worldWithBoards(1));
        memdisplay::reset();
        keys(c.keys + "<quit>");
        runExtendedEditorWithScript(c.args);
        auto written = loadWorld(c.written);
        ASSERT_NE(written, nullptr);
        EXPECT_EQ(worldName(written->header), c.worldName);
    }
}

// Driven directly on a test editor: a rename in the dialog must update the header, the editor
// state's title, the panel text and the window title together.
TEST(WorldSettings, TheNameIsAlsoThePanelsAndTheWindowsTitle) {
    Editor editor = makeTestEditor();
    keys("<ret><bs><bs><bs><bs><bs><bs><bs><bs>CAVES<ret><esc>");
    worldSettingsCommand(editor);
    EXPECT_EQ(worldName(editor.world->header), "CAVES");
    EXPECT_EQ(editor.state.worldTitle, "CAVES");
    EXPECT_EQ(memdisplay::text(71, 1, 5), "CAVES");
    EXPECT_EQ(memdisplay::title(), "Morvane - CAVES");
}

TEST(ElementSettings, RowsFollowTheKindOfElement) {
    struct Case {
        Element tile;
        const char* heading;
        std::vector<std::string> labels;
    };
    // In every case listed, the rows begin with Cycle and Colour and end with Leader and Follower,
    // with the kind's own rows between them. Segment gets only the plain P1 to P3 rows.
    const Case cases[] = {
        {Element::Bear, "Bear", {"Cycle", "Colour", "Sensitivity", "Leader", "Follower"}},
        {Element::Ruffian, "Ruffian", {"Cycle", "Colour", "Intelligence", "Resting time", "Direction", "Leader", "Follower"}},
        {Element::Slime, "Slime", {"Cycle", "Colour", "Speed", "Leader", "Follower"}},
        {Element::Lion, "Lion", {"Cycle", "Colour", "Intelligence", "Leader", "Follower"}},
        {Element::Tiger, "Tiger", {"Cycle", "Colour", "Intelligence", "Firing rate", "Fires stars", "Leader", "Follower"}},
        {Element::Head, "Head", {"Cycle", "Colour", "Intelligence", "Deviance", "Leader", "Follower"}},
        {Element::BlinkWall,
         "Blink wall",
         {"Cycle", "Colour", "Start time", "Period", "Direction", "Leader", "Follower"}},
        {Element::Duplicator, "Duplicator", {"Cycle", "Colour", "Direction", "Rate", "Leader", "Follower"}},
        {Element::Bullet, "Bullet", {"Cycle", "Colour", "Direction", "Leader", "Follower"}},
        {Element::Passage, "Passage", {"Cycle", "Colour", "Destination", "Leader", "Follower"}},
        {Element::Object, "Object", {"Cycle", "Colour", "Character", "Edit code", "Leader", "Follower"}},
        {Element::Scroll, "Scroll", {"Cycle", "Colour", "Edit code", "Leader", "Follower"}},
        {Element::Bomb, "Bomb", {"Cycle", "Colour", "Countdown", "Leader", "Follower"}},
        {Element::Segment, "Segment", {"Cycle", "Colour", "P1", "P2", "P3", "Leader", "Follower"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.heading);
        Editor editor = makeTestEditor();
        addElement(editor, 5, 5, c.tile, 0x0F, newObjectElement(0, 0, 1, Element::Empty, 0));
        editor.state.cursorX = 5;
        editor.state.cursorY = 5;
        // The snapshot is taken while the dialog is open, and Esc then closes it so the call
        // returns.
        keys("<snap><esc>");
        elementSettingsCommand(editor);
        ASSERT_EQ(memdisplay::snapshots().size(), 1u);
        const ScreenShot& shot = memdisplay::snapshots()[0];
        EXPECT_EQ(labelsOnScreen(shot), c.labels);
        // The heading is searched for anywhere in columns 9 to 48 of row 4, so its exact position
        // is not checked.
        EXPECT_NE(shot.text(9, 4, 40).find(c.heading), std::string::npos);
    }
}

TEST(ElementSettings, OnThePlayerItOpensAndElsewhereDoesNothing) {
    Editor editor = makeTestEditor();
    // Enter on Cycle, typing 2, sets the player's cycle. The player gets the plain P1 to P3 rows.
    keys("<ret>2<ret><snap><esc>");
    elementSettingsCommand(editor);  // the cursor starts on the player
    EXPECT_EQ(currentBoard(editor).elements[0].cycle, 2);
    ASSERT_EQ(memdisplay::snapshots().size(), 1u);
    EXPECT_EQ(labelsOnScreen(memdisplay::snapshots()[0]),
              (std::vector<std::string>{"Cycle", "Colour", "P1", "P2", "P3", "Leader", "Follower"}));

    // Neither the empty cell nor the wall has an element, so both calls return without opening a
    // dialog. The one Esc queued for them is never read, which leaves one key pending.
    editor.state.cursorX = 3;  // an empty cell; a plain wall has no element either
    editor.grid.set(4, 0, Element::Solid, 0x0E);
    keys("<esc>");
    elementSettingsCommand(editor);
    editor.state.cursorX = 4;
    elementSettingsCommand(editor);
    EXPECT_EQ(memdisplay::pendingKeys(), 1u);
}

TEST(ElementSettings, FieldsReachTheSavedRecords) {
    ScratchDir dir;
    auto world = worldWithBoards(3);
    Board& board = *world->boards[0];
    StatusElement tiger = newObjectElement(0, 0, 0, Element::Empty, 0);
    tiger.p1 = 4;
    tiger.p2 = 4;
    // Stored little-endian, the low half 0xFFFF lands at byte 11 as -1, read back as the follower,
    // and the high half 3 lands at byte 13 as the leader.
    tiger.opaqueA = 0x0003FFFF;  // leader 3, follower -1: shown, never changed
    placeElement(board, 1, 0, Element::Tiger, 0x0B, tiger);
    placeElement(board, 2, 0, Element::Pusher, 0x0F, newObjectElement(0, 0, 0, Element::Empty, 0));
    placeElement(board, 3, 0, Element::Passage, 0x1F, newPassageElement(0, 0, 1));
    placeElement(board, 4, 0, Element::Object, 0x0F, objectWithCode("@old\r"));
    writeWorldFile("w.zzt", *world);
    memdisplay::reset();
    keys(
        "<right>E"
        "<ret>9<ret>"                                          // cycle 9
        "<down><down><ret>9<ret>"                              // intelligence 9: stored 8
        "<down><ret>3<ret>"                                    // firing rate 3: stored 2
        "<down><ret>"                                          // fires stars: 128 added
        "<down><ret><down><ret><snap><esc>"                    // leader and follower do nothing
        "<right>E<down><down><ret><ret><ret><ret><esc>"        // pusher: up, down, left, right
        "<right>E<down><down><ret><up><esc>"                   // passage: Esc keeps board 1
        "<ret><up><ret><esc>"                                  // then the title screen
        "<right>E<down><down><ret><right><right><right><ret>"  // object: character 3
        "<down><ret>#end<ret><esc><snap><esc>"                 // edit code, back in the dialog
        "S<ret>yx<quit>");
    EditorRun run = runExtendedEditorWithScript({"w"});
    ASSERT_EQ(run.snapshots.size(), 2u);
    // The leader and follower rows, 11 and 12, show the stored values even though Enter on them
    // changes nothing.
    EXPECT_EQ(valueOnScreen(run.snapshots[0], 11), "3");
    EXPECT_EQ(valueOnScreen(run.snapshots[0], 12), "-1");
    EXPECT_EQ(run.snapshots[1].text(9, 9, 9), "Edit code");
    // The object's new character is drawn on the board while the dialog is still open.
    EXPECT_EQ(run.snapshots[1].charAt(4, 0), 3);  // the board already shows the new character

    const auto bytes = readFileBytes("w.zzt");
    // Element 1 is the tiger. Its cycle is the word at byte 6, set to 9. Intelligence shown as 9
    // is stored one lower, 8, at byte 8. The firing rate is stored one lower, 2, at byte 9, with
    // 128 added for fires stars, giving 130.
    const std::size_t t = elementOffset(bytes, 1);
    EXPECT_EQ(word(bytes, t + 6), 9);
    EXPECT_EQ(bytes[t + 8], 8);
    EXPECT_EQ(bytes[t + 9], 128 + 2);
    EXPECT_EQ(word(bytes, t + 11), -1);
    EXPECT_EQ(word(bytes, t + 13), 3);
    const std::size_t p = elementOffset(bytes, 2);
    // Four presses on the pusher's direction row step through up, down, left and right, so it ends
    // on right, stored as the step words (1, 0) at bytes 2 and 4.
    EXPECT_EQ(word(bytes, p + 2), 1);  // right: step (1, 0)
    EXPECT_EQ(word(bytes, p + 4), 0);
    // Esc left the passage's destination on board 1, then picking the title screen stores 0 at
    // byte 10. Unlike the exit lists, this list offers board 0.
    EXPECT_EQ(bytes[elementOffset(bytes, 3) + 10], 0);
    const std::size_t o = elementOffset(bytes, 4);
    EXPECT_EQ(bytes[o + 8], 3);
    // The new line goes before the old code: #end with a carriage return, then @old with its own,
    // 10 bytes in all. The code length is the word at byte 23, and the code follows the 33-byte
    // record.
    EXPECT_EQ(word(bytes, o + 23), 10);
    EXPECT_EQ(std::string(bytes.begin() + o + 33, bytes.begin() + o + 43), "#end\r@old\r");
}

// The fields of the dialog, on one row each.
TEST(SettingsDialog, NumberFieldsTypeKeepAndCancel) {
    struct Case {
        const char* name;
        int start;
        const char* script;
        int expected;
    };
    // The row's range is 0 to 32767, except in the case starting at 5, whose minimum is 1, so the
    // typed 0 is raised to 1. The first digit replaces an untouched value, but after a Backspace
    // turns 120 into 12, digits append, giving 125.
    const Case cases[] = {
        {"first digit replaces", 100, "<ret>5<ret>", 5},
        {"digits append after Backspace", 120, "<ret><bs>5<ret>", 125},
        {"held to the range", 100, "<ret>99999<ret>", 32767},
        {"below the range", 5, "<ret>0<ret>", 1},
        {"empty keeps", 100, "<ret><bs><bs><bs><ret>", 100},
        {"Esc cancels", 100, "<ret>42<esc>", 100},
        {"untouched keeps a value out of range", -5, "<ret><ret>", -5},
        {"keys without a character are ignored", 100, "<ret><up>7<ret>", 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        memdisplay::reset();
        int applied = 0;
        std::vector<SettingsRow> rows{
            numberRow("N", c.start, c.start == 5 ? 1 : 0, 32767, [&applied](const SettingsRow&) { ++applied; })};
        keys(c.script);
        keys("<esc>");
        settingsDialog("T", rows, memdisplay::method);
        EXPECT_EQ(rows[0].number, c.expected);
        // The apply callback must run exactly once when the value changed and never otherwise. The
        // trailing Esc closes the dialog, so no queued key is left unread.
        EXPECT_EQ(applied, c.expected != c.start ? 1 : 0);
        EXPECT_EQ(memdisplay::pendingKeys(), 0u);
    }
}

TEST(SettingsDialog, TextFieldsKeepCancelAndStopAtTheirLength) {
    struct Case {
        const char* name;
        const char* script;
        std::string expected;
    };
    // kMaxTitleLength is 50 here: Hall plus the first 46 of the 49 typed digits. Unlike the world
    // name, an emptied title is kept empty.
    const Case cases[] = {
        {"typing appends", "<ret>, north<ret>", "Hall, north"},
        {"Esc cancels", "<ret><bs><bs>xx<esc>", "Hall"},
        {"emptied is kept empty", "<ret><bs><bs><bs><bs><ret>", ""},
        {"keys without a character type nothing", "<ret><up><left>!<ret>", "Hall!"},
        {"fifty characters at most", "<ret>0123456789012345678901234567890123456789012345678<ret>",
         "Hall0123456789012345678901234567890123456789012345"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        memdisplay::reset();
        // Returns the code for anything from 32 up and -1 for anything below, so arrow keys type
        // nothing.
        const auto printable = [](int code) { return code >= 32 ? code : -1; };
        std::vector<SettingsRow> rows{textRow("Title", "Hall", kMaxTitleLength, printable, [](const SettingsRow&) {})};
        keys(c.script);
        keys("<esc>");
        settingsDialog("T", rows, memdisplay::method);
        EXPECT_EQ(rows[0].text, c.expected);
        EXPECT_EQ(memdisplay::pendingKeys(), 0u);
    }
}

// A dialog whose rows fit stands from the top with its chosen row in grey; a longer one scrolls as the
// board list does, the chosen row on the frame's marked line. The frame keeps its marks either way.
TEST(SettingsDialog, RowsStandFromTheTopOrScrollWhenLonger) {
    ScratchDir dir;
    memdisplay::reset();
    // Snapshot 0 is the board dialog with Dark chosen, snapshot 1 the world dialog after End, and
    // snapshot 2 the board dialog with the Can fire field opened.
    keys("I<down><down><snap><esc>W<end><snap><esc>I<down><ret><snap><esc><esc><quit>");
    EditorRun run = runExtendedEditorWithScript({});
    ASSERT_EQ(run.snapshots.size(), 3u);
    // A field opens on its own row.
    EXPECT_EQ(valueOnScreen(run.snapshots[2], 7), "255");
    // The opened field is drawn in 0x70 from column 30 to column 50, the 21 columns valueOnScreen
    // reads, and still shows 255.
    EXPECT_EQ(run.snapshots[2].colourAt(30, 7), 0x70);  // untouched: the first digit replaces it
    EXPECT_EQ(run.snapshots[2].colourAt(50, 7), 0x70);
    // The board dialog's nine rows fit, so they stand from row 6, and the chosen Dark row on row 8
    // takes the t colour across the inner frame. The » and « marks stay on row 13, the line where
    // longer dialogs put their chosen row.
    expectScreen(run.snapshots[0],
                 {
                     "☻                       Morvane World                           (1, 1) 0/150",
                     "                                                             Morvane - UNTITLED",
                     "                                                             Size 193",
                     "    ╔═╤═════════════════════════════════════════════╤═╗       L  Load  H  Help",
                     "    ║ │               Board Settings                │ ║       S  Save  Q  Quit",
                     "    ║ ╞═════════════════════════════════════════════╡ ║",
                     "    ║ │  Title                Morvane World         │ ║       I  Info  W  World",
                     "    ║ │  Can fire             255                   │ ║       B  Switch Boards",
                     "    ║ │  Dark                 No                    │ ║",
                     "    ║ │  North exit           None                  │ ║        F1    Item",
                     "    ║ │  South exit           None                  │ ║        F2    Creature",
                     "    ║ │  West exit            None                  │ ║        F3    Terrain",
                     "    ║ │  East exit            None                  │ ║        F4    Enter Text",
                     "    ║ │» Re-enter when zapped No                   «│ ║",
                     "    ║ │  Time limit           0                     │ ║       Space  Plot",
                     "    ║ │                                             │ ║        Tab   Draw",
                     "    ║ │                                             │ ║",
                     "    ║ │                                             │ ║       P  Pattern",
                     "    ║ │                                             │ ║       C  Color",
                     "    ║ │                                             │ ║       V  Blink",
                     "    ║ │                                             │ ║      ▼",
                     "    ╚═╧═════════════════════════════════════════════╧═╝      █▓▒░ ╬│",
                     "                                                                            ▼",
                     "                                                             ▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀ D",
                     "                                                                     ▲",
                 },
                 {
                     "................................................................................",
                     "................................................................................",
                     "................................................................................",
                     "wwwwWWWWWWWWWWwwWWwWwwwwwwwwwwwwwwwwwwwwwwwwdwddwwdddddw........................",
                     "wwwwWwWwwwwwwwwwwwwwwwGGGGGGGGGGGGGGwwwwwwwwwwwwwwwwdwdw........................",
                     "wwwwWwWWWWWWWWWWWWwwWWwWwwwwwwwwwwwwwwwwwwwwwwwwdwdddwww........................",
                     "wwwwWwWwwGGGGGwwwwwwwwwwwwwwwwWWWWWWWWWWWWWwwwwwwwwwwwdw........................",
                     "wwwwWwWWwGGGGGGGGwwwwwwwwwwwwwWWWwwwwwwwwwwwwwwwwwwwwwww........................",
                     "wwwwwwWwtttttttttttttttttttttttttttttttttttttttttttwwwww........................",
                     "wwwwWwwwwGGGGGGGGGGwwwwwwwwwwwWWWWwwwwwwwwwwwwwwwwwwwwww........................",
                     "wwwwwwWwwGGGGGGGGGGwwwwwwwwwwwWWWWwwwwwwwwwwwwwwwwwwwwww........................",
                     "wwwwwwwwwGGGGGGGGGwwwwwwwwwwwwWWWWwwwwwwwwwwwwwwwwwwwwww........................",
                     "wwwwwwwwwGGGGGGGGGwwwwwwwwwwwwWWWWwwwwwwwwwwwwwwwwwwwwww........................",
                     "wwwwwwwgwGGGGGGGGGGGGGGGGGGGGwWWwwwwwwwwwwwwwwwwwwwgWwww........................",
                     "wwwwwwwwwGGGGGGGGGGwwwwwwwwwwwWwwwwwwwwwwwwwwwwwwwwwWwww........................",
                     "wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwWwWw........................",
                     "wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwWwww........................",
                     "wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwWwWw........................",
                     "wwwwdwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwWwWw........................",
                     "wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwWwWw........................",
                     "wwwwdwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwWwWw........................",
                     "wwwwdddddwwddwdwwwwwwwwwwwwwwwwwwwwwwwwWwWWwwWWWWWWWWWWw........................",
                     "................................................................................",
                     "................................................................................",
                     "................................................................................",
                 },
                 kEditorColours);
    // The world dialog is longer than the frame, so End scrolls until its last row, Flag 10,
    // stands on the marked row 13, with the rows below it left blank.
    expectScreen(run.snapshots[1],
                 {
                     "☻                                                               (1, 1) 0/150",
                     "                                                             Morvane - UNTITLED",
                     "                                                             Size 193",
                     "    ╔═╤═════════════════════════════════════════════╤═╗       L  Load  H  Help",
                     "    ║ │               World Settings                │ ║       S  Save  Q  Quit",
                     "    ║ ╞═════════════════════════════════════════════╡ ║",
                     "    ║ │  Flag 3                                     │ ║       I  Info  W  World",
                     "    ║ │  Flag 4                                     │ ║       B  Switch Boards",
                     "    ║ │  Flag 5                                     │ ║",
                     "    ║ │  Flag 6                                     │ ║        F1    Item",
                     "    ║ │  Flag 7                                     │ ║        F2    Creature",
                     "    ║ │  Flag 8                                     │ ║        F3    Terrain",
                     "    ║ │  Flag 9                                     │ ║        F4    Enter Text",
                     "    ║ │» Flag 10                                   «│ ║",
                     "    ║ │                                             │ ║       Space  Plot",
                     "    ║ │                                             │ ║        Tab   Draw",
                     "    ║ │                                             │ ║",
                     "    ║ │                                             │ ║       P  Pattern",
                     "    ║ │                                             │ ║       C  Color",
                     "    ║ │                                             │ ║       V  Blink",
                     "    ║ │                                             │ ║      ▼",
                     "    ╚═╧═════════════════════════════════════════════╧═╝      █▓▒░ ╬│",
                     "                                                                            ▼",
                     "                                                             ▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀ D",
                     "                                                                     ▲",
                 },
                 {
                     "................................................................................",
                     "................................................................................",
                     "................................................................................",
                     "wwwwWWWWWWWWWWwwWWwWwwwwwwwwwwwwwwwwwwwwwwwwdwddwwdddddw........................",
                     "wwwwWwWwwwwwwwwwwwwwwwGGGGGGGGGGGGGGwwwwwwwwwwwwwwwwdwdw........................",
                     "wwwwWwWWWWWWWWWWWWwwWWwWwwwwwwwwwwwwwwwwwwwwwwwwdwdddwww........................",
                     "wwwwWwWwwGGGGGGwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwdw........................",
                     "wwwwWwWWwGGGGGGwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwww........................",
                     "wwwwwwWwwGGGGGGwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwww........................",
                     "wwwwWwwwwGGGGGGwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwww........................",
                     "wwwwwwWwwGGGGGGwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwww........................",
                     "wwwwwwwwwGGGGGGwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwww........................",
                     "wwwwwwwwwGGGGGGwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwww........................",
                     "wwwwwwwgtttttttttttttttttttttttttttttttttttttttttttgWwww........................",
                     "wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwWwww........................",
                     "wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwWwWw........................",
                     "wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwWwww........................",
                     "wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwWwWw........................",
                     "wwwwdwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwWwWw........................",
                     "wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwWwWw........................",
                     "wwwwdwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwWwWw........................",
                     "wwwwdddddwwddwdwwwwwwwwwwwwwwwwwwwwwwwwWwWWwwWWWWWWWWWWw........................",
                     "................................................................................",
                     "................................................................................",
                     "................................................................................",

                 },
                 kEditorColours);
}

}  // namespace
