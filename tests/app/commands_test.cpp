// The world and board commands driven through the whole editor: questions, Save As, Load, New
// world, Clear board, Switch Boards, running the game and the About screen.
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "app/editor_driver.h"
#include "screen/dialogs.h"
#include "support/test_support.h"
#include "world/tiles.h"
#include "world/world_file.h"

namespace fs = std::filesystem;

namespace {

// ---- A copy of the screen taken while a command waits for a key ----

struct Screen {
    std::array<uint8_t, 2000> chars{};
    std::array<uint8_t, 2000> colours{};

    std::string text(int x, int y, int length) const {
        return std::string(reinterpret_cast<const char*>(&chars[y * 80 + x]), static_cast<std::size_t>(length));
    }
    uint8_t colour(int x, int y) const { return colours[y * 80 + x]; }
};

std::vector<Screen> snapshots;
constexpr int kSnapshotMark = 0x5A5A;  // never a key code: getch returns 0..255

Screen currentScreen() {
    Screen screen;
    for (int y = 0; y < 25; ++y)
        for (int x = 0; x < 80; ++x) {
            screen.chars[y * 80 + x] = memdisplay::charAt(x, y);
            screen.colours[y * 80 + x] = memdisplay::colourAt(x, y);
        }
    return screen;
}

int snapshottingGetch() {
    for (;;) {
        int code = memdisplay::method.getch();
        if (code != kSnapshotMark) return code;
        snapshots.push_back(currentScreen());
    }
}

// Copies the screen as it is when the editor reads its next key.
void snapshot() { memdisplay::press(kSnapshotMark); }

int runWithSnapshots(const std::vector<std::string>& args) {
    DisplayMethod method = memdisplay::method;
    method.next = nullptr;
    method.getch = snapshottingGetch;
    std::FILE* in = std::tmpfile();
    std::FILE* out = std::tmpfile();
    int status = runEditor(method, args, in, out);
    std::fclose(in);
    std::fclose(out);
    return status;
}

// ---- Key scripts ----

void right(int steps = 1) {
    for (int i = 0; i < steps; ++i) memdisplay::pressExtended(key::Right);
}

// Plots a solid wall (pattern slot 0) at the cursor.
void plotWall() { memdisplay::press(' '); }

// S, clear the offered name, type `name`, Enter; answers "Overwrite?" when asked and
// dismisses the outcome with Esc.
void saveAs(const std::string& name, char overwriteAnswer = 0) {
    memdisplay::press('S');
    for (int i = 0; i < 8; ++i) memdisplay::press(key::Backspace);
    memdisplay::type(name);
    memdisplay::press(key::Enter);
    if (overwriteAnswer != 0) memdisplay::press(overwriteAnswer);
    memdisplay::press(key::Esc);
}

// ---- Fixtures ----

std::unique_ptr<World> worldWithBoards(const std::vector<std::string>& titles, const std::string& name = "UNTITLED") {
    auto world = newWorld();
    world->boards.clear();
    for (const std::string& title : titles) world->boards.push_back(newBoard(title));
    world->header.lastBoard = static_cast<uint16_t>(titles.size() - 1);
    setWorldName(world->header, name);
    return world;
}

void saveFixture(const std::string& fileName, const World& world) {
    ASSERT_EQ(saveWorld(fileName, world), -1) << fileName;
}

TileGrid boardTiles(const World& world, int board) {
    TileGrid grid;
    const Board& b = *world.boards[board];
    expandTiles(b.tiles.data(), b.tiles.size(), &grid);
    return grid;
}

std::unique_ptr<World> loadSaved(const std::string& fileName) {
    auto world = loadWorld(fileName);
    EXPECT_NE(world, nullptr) << fileName;
    return world;
}

class CommandsTest : public ::testing::Test {
protected:
    void SetUp() override {
        memdisplay::reset();
        snapshots.clear();
        resetCharacterPicker();
    }
    ScratchDir dir;
};

// ---- Quit and the confirmation questions ----

TEST_F(CommandsTest, QuestionsClearThePromptAreaAndWaitForYesOrNo) {
    struct Case {
        char key;
        const char* question;
    };
    for (Case c : {Case{'N', "Make new world?"}, Case{'Z', "Clear board?"}}) {
        SCOPED_TRACE(c.question);
        memdisplay::reset();
        snapshots.clear();
        memdisplay::press(c.key);
        snapshot();
        memdisplay::type("x ");
        memdisplay::pressExtended(key::Up);  // 0 and 72 are each ignored
        memdisplay::press('n');
        snapshot();
        pressQuit();
        runWithSnapshots({});

        ASSERT_EQ(snapshots.size(), 2u);
        const Screen& s = snapshots[0];
        EXPECT_EQ(s.text(61, 3, 15).substr(0, std::string(c.question).size()), c.question);
        EXPECT_EQ(s.colour(61, 3), 0x1F);
        EXPECT_EQ(s.text(61, 4, 3), "y/n");
        EXPECT_EQ(s.colour(61, 4), 0x1E);
        for (int y = 5; y <= 24; ++y)
            for (int x = 60; x <= 79; ++x) ASSERT_EQ(s.chars[y * 80 + x], ' ') << x << "," << y;
        EXPECT_EQ(s.colour(79, 24), 0x1F);
        // Answered n: the side panel's key help is back.
        EXPECT_EQ(snapshots[1].text(60, 3, 20), "  L  Load  H  Help  ");
    }
}

TEST_F(CommandsTest, QuitAsksOnOneRowAndNoGoesOnEditing) {
    memdisplay::press('q');
    snapshot();
    memdisplay::press('x');
    memdisplay::press('N');
    memdisplay::press('Q');
    memdisplay::press('Y');
    EXPECT_EQ(runWithSnapshots({}), 0);

    ASSERT_EQ(snapshots.size(), 1u);
    EXPECT_EQ(snapshots[0].text(61, 3, 9), "Quit? y/n");
    EXPECT_EQ(snapshots[0].colour(61, 3), 0x1F);
    EXPECT_EQ(snapshots[0].colour(67, 3), 0x1E);
    EXPECT_EQ(snapshots[0].text(60, 4, 20), std::string(20, ' '));
    EXPECT_EQ(memdisplay::pendingKeys(), 0u);
}

// ---- New world and Clear board ----

TEST_F(CommandsTest, NewWorldReplacesTheWorldOnlyWhenAnsweredYes) {
    saveFixture("town.zzt", *worldWithBoards({"Square", "Inn"}, "TOWN"));
    memdisplay::press('b');  // onto board 1, where the cursor plots a wall
    memdisplay::pressExtended(key::Down);
    memdisplay::press(key::Enter);
    right(2);
    plotWall();
    memdisplay::press('n');
    memdisplay::press('n');  // declined: board 1 keeps its wall
    saveAs("kept");
    memdisplay::press('N');
    memdisplay::press('Y');
    saveAs("fresh");
    pressQuit();
    runEditorWithScript({"town"});

    auto kept = loadSaved("kept.zzt");
    ASSERT_EQ(kept->header.lastBoard, 1);
    EXPECT_EQ(boardTiles(*kept, 1).code(2, 0), 21);

    auto fresh = loadSaved("fresh.zzt");
    ASSERT_EQ(fresh->header.lastBoard, 0);
    EXPECT_EQ(fresh->boards[0]->title, "Morvane World");
    EXPECT_EQ(fresh->header.currentBoard, 0);
    EXPECT_EQ(worldName(fresh->header), "fresh");  // the new world was UNTITLED again
    TileGrid grid = boardTiles(*fresh, 0);
    EXPECT_EQ(grid.code(0, 0), 4);
    EXPECT_EQ(grid.code(2, 0), 0);
}

TEST_F(CommandsTest, NewWorldOffersUntitledToSaveAs) {
    saveFixture("town.zzt", *worldWithBoards({"Square"}, "TOWN"));
    memdisplay::press('N');
    memdisplay::press('y');
    memdisplay::press('S');
    snapshot();
    memdisplay::press(key::Esc);
    pressQuit();
    runWithSnapshots({"town"});

    ASSERT_EQ(snapshots.size(), 1u);
    EXPECT_EQ(snapshots[0].text(61, 4, 9), "untitled ");
    EXPECT_EQ(memdisplay::title(), "Morvane - UNTITLED");
}

TEST_F(CommandsTest, ClearBoardKeepsTitleAndIndexAndDropsEveryElement) {
    auto world = worldWithBoards({"First", "Cave"}, "CAVES");
    Board& cave = *world->boards[1];
    cave.elements[0].x = 10;
    cave.elements[0].y = 5;
    StatusElement object = newObjectElement(3, 3, 'A', 0, 0);
    object.code = {'@', 'b', 'o', 'b'};
    object.codeLength = 4;
    cave.elements[1] = object;
    cave.elements[2] = newBombElement(4, 4);
    cave.info.lastStatus = 2;
    cave.info.infoBytes[0] = 7;
    world->header.currentBoard = 1;
    saveFixture("caves.zzt", *world);
    auto before = loadSaved("caves.zzt");

    memdisplay::press('z');
    memdisplay::press('y');
    saveAs("caves", 'y');
    pressQuit();
    runEditorWithScript({"caves"});

    auto after = loadSaved("caves.zzt");
    ASSERT_EQ(after->header.lastBoard, 1);
    const Board& cleared = *after->boards[1];
    EXPECT_EQ(cleared.title, "Cave");
    EXPECT_EQ(cleared.info.lastStatus, 0);
    EXPECT_EQ(cleared.elements[0].x, 1);
    EXPECT_EQ(cleared.elements[0].y, 1);
    EXPECT_EQ(cleared.info.infoBytes[0], 255);  // a new board's properties
    TileGrid grid = boardTiles(*after, 1);
    EXPECT_EQ(grid.code(0, 0), 4);
    EXPECT_EQ(grid.colour(0, 0), 0x1F);
    EXPECT_EQ(grid.code(9, 4), 0);
    EXPECT_EQ(after->boards[0]->tiles, before->boards[0]->tiles);
    EXPECT_EQ(worldName(after->header), "CAVES");
}

// ---- Save As ----

TEST_F(CommandsTest, SaveAsOffersTheFileNameAndWritesUnderTheTypedOne) {
    saveFixture("town.zzt", *worldWithBoards({"Square"}, "TOWN"));
    memdisplay::press('S');
    snapshot();
    memdisplay::type("2");
    memdisplay::press(key::Enter);
    snapshot();
    memdisplay::press(key::Esc);
    pressQuit();
    runWithSnapshots({"town"});

    ASSERT_EQ(snapshots.size(), 2u);
    const Screen& field = snapshots[0];
    EXPECT_EQ(field.text(61, 3, 7), "Save As");
    EXPECT_EQ(field.colour(61, 3), 0x1F);
    EXPECT_EQ(field.text(61, 4, 13), "town     .zzt");
    for (int x = 61; x <= 69; ++x) EXPECT_EQ(field.colour(x, 4), 0x0F) << x;
    EXPECT_EQ(field.colour(70, 4), 0x1F);
    EXPECT_EQ(field.text(60, 5, 20), std::string(20, ' '));

    const Screen& written = snapshots[1];
    EXPECT_EQ(written.text(61, 4, 5), "town2");
    EXPECT_EQ(written.text(61, 5, 10), std::string(10, ' '));  // no question: town2.zzt was new
    EXPECT_EQ(written.text(61, 6, 8), "Written.");
    EXPECT_EQ(written.colour(61, 6), 0x1F);

    auto saved = loadSaved("town2.zzt");
    EXPECT_EQ(worldName(saved->header), "TOWN");  // a named world keeps its name
    EXPECT_EQ(memdisplay::title(), "Morvane - town2");
    EXPECT_EQ(memdisplay::text(71, 1, 5), "town2");
}

TEST_F(CommandsTest, SaveAsNamesAnUntitledWorldAfterTheFile) {
    right();
    plotWall();
    saveAs("CAVES");
    pressQuit();
    runEditorWithScript({});

    auto saved = loadSaved("CAVES.zzt");
    EXPECT_EQ(saved->header.nameLength, 5);
    EXPECT_EQ(worldName(saved->header), "CAVES");
    EXPECT_EQ(boardTiles(*saved, 0).code(1, 0), 21);
    EXPECT_EQ(memdisplay::title(), "Morvane - CAVES");
}

TEST_F(CommandsTest, SaveAsFieldFiltersWhatIsTyped) {
    memdisplay::press('S');
    for (int i = 0; i < 8; ++i) memdisplay::press(key::Backspace);
    memdisplay::press(key::Enter);  // ignored on an empty name
    memdisplay::type("a.b/ !-_");
    memdisplay::pressExtended(key::Up);  // its 72 types H
    memdisplay::pressExtended(key::F1);  // 59 is refused
    memdisplay::type("9xzw");            // w would be a ninth character
    snapshot();
    memdisplay::press(key::Backspace);
    memdisplay::type("yq");
    memdisplay::press(key::Enter);
    memdisplay::press(key::Esc);
    pressQuit();
    runWithSnapshots({});

    ASSERT_EQ(snapshots.size(), 1u);
    EXPECT_EQ(snapshots[0].text(61, 4, 9), "ab-_H9xz ");
    EXPECT_TRUE(fs::exists("ab-_H9xy.zzt"));
    EXPECT_EQ(memdisplay::title(), "Morvane - ab-_H9xy");
}

TEST_F(CommandsTest, SaveAsFieldStartsFromTheBaseNameOfALongPath) {
    fs::create_directory("maps");
    saveFixture("maps/old.world.zzt", *worldWithBoards({"Square"}));
    saveFixture("maps/a b+c-long_name.zzt", *worldWithBoards({"Square"}));
    memdisplay::press('S');
    snapshot();
    memdisplay::press(key::Esc);
    pressQuit();
    runWithSnapshots({"maps/old.world.zzt"});
    memdisplay::reset();
    memdisplay::press('S');
    snapshot();
    memdisplay::press(key::Esc);
    pressQuit();
    runWithSnapshots({"maps/a b+c-long_name.zzt"});

    ASSERT_EQ(snapshots.size(), 2u);
    EXPECT_EQ(snapshots[0].text(61, 4, 9), "old      ");
    EXPECT_EQ(snapshots[1].text(61, 4, 9), "abc-long ");
    // Esc wrote nothing.
    EXPECT_FALSE(fs::exists("old.zzt"));
    EXPECT_FALSE(fs::exists("abc-long.zzt"));
}

TEST_F(CommandsTest, OverwriteDeclinedWritesNothingButKeepsTheNewName) {
    writeFileBytes("cave.zzt", {'o', 'l', 'd'});
    // A dangling link cannot be opened, yet a file of that name is there.
    ASSERT_EQ(symlink("nowhere/at/all.zzt", "link.zzt"), 0);
    right();
    plotWall();
    memdisplay::press('S');
    for (int i = 0; i < 8; ++i) memdisplay::press(key::Backspace);
    memdisplay::type("cave");
    memdisplay::press(key::Enter);
    snapshot();
    memdisplay::type("x");
    memdisplay::press('n');
    saveAs("link", 'N');
    pressQuit();
    runWithSnapshots({});

    ASSERT_EQ(snapshots.size(), 1u);
    EXPECT_EQ(snapshots[0].text(61, 5, 14), "Overwrite? y/n");
    EXPECT_EQ(snapshots[0].colour(61, 5), 0x1F);
    EXPECT_EQ(snapshots[0].colour(72, 5), 0x1E);
    EXPECT_EQ(readFileBytes("cave.zzt"), (std::vector<uint8_t>{'o', 'l', 'd'}));
    EXPECT_TRUE(fs::is_symlink("link.zzt"));
    EXPECT_FALSE(fs::exists("nowhere"));
    EXPECT_EQ(memdisplay::title(), "Morvane - link");
}

TEST_F(CommandsTest, OverwriteAcceptedReplacesTheFile) {
    saveFixture("cave.zzt", *worldWithBoards({"Old"}));
    right(3);
    plotWall();
    saveAs("cave", 'y');
    pressQuit();
    runEditorWithScript({});

    auto saved = loadSaved("cave.zzt");
    EXPECT_EQ(saved->boards[0]->title, "Morvane World");
    EXPECT_EQ(boardTiles(*saved, 0).code(3, 0), 21);
}

TEST_F(CommandsTest, FailedSaveSaysWhyAndKeepsTheFile) {
    fs::create_directory("dir.zzt");
    memdisplay::press('S');
    for (int i = 0; i < 8; ++i) memdisplay::press(key::Backspace);
    memdisplay::type("dir");
    memdisplay::press(key::Enter);
    memdisplay::press('y');  // a directory of that name exists
    snapshot();
    memdisplay::press(key::Esc);
    pressQuit();
    runWithSnapshots({});

    ASSERT_EQ(snapshots.size(), 1u);
    EXPECT_EQ(snapshots[0].text(61, 6, 12), "Not written:");
    EXPECT_EQ(snapshots[0].colour(61, 6), 0x1F);
    EXPECT_EQ(snapshots[0].text(61, 7, 17), "it is a directory");
    EXPECT_NE(snapshots[0].text(61, 6, 8), "Written.");
    EXPECT_TRUE(fs::is_directory("dir.zzt"));
    EXPECT_TRUE(fs::is_empty("dir.zzt"));
    EXPECT_EQ(memdisplay::title(), "Morvane - dir");  // the renaming stands, as after a declined overwrite
}

TEST_F(CommandsTest, SaveRefusedForABoardTooLargeForItsSizeField) {
    // One object with 30000 bytes of code, copied twice more, passes the 65535-byte board record.
    auto world = worldWithBoards({"Library"});
    Board& board = *world->boards[0];
    StatusElement book = newObjectElement(2, 1, 'B', 0, 0);
    book.code.assign(30000, 'x');
    book.codeLength = 30000;
    board.elements[1] = book;
    board.info.lastStatus = 1;
    TileGrid grid = boardTiles(*world, 0);
    grid.set(1, 0, 36, 0x0F);
    board.tiles = compressTiles(grid);
    saveFixture("big.zzt", *world);
    std::vector<uint8_t> before = readFileBytes("big.zzt");

    right();
    memdisplay::pressExtended(key::Insert);  // grab the object
    for (int i = 0; i < 6; ++i) memdisplay::press('p');
    right();
    memdisplay::press(' ');
    right();
    memdisplay::press(' ');
    memdisplay::press('S');
    memdisplay::press(key::Enter);
    memdisplay::press('y');
    snapshot();
    memdisplay::press(key::Esc);
    pressQuit();
    runWithSnapshots({"big.zzt"});

    ASSERT_EQ(snapshots.size(), 1u);
    EXPECT_EQ(snapshots[0].text(61, 6, 12), "Not written:");
    EXPECT_EQ(snapshots[0].text(61, 7, 18), "a board is too big");
    EXPECT_EQ(readFileBytes("big.zzt"), before);
}

TEST_F(CommandsTest, SaveWithoutPermissionSaysSo) {
    auto refusedSave = [] {
        fs::create_directory("locked");
        fs::current_path("locked");
        chmod(".", 0555);
        memdisplay::press('S');
        memdisplay::press(key::Enter);
        snapshot();
        memdisplay::press(key::Esc);
        pressQuit();
        runWithSnapshots({});
        chmod(".", 0755);
        fs::current_path("..");

        ASSERT_EQ(snapshots.size(), 1u);
        EXPECT_EQ(snapshots[0].text(61, 7, 13), "no permission");
        EXPECT_FALSE(fs::exists("locked/untitled.zzt"));
    };
    EXPECT_TRUE(runUnprivileged(refusedSave));
}

TEST_F(CommandsTest, SaveAsStoresTheCurrentBoardAndAKeyAfterWrittenIsConsumedAlone) {
    auto world = worldWithBoards({"First", "Second"});
    saveFixture("two.zzt", *world);
    memdisplay::press('b');
    memdisplay::pressExtended(key::Down);
    memdisplay::press(key::Enter);  // board 1
    right(4);
    plotWall();
    memdisplay::press('S');
    memdisplay::press(key::Enter);
    memdisplay::press('y');
    // At "Written." the 0 of Up is taken; its 72 reaches the main loop as H, the About screen.
    memdisplay::pressExtended(key::Up);
    snapshot();
    memdisplay::press(key::Esc);
    pressQuit();
    runWithSnapshots({"two.zzt"});

    ASSERT_EQ(snapshots.size(), 1u);
    EXPECT_EQ(snapshots[0].text(24, 4, 13), "About Morvane");
    auto saved = loadSaved("two.zzt");
    EXPECT_EQ(saved->header.currentBoard, 1);
    EXPECT_EQ(boardTiles(*saved, 1).code(4, 0), 21);
    EXPECT_EQ(boardTiles(*saved, 0).code(4, 0), 0);
}

// ---- Load ----

TEST_F(CommandsTest, LoadListsWorldFilesInByteOrderAndOpensTheChosenOne) {
    saveFixture("B.ZZT", *worldWithBoards({"Bee"}, "BEE"));
    saveFixture("a.zzt", *worldWithBoards({"Ay"}, "AY"));
    auto c = worldWithBoards({"Cee 0", "Cee 1", "Cee 2"}, "CEE");
    c->header.currentBoard = 2;
    saveFixture("c.Zzt", *c);
    writeFileBytes("readme.txt", {'h', 'i'});

    memdisplay::press('L');
    snapshot();
    memdisplay::pressExtended(key::Down);
    memdisplay::pressExtended(key::Down);
    memdisplay::press(key::Enter);
    snapshot();
    memdisplay::press('S');
    snapshot();
    memdisplay::press(key::Esc);
    pressQuit();
    runWithSnapshots({});

    ASSERT_EQ(snapshots.size(), 3u);
    EXPECT_EQ(snapshots[0].text(9, 13, 5), "B.ZZT");
    EXPECT_EQ(snapshots[0].text(9, 14, 5), "a.zzt");
    EXPECT_EQ(snapshots[0].text(9, 15, 5), "c.Zzt");
    EXPECT_EQ(snapshots[0].text(9, 16, 10), std::string(10, ' '));
    // Opened on the header's current board, its title centred on row 0.
    EXPECT_EQ(snapshots[1].text(30 - 2, 0, 5), "Cee 2");
    EXPECT_EQ(snapshots[1].colour(28, 0), 0x70);
    EXPECT_EQ(snapshots[1].text(71, 1, 3), "CEE");
    EXPECT_EQ(snapshots[2].text(61, 4, 9), "c        ");
}

TEST_F(CommandsTest, LoadOpensBoardZeroWhenTheCurrentBoardIsPastTheLast) {
    auto world = worldWithBoards({"Zero", "One"});
    world->header.currentBoard = 9;
    saveFixture("w.zzt", *world);
    memdisplay::press('L');
    memdisplay::press(key::Enter);
    right(5);
    plotWall();
    memdisplay::press('S');
    memdisplay::press(key::Enter);
    memdisplay::press('y');
    memdisplay::press(key::Esc);
    pressQuit();
    runEditorWithScript({});

    auto saved = loadSaved("w.zzt");
    EXPECT_EQ(saved->header.currentBoard, 0);
    EXPECT_EQ(boardTiles(*saved, 0).code(5, 0), 21);
}

TEST_F(CommandsTest, LoadOfAnUnreadableFileKeepsTheWorldBeingEdited) {
    saveFixture("home.zzt", *worldWithBoards({"Home", "Yard"}, "HOME"));
    writeFileBytes("broken.zzt", {0xFF, 0xFF, 0x00});
    memdisplay::press('b');
    memdisplay::pressExtended(key::Down);
    memdisplay::press(key::Enter);  // board 1
    right(7);
    plotWall();
    memdisplay::press('L');
    memdisplay::press(key::Enter);  // broken.zzt sorts first
    snapshot();
    memdisplay::press(' ');
    snapshot();
    memdisplay::press('S');
    memdisplay::press(key::Enter);
    memdisplay::press('y');
    memdisplay::press(key::Esc);
    pressQuit();
    runWithSnapshots({"home"});

    ASSERT_EQ(snapshots.size(), 2u);
    EXPECT_EQ(snapshots[0].text(61, 3, 11), "Not loaded:");
    EXPECT_EQ(snapshots[0].text(61, 4, 15), "not a ZZT world");
    EXPECT_EQ(snapshots[1].text(71, 1, 4), "HOME");
    EXPECT_EQ(snapshots[1].text(60, 3, 20), "  L  Load  H  Help  ");
    EXPECT_EQ(snapshots[1].text(28, 0, 4), "Yard");
    EXPECT_EQ(readFileBytes("broken.zzt"), (std::vector<uint8_t>{0xFF, 0xFF, 0x00}));
    // Saved under the old name ("home", as typed), with the edit on board 1.
    auto saved = loadSaved("home.zzt");
    EXPECT_EQ(saved->header.currentBoard, 1);
    EXPECT_EQ(boardTiles(*saved, 1).code(7, 0), 21);
}

// ---- Switch Boards ----

TEST_F(CommandsTest, SwitchingBoardsKeepsEditsAndTheCursor) {
    right(3);
    plotWall();
    memdisplay::press('B');
    memdisplay::pressExtended(key::Down);  // "Add new board"
    memdisplay::press(key::Enter);
    memdisplay::type("Cellar");
    memdisplay::press(key::Enter);
    snapshot();
    memdisplay::pressExtended(key::Down);
    plotWall();  // at (3, 1) of the new board
    memdisplay::pressExtended(66);  // F8: the list opens on board 1
    memdisplay::pressExtended(key::Up);
    memdisplay::press(key::Enter);
    snapshot();
    memdisplay::press('b');
    memdisplay::press(key::Esc);  // left without a choice
    saveAs("house");
    pressQuit();
    runWithSnapshots({});

    ASSERT_EQ(snapshots.size(), 2u);
    const Screen& cellar = snapshots[0];
    EXPECT_EQ(cellar.text(27, 0, 6), "Cellar");
    EXPECT_EQ(cellar.chars[0], 2);    // the new board's player at the top left
    EXPECT_EQ(cellar.chars[3], ' ');  // board 0's wall is not on it
    const Screen& back = snapshots[1];
    EXPECT_EQ(back.chars[3], 0xDB);
    EXPECT_EQ(back.chars[1 * 80 + 3], ' ');
    EXPECT_EQ(memdisplay::cursorX(), 3);

    auto saved = loadSaved("house.zzt");
    ASSERT_EQ(saved->header.lastBoard, 1);
    EXPECT_EQ(saved->header.currentBoard, 0);
    EXPECT_EQ(saved->boards[1]->title, "Cellar");
    EXPECT_EQ(boardTiles(*saved, 0).code(3, 0), 21);
    EXPECT_EQ(boardTiles(*saved, 0).code(3, 1), 0);
    EXPECT_EQ(boardTiles(*saved, 1).code(3, 1), 21);
    EXPECT_EQ(boardTiles(*saved, 1).code(0, 0), 4);
}

// ---- Running the game ----

class RunGameTest : public CommandsTest {
protected:
    void SetUp() override {
        CommandsTest::SetUp();
        fs::create_directory("bin");
        argsFile = (dir.path() / "zzt-args").string();
        std::ofstream script("bin/zzt");
        script << "#!/bin/sh\nfor a in \"$@\"; do printf '[%s]\\n' \"$a\"; done >> '" << argsFile << "'\n";
        script.close();
        chmod("bin/zzt", 0755);
        const char* path = std::getenv("PATH");
        oldPath = path != nullptr ? path : "";
        setenv("PATH", ((dir.path() / "bin").string() + ":" + oldPath).c_str(), 1);
    }
    void TearDown() override { setenv("PATH", oldPath.c_str(), 1); }

    std::string recordedArguments() {
        std::ifstream in(argsFile);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    std::string argsFile;
    std::string oldPath;
};

TEST_F(RunGameTest, RunsZztWithTheFileNameAndGivesTheScreenBack) {
    right(2);
    plotWall();
    memdisplay::press('r');
    pressQuit();
    runEditorWithScript({});

    EXPECT_EQ(recordedArguments(), "[untitled.zzt]\n");
    EXPECT_EQ(memdisplay::endCount(), 2);  // around the game, and at the end
    EXPECT_EQ(memdisplay::initCount(), 2);
    EXPECT_EQ(memdisplay::charAt(2, 0), 0xDB);  // board drawn again with the unsaved wall
    EXPECT_EQ(memdisplay::text(60, 1, 10), " Morvane -");
    EXPECT_FALSE(fs::exists("untitled.zzt"));  // nothing is written first
}

TEST_F(RunGameTest, NamesReachZztAsOneArgumentAndNeverAsAnOption) {
    // Listed in this order; the long one is opened and passed whole.
    const std::vector<std::string> names = {"-x.zzt", "a-world-with-a-long-name.zzt", "sp ace$(id).zzt",
                                            "x;touch pwned.zzt"};
    for (const std::string& name : names) saveFixture(name, *worldWithBoards({"Any"}));
    for (int pick = 0; pick < 4; ++pick) {
        memdisplay::press('L');
        for (int i = 0; i < pick; ++i) memdisplay::pressExtended(key::Down);
        memdisplay::press(key::Enter);
        memdisplay::press('R');
    }
    pressQuit();
    runEditorWithScript({});

    EXPECT_EQ(recordedArguments(),
              "[./-x.zzt]\n[a-world-with-a-long-name.zzt]\n[sp ace$(id).zzt]\n[x;touch pwned.zzt]\n");
    EXPECT_FALSE(fs::exists("pwned.zzt"));
}

TEST_F(RunGameTest, AMissingGameIsNotReported) {
    setenv("PATH", (dir.path() / "empty").string().c_str(), 1);
    memdisplay::press('R');
    right();
    plotWall();
    snapshot();
    pressQuit();
    EXPECT_EQ(runWithSnapshots({}), 0);
    EXPECT_EQ(memdisplay::initCount(), 2);
    ASSERT_EQ(snapshots.size(), 1u);
    EXPECT_EQ(snapshots[0].chars[1], 0xDB);
    EXPECT_EQ(snapshots[0].text(60, 3, 20), "  L  Load  H  Help  ");
}

// ---- About ----

TEST_F(CommandsTest, AboutStaysUntilEnterOrEsc) {
    right(30);
    memdisplay::press('h');
    memdisplay::type("xq ");
    memdisplay::pressExtended(key::Down);
    snapshot();
    memdisplay::press(key::Enter);
    memdisplay::press('H');
    memdisplay::press(key::Esc);
    pressQuit();
    runWithSnapshots({});

    ASSERT_EQ(snapshots.size(), 1u);
    const Screen& s = snapshots[0];
    EXPECT_EQ(s.text(24, 4, 13), "About Morvane");
    EXPECT_EQ(s.text(9, 12, 23), "Morvane R5, Version 0.3");
    EXPECT_EQ(s.colour(24, 4), 0x0A);
    EXPECT_EQ(s.colour(9, 12), 0x0A);
    EXPECT_EQ(s.colour(29, 12), 0x0A);
    for (int row : {13, 14}) {
        EXPECT_NE(s.text(9, row, 10), std::string(10, ' '));
        EXPECT_EQ(s.colour(9, row), 0x0A);
    }
    EXPECT_EQ(s.chars[3 * 80 + 4], 0xC9);  // the window frame
    EXPECT_EQ(s.text(60, 3, 20), "  L  Load  H  Help  ");
    // Closed: the board is back and the cursor on its cell.
    EXPECT_EQ(memdisplay::text(4, 3, 51), std::string(51, ' '));
    EXPECT_EQ(memdisplay::cursorX(), 30);
    EXPECT_EQ(memdisplay::pendingKeys(), 0u);
}

}  // namespace
