// The world and board commands driven through the whole editor: questions, Save As, Load, New
// world, Clear board, Switch Boards, running the game and the About screen.
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "screen/dialogs.h"
#include "support/editor_driver.h"
#include "support/fixtures.h"
#include "support/test_support.h"
#include "world/elements.h"
#include "world/tiles.h"
#include "world/world_file.h"

namespace fs = std::filesystem;

namespace {

// ---- Key scripts ----

// S, clear the offered name, type `name`, Enter; answers "Overwrite?" when asked and
// dismisses the outcome with Esc.
std::string saveAs(const std::string& name, char overwriteAnswer = 0) {
    // Eight backspaces clear the offered name, which fills at most eight places; e.g.
    // saveAs("cave", 'y') gives S, eight backspaces, cave, Enter, y, Esc.
    std::string script = "S" + times(8, "<bs>") + name + "<ret>";
    if (overwriteAnswer != 0) script += overwriteAnswer;
    return script + "<esc>";
}

// ---- Fixtures ----

// A Unix socket bound at `path`, as a server may leave one named like a world.
class BoundSocket {
public:
    // Binds a stream socket at the path so a file of that name exists but is neither regular nor a
    // directory; a failed bind fails the test without stopping it.
    explicit BoundSocket(const char* path) : fd_(::socket(AF_UNIX, SOCK_STREAM, 0)) {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        // At most size - 1 bytes are copied into the zeroed address, so the last byte of sun_path
        // stays zero and the path is terminated.
        std::strncpy(address.sun_path, path, sizeof address.sun_path - 1);
        EXPECT_EQ(::bind(fd_, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    }
    ~BoundSocket() { ::close(fd_); }
    BoundSocket(const BoundSocket&) = delete;
    BoundSocket& operator=(const BoundSocket&) = delete;

private:
    int fd_;
};

void saveFixture(const std::string& fileName, const World& world) {
    ASSERT_EQ(saveWorld(fileName, world), -1) << fileName;
}

// Expands a stored board's compressed tiles into a grid the tests can read cell by cell.
TileGrid boardTiles(const World& world, int board) {
    TileGrid grid;
    const Board& b = *world.boards[board];
    expandTiles(b.tiles.data(), b.tiles.size(), &grid);
    return grid;
}

// A failed load marks the test failed and returns null.
std::unique_ptr<World> loadSaved(const std::string& fileName) {
    auto world = loadWorld(fileName);
    EXPECT_NE(world, nullptr) << fileName;
    return world;
}

class CommandsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Every test starts with an empty screen and key queue and the character picker reset.
        memdisplay::reset();
        resetCharacterPicker();
    }
    ScratchDir dir;
};

// ---- Quit and the confirmation questions ----

TEST_F(CommandsTest, QuestionsClearThePromptAreaAndWaitForYesOrNo) {
    struct Case {
        const char* key;
        const char* question;
    };
    for (Case c : {Case{"N", "Make new world?"}, Case{"Z", "Clear board?"}}) {
        SCOPED_TRACE(c.question);
        memdisplay::reset();
        keys(c.key);
        keys("<snap>x <up>");  // 0 and 72 are each ignored
        keys("n<snap><quit>");
        EditorRun run = runEditorWithScript({});

        // Two snapshots: one with the question shown, one after answering n.
        ASSERT_EQ(run.snapshots.size(), 2u);
        const ScreenShot& s = run.snapshots[0];
        // The question sits on row 3 in white on blue, y/n on row 4 in yellow on blue, and rows 5
        // to 24 of the side panel are blanked.
        EXPECT_EQ(s.text(61, 3, 15).substr(0, std::string(c.question).size()), c.question);
        EXPECT_EQ(s.colourAt(61, 3), 0x1F);
        EXPECT_EQ(s.text(61, 4, 3), "y/n");
        EXPECT_EQ(s.colourAt(61, 4), 0x1E);
        for (int y = 5; y <= 24; ++y)
            for (int x = 60; x <= 79; ++x) ASSERT_EQ(s.chars[y * 80 + x], ' ') << x << "," << y;
        EXPECT_EQ(s.colourAt(79, 24), 0x1F);
        // Answered n: the side panel's key help is back.
        EXPECT_EQ(run.snapshots[1].text(60, 3, 20), "  L  Load  H  Help  ");
    }
}

TEST_F(CommandsTest, QuitAsksOnOneRowAndNoGoesOnEditing) {
    // q asks, x is ignored, N answers no and editing goes on; Q asks again and Y quits with status
    // 0, leaving no key unread.
    keys("q<snap>xNQY");
    EditorRun run = runEditorWithScript({});
    EXPECT_EQ(run.status, 0);

    ASSERT_EQ(run.snapshots.size(), 1u);
    EXPECT_EQ(run.snapshots[0].text(61, 3, 9), "Quit? y/n");
    EXPECT_EQ(run.snapshots[0].colourAt(61, 3), 0x1F);
    EXPECT_EQ(run.snapshots[0].colourAt(67, 3), 0x1E);
    EXPECT_EQ(run.snapshots[0].text(60, 4, 20), std::string(20, ' '));
    EXPECT_EQ(memdisplay::pendingKeys(), 0u);
}

// ---- New world and Clear board ----

TEST_F(CommandsTest, NewWorldReplacesTheWorldOnlyWhenAnsweredYes) {
    // Opens town on board 0, which is its current board.
    saveFixture("town.zzt", *worldWithBoards({"Square", "Inn"}, "TOWN"));
    keys("b");                             // onto board 1, where the cursor plots a wall
    keys("<down><ret><right><right> nn");  // declined: board 1 keeps its wall
    // Saved as kept before N Y and as fresh after it, so the two files show the world before and
    // after it was replaced.
    keys(saveAs("kept") + "NY" + saveAs("fresh") + "<quit>");
    runEditorWithScript({"town"});

    auto kept = loadSaved("kept.zzt");
    ASSERT_EQ(kept->header.lastBoard, 1);
    EXPECT_EQ(boardTiles(*kept, 1).element(2, 0), Element::Solid);

    auto fresh = loadSaved("fresh.zzt");
    ASSERT_EQ(fresh->header.lastBoard, 0);
    EXPECT_EQ(fresh->boards[0]->title, "Morvane World");
    EXPECT_EQ(fresh->header.currentBoard, 0);
    EXPECT_EQ(worldName(fresh->header), "fresh");  // the new world was UNTITLED again
    TileGrid grid = boardTiles(*fresh, 0);
    // The new world's board has the player at the top left and none of the old wall.
    EXPECT_EQ(grid.element(0, 0), Element::Player);
    EXPECT_EQ(grid.element(2, 0), Element::Empty);
}

TEST_F(CommandsTest, NewWorldOffersUntitledToSaveAs) {
    saveFixture("town.zzt", *worldWithBoards({"Square"}, "TOWN"));
    // After a new world the Save As field offers untitled and the window title is back to
    // UNTITLED.
    keys("NyS<snap><esc><quit>");
    EditorRun run = runEditorWithScript({"town"});

    ASSERT_EQ(run.snapshots.size(), 1u);
    EXPECT_EQ(run.snapshots[0].text(61, 4, 9), "untitled ");
    EXPECT_EQ(memdisplay::title(), "Morvane - UNTITLED");
}

TEST_F(CommandsTest, ClearBoardKeepsTitleAndIndexAndDropsEveryElement) {
    auto world = worldWithBoards({"First", "Cave"}, "CAVES");
    Board& cave = *world->boards[1];
    cave.elements[0].x = 10;
    cave.elements[0].y = 5;
    // Board 1 gets an object with code, a bomb and a changed info byte, so the clear has something
    // to drop.
    StatusElement object = newObjectElement(3, 3, 'A', Element::Empty, 0);
    object.code = {'@', 'b', 'o', 'b'};
    object.codeLength = 4;
    cave.elements[1] = object;
    cave.elements[2] = newBombElement(4, 4);
    cave.info.lastStatus = 2;
    cave.info.infoBytes[0] = 7;
    // The editor opens on the cave, so Z clears that board and not board 0.
    world->header.currentBoard = 1;
    saveFixture("caves.zzt", *world);
    auto before = loadSaved("caves.zzt");

    // Z, then y to clear; the save then overwrites caves.zzt with y.
    keys("zy" + saveAs("caves", 'y') + "<quit>");
    runEditorWithScript({"caves"});

    auto after = loadSaved("caves.zzt");
    ASSERT_EQ(after->header.lastBoard, 1);
    const Board& cleared = *after->boards[1];
    EXPECT_EQ(cleared.title, "Cave");
    EXPECT_EQ(cleared.info.lastStatus, 0);
    // The player element returns to 1-based (1, 1), the top-left cell where the player tile now
    // stands.
    EXPECT_EQ(cleared.elements[0].x, 1);
    EXPECT_EQ(cleared.elements[0].y, 1);
    EXPECT_EQ(cleared.info.infoBytes[0], 255);  // a new board's properties
    TileGrid grid = boardTiles(*after, 1);
    EXPECT_EQ(grid.element(0, 0), Element::Player);
    EXPECT_EQ(grid.colour(0, 0), 0x1F);
    EXPECT_EQ(grid.element(9, 4), Element::Empty);
    // Board 0 is written back byte for byte as it was.
    EXPECT_EQ(after->boards[0]->tiles, before->boards[0]->tiles);
    EXPECT_EQ(worldName(after->header), "CAVES");
}

// ---- Save As ----

TEST_F(CommandsTest, SaveAsOffersTheFileNameAndWritesUnderTheTypedOne) {
    saveFixture("town.zzt", *worldWithBoards({"Square"}, "TOWN"));
    // S shows the field, 2 is appended to the offered town, and Enter writes town2.zzt.
    keys("S<snap>2<ret><snap><esc><quit>");
    EditorRun run = runEditorWithScript({"town"});

    ASSERT_EQ(run.snapshots.size(), 2u);
    const ScreenShot& field = run.snapshots[0];
    EXPECT_EQ(field.text(61, 3, 7), "Save As");
    EXPECT_EQ(field.colourAt(61, 3), 0x1F);
    // The name fills nine places in white on black, padded with spaces, before a fixed .zzt.
    EXPECT_EQ(field.text(61, 4, 13), "town     .zzt");
    for (int x = 61; x <= 69; ++x) EXPECT_EQ(field.colourAt(x, 4), 0x0F) << x;
    EXPECT_EQ(field.colourAt(70, 4), 0x1F);
    EXPECT_EQ(field.text(60, 5, 20), std::string(20, ' '));

    const ScreenShot& written = run.snapshots[1];
    EXPECT_EQ(written.text(61, 4, 5), "town2");
    EXPECT_EQ(written.text(61, 5, 10), std::string(10, ' '));  // no question: town2.zzt was new
    EXPECT_EQ(written.text(61, 6, 8), "Written.");
    EXPECT_EQ(written.colourAt(61, 6), 0x1F);

    auto saved = loadSaved("town2.zzt");
    EXPECT_EQ(worldName(saved->header), "TOWN");  // a named world keeps its name
    EXPECT_EQ(memdisplay::title(), "Morvane - town2");
    EXPECT_EQ(memdisplay::text(71, 1, 5), "town2");
}

TEST_F(CommandsTest, SaveAsNamesAnUntitledWorldAfterTheFile) {
    // A wall plotted at (1, 0) marks the world as edited before the save.
    keys("<right> " + saveAs("CAVES") + "<quit>");
    runEditorWithScript({});

    auto saved = loadSaved("CAVES.zzt");
    // A world with no name takes the typed file name, here its five letters.
    EXPECT_EQ(saved->header.nameLength, 5);
    EXPECT_EQ(worldName(saved->header), "CAVES");
    EXPECT_EQ(boardTiles(*saved, 0).element(1, 0), Element::Solid);
    EXPECT_EQ(memdisplay::title(), "Morvane - CAVES");
}

TEST_F(CommandsTest, SaveAsFieldFiltersWhatIsTyped) {
    keys("S" + times(8, "<bs>") + "<ret>");  // ignored on an empty name
    keys("a.b/ !-_<up>");                    // its 72 types H
    keys("<f1>");                            // 59 is refused
    keys("9xzw");                            // w would be a ninth character
    keys("<snap><bs>yq<ret><esc><quit>");
    EditorRun run = runEditorWithScript({});

    ASSERT_EQ(run.snapshots.size(), 1u);
    // Of a.b/ !-_ only letters, -, and _ were kept, giving ab-_ before H.
    EXPECT_EQ(run.snapshots[0].text(61, 4, 9), "ab-_H9xz ");
    // After the snapshot Backspace drops z, y fills the eighth place and q is refused, so
    // ab-_H9xy.zzt is written.
    EXPECT_TRUE(fs::exists("ab-_H9xy.zzt"));
    EXPECT_EQ(memdisplay::title(), "Morvane - ab-_H9xy");
}

// The field offers only the base name, cut at its first dot, stripped of refused characters and
// cut to eight: old.world gives old, and a b+c-long_name gives abc-long.
TEST_F(CommandsTest, SaveAsFieldStartsFromTheBaseNameOfALongPath) {
    fs::create_directory("maps");
    saveFixture("maps/old.world.zzt", *worldWithBoards({"Square"}));
    saveFixture("maps/a b+c-long_name.zzt", *worldWithBoards({"Square"}));
    keys("S<snap><esc><quit>");
    EditorRun dotted = runEditorWithScript({"maps/old.world.zzt"});
    memdisplay::reset();
    keys("S<snap><esc><quit>");
    EditorRun spaced = runEditorWithScript({"maps/a b+c-long_name.zzt"});

    ASSERT_EQ(dotted.snapshots.size(), 1u);
    ASSERT_EQ(spaced.snapshots.size(), 1u);
    EXPECT_EQ(dotted.snapshots[0].text(61, 4, 9), "old      ");
    EXPECT_EQ(spaced.snapshots[0].text(61, 4, 9), "abc-long ");
    // Esc wrote nothing.
    EXPECT_FALSE(fs::exists("old.zzt"));
    EXPECT_FALSE(fs::exists("abc-long.zzt"));
}

TEST_F(CommandsTest, OverwriteDeclinedWritesNothingButKeepsTheNewName) {
    writeFileBytes("cave.zzt", {'o', 'l', 'd'});
    // A dangling link cannot be opened, yet a file of that name is there.
    ASSERT_EQ(symlink("nowhere/at/all.zzt", "link.zzt"), 0);
    // cave.zzt exists, so Save As asks; x is ignored and n keeps its bytes. The dangling link is a
    // name that exists too, and N leaves both link and its missing target alone.
    keys("<right> S" + times(8, "<bs>") + "cave<ret><snap>xn" + saveAs("link", 'N') + "<quit>");
    EditorRun run = runEditorWithScript({});

    ASSERT_EQ(run.snapshots.size(), 1u);
    EXPECT_EQ(run.snapshots[0].text(61, 5, 14), "Overwrite? y/n");
    EXPECT_EQ(run.snapshots[0].colourAt(61, 5), 0x1F);
    EXPECT_EQ(run.snapshots[0].colourAt(72, 5), 0x1E);
    EXPECT_EQ(readFileBytes("cave.zzt"), (std::vector<uint8_t>{'o', 'l', 'd'}));
    EXPECT_TRUE(fs::is_symlink("link.zzt"));
    EXPECT_FALSE(fs::exists("nowhere"));
    // Declined or not, the editor now goes by the last typed name.
    EXPECT_EQ(memdisplay::title(), "Morvane - link");
}

TEST_F(CommandsTest, OverwriteAcceptedReplacesTheFile) {
    saveFixture("cave.zzt", *worldWithBoards({"Old"}));
    keys("<right><right><right> " + saveAs("cave", 'y') + "<quit>");
    runEditorWithScript({});

    auto saved = loadSaved("cave.zzt");
    EXPECT_EQ(saved->boards[0]->title, "Morvane World");
    EXPECT_EQ(boardTiles(*saved, 0).element(3, 0), Element::Solid);
}

TEST_F(CommandsTest, SaveAsTakesTheOneFileNamedAlikeButForCaseAsItsTarget) {
    saveFixture("MULTI.ZZT", *worldWithBoards({"Old"}, "MULTI"));
    writeFileBytes("Cave.zzt", {'1'});
    writeFileBytes("cave.ZZT", {'2'});
    keys("<right><right> S<ret>");          // the field offers MULTI; MULTI.zzt does not exist, MULTI.ZZT does
    keys("<snap>y<esc>" + saveAs("CAVE"));  // two files match: CAVE.zzt is written beside them, without a question
    keys("<quit>");
    EditorRun run = runEditorWithScript({"MULTI.ZZT"});

    // No file is named MULTI.zzt exactly, but exactly one, MULTI.ZZT, matches it ignoring case, so
    // the question names that file and y overwrites it. CAVE matches two files, so neither is
    // taken and CAVE.zzt is made beside them.
    ASSERT_EQ(run.snapshots.size(), 1u);
    EXPECT_EQ(run.snapshots[0].text(61, 5, 14), "Overwrite? y/n");
    EXPECT_EQ(run.snapshots[0].text(61, 6, 19), "MULTI.ZZT          ");  // the real name, under the question
    EXPECT_FALSE(fs::exists("MULTI.zzt"));
    EXPECT_EQ(boardTiles(*loadSaved("MULTI.ZZT"), 0).element(2, 0), Element::Solid);
    EXPECT_TRUE(fs::exists("CAVE.zzt"));
    EXPECT_EQ(readFileBytes("Cave.zzt"), std::vector<uint8_t>{'1'});
    EXPECT_EQ(readFileBytes("cave.ZZT"), std::vector<uint8_t>{'2'});
}

TEST_F(CommandsTest, SaveAsCountsOnlyARegularFileOfAnotherCase) {
    // A directory and a dangling link named like the typed names ignoring case are not regular
    // files, so neither is taken as the target.
    fs::create_directory("CAVES.ZZT");
    ASSERT_EQ(symlink("nowhere.zzt", "DANGLE.ZZT"), 0);
    keys("<right> " + saveAs("caves") + "<snap>" + saveAs("dangle") + "<snap><quit>");
    EditorRun run = runEditorWithScript({});

    // Neither asks "Overwrite?": each writes a new file of the typed name.
    ASSERT_EQ(run.snapshots.size(), 2u);
    for (const ScreenShot& snapshot : run.snapshots) {
        EXPECT_EQ(snapshot.text(61, 5, 10), "          ");
    }
    EXPECT_EQ(boardTiles(*loadSaved("caves.zzt"), 0).element(1, 0), Element::Solid);
    EXPECT_TRUE(fs::is_directory("CAVES.ZZT"));
    EXPECT_NE(loadWorld("dangle.zzt"), nullptr);
    EXPECT_TRUE(fs::is_symlink("DANGLE.ZZT"));
    EXPECT_FALSE(fs::exists("nowhere.zzt"));
}

TEST_F(CommandsTest, FailedSaveSaysWhyAndKeepsTheFile) {
    // A directory named dir.zzt makes the write fail after y answers the overwrite question.
    fs::create_directory("dir.zzt");
    keys("S" + times(8, "<bs>") + "dir<ret>y");  // a directory of that name exists
    keys("<snap><esc><quit>");
    EditorRun run = runEditorWithScript({});

    ASSERT_EQ(run.snapshots.size(), 1u);
    EXPECT_EQ(run.snapshots[0].text(61, 6, 12), "Not written:");
    EXPECT_EQ(run.snapshots[0].colourAt(61, 6), 0x1F);
    EXPECT_EQ(run.snapshots[0].text(61, 7, 17), "it is a directory");
    EXPECT_NE(run.snapshots[0].text(61, 6, 8), "Written.");
    // The failed write leaves the directory empty.
    EXPECT_TRUE(fs::is_directory("dir.zzt"));
    EXPECT_TRUE(fs::is_empty("dir.zzt"));
    EXPECT_EQ(memdisplay::title(), "Morvane - dir");  // the renaming stands, as after a declined overwrite
}

TEST_F(CommandsTest, SaveRefusedForABoardTooLargeForItsSizeField) {
    // One object with 30000 bytes of code, copied twice more, passes the 65535-byte board record.
    auto world = worldWithBoards({"Library"});
    Board& board = *world->boards[0];
    StatusElement book = newObjectElement(2, 1, 'B', Element::Empty, 0);
    book.code.assign(30000, 'x');
    book.codeLength = 30000;
    board.elements[1] = book;
    board.info.lastStatus = 1;
    TileGrid grid = boardTiles(*world, 0);
    grid.set(1, 0, Element::Object, 0x0F);
    board.tiles = compressTiles(grid);
    saveFixture("big.zzt", *world);
    std::vector<uint8_t> before = readFileBytes("big.zzt");

    keys("<right><ins>");  // grab the object
    // After the grab, the two spaces each plot a copy of the object, making three of 30000 bytes,
    // about 90000, past the 65535 a board record may hold; S Enter y then tries to overwrite
    // big.zzt.
    keys("pppppp<right> <right> S<ret>y<snap><esc><quit>");
    EditorRun run = runEditorWithScript({"big.zzt"});

    ASSERT_EQ(run.snapshots.size(), 1u);
    EXPECT_EQ(run.snapshots[0].text(61, 6, 12), "Not written:");
    EXPECT_EQ(run.snapshots[0].text(61, 7, 18), "a board is too big");
    // The refused save leaves the file byte for byte as before.
    EXPECT_EQ(readFileBytes("big.zzt"), before);
}

TEST_F(CommandsTest, SaveWithoutPermissionSaysSo) {
    // The directory is read-only during the save and made writable again before leaving it, so the
    // scratch directory can still be cleared.
    auto refusedSave = [] {
        fs::create_directory("locked");
        fs::current_path("locked");
        chmod(".", 0555);
        keys("S<ret><snap><esc><quit>");
        EditorRun run = runEditorWithScript({});
        chmod(".", 0755);
        fs::current_path("..");

        ASSERT_EQ(run.snapshots.size(), 1u);
        EXPECT_EQ(run.snapshots[0].text(61, 7, 13), "no permission");
        EXPECT_FALSE(fs::exists("locked/untitled.zzt"));
    };
    // Run without privileges, since mode bits do not stop a privileged user from writing.
    EXPECT_TRUE(runUnprivileged(refusedSave));
}

TEST_F(CommandsTest, SaveAsStoresTheCurrentBoardAndAKeyAfterWrittenIsConsumedAlone) {
    auto world = worldWithBoards({"First", "Second"});
    saveFixture("two.zzt", *world);
    keys("b<down><ret>");  // board 1
    // A wall at (4, 0) on board 1, then S Enter y overwrites two.zzt.
    keys(times(4, "<right>") + " S<ret>y");
    // At "Written." the 0 of Up is taken; its 72 reaches the main loop as H, the About screen.
    keys("<up><snap><esc><quit>");
    EditorRun run = runEditorWithScript({"two.zzt"});

    ASSERT_EQ(run.snapshots.size(), 1u);
    EXPECT_EQ(run.snapshots[0].text(24, 4, 13), "About Morvane");
    auto saved = loadSaved("two.zzt");
    // Save As stored the board being edited first and recorded it as current, while board 0 keeps
    // its empty cell.
    EXPECT_EQ(saved->header.currentBoard, 1);
    EXPECT_EQ(boardTiles(*saved, 1).element(4, 0), Element::Solid);
    EXPECT_EQ(boardTiles(*saved, 0).element(4, 0), Element::Empty);
}

// ---- Load ----

TEST_F(CommandsTest, LoadListsWorldFilesInByteOrderAndOpensTheChosenOne) {
    saveFixture("B.ZZT", *worldWithBoards({"Bee"}, "BEE"));
    saveFixture("a.zzt", *worldWithBoards({"Ay"}, "AY"));
    auto c = worldWithBoards({"Cee 0", "Cee 1", "Cee 2"}, "CEE");
    c->header.currentBoard = 2;
    saveFixture("c.Zzt", *c);
    // The text file is not listed: only names ending in .zzt in any case appear.
    writeFileBytes("readme.txt", {'h', 'i'});

    keys("L<snap><down><down><ret><snap>S<snap><esc><quit>");
    EditorRun run = runEditorWithScript({});

    ASSERT_EQ(run.snapshots.size(), 3u);
    // Sorted by byte value, so uppercase B.ZZT comes before a.zzt.
    EXPECT_EQ(run.snapshots[0].text(9, 13, 5), "B.ZZT");
    EXPECT_EQ(run.snapshots[0].text(9, 14, 5), "a.zzt");
    EXPECT_EQ(run.snapshots[0].text(9, 15, 5), "c.Zzt");
    EXPECT_EQ(run.snapshots[0].text(9, 16, 10), std::string(10, ' '));
    // Opened on the header's current board, its title centred on row 0.
    EXPECT_EQ(run.snapshots[1].text(30 - 2, 0, 5), "Cee 2");
    EXPECT_EQ(run.snapshots[1].colourAt(28, 0), 0x70);
    EXPECT_EQ(run.snapshots[1].text(71, 1, 3), "CEE");
    // The Save As field offers the opened file's base name.
    EXPECT_EQ(run.snapshots[2].text(61, 4, 9), "c        ");
}

TEST_F(CommandsTest, LoadOpensBoardZeroWhenTheCurrentBoardIsPastTheLast) {
    auto world = worldWithBoards({"Zero", "One"});
    // currentBoard 9 with two boards is past the last, so board 0 opens and the save writes 0
    // back.
    world->header.currentBoard = 9;
    saveFixture("w.zzt", *world);
    keys("L<ret>" + times(5, "<right>") + " S<ret>y<esc><quit>");
    runEditorWithScript({});

    auto saved = loadSaved("w.zzt");
    EXPECT_EQ(saved->header.currentBoard, 0);
    EXPECT_EQ(boardTiles(*saved, 0).element(5, 0), Element::Solid);
}

TEST_F(CommandsTest, LoadOfAnUnreadableFileKeepsTheWorldBeingEdited) {
    saveFixture("home.zzt", *worldWithBoards({"Home", "Yard"}, "HOME"));
    // Three bytes cannot hold the 512-byte world header, so the load fails.
    writeFileBytes("broken.zzt", {0xFF, 0xFF, 0x00});
    keys("b<down><ret>");                   // board 1
    keys(times(7, "<right>") + " L<ret>");  // broken.zzt sorts first
    keys("<snap> <snap>S<ret>y<esc><quit>");
    EditorRun run = runEditorWithScript({"home"});

    ASSERT_EQ(run.snapshots.size(), 2u);
    EXPECT_EQ(run.snapshots[0].text(61, 3, 11), "Not loaded:");
    EXPECT_EQ(run.snapshots[0].text(61, 4, 15), "not a ZZT world");
    EXPECT_EQ(run.snapshots[1].text(71, 1, 4), "HOME");
    // The prompt area is back to its key help once the message is dismissed.
    EXPECT_EQ(run.snapshots[1].text(60, 3, 20), "  L  Load  H  Help  ");
    EXPECT_EQ(run.snapshots[1].text(28, 0, 4), "Yard");
    EXPECT_EQ(readFileBytes("broken.zzt"), (std::vector<uint8_t>{0xFF, 0xFF, 0x00}));
    // Saved under the old name ("home", as typed), with the edit on board 1.
    auto saved = loadSaved("home.zzt");
    EXPECT_EQ(saved->header.currentBoard, 1);
    EXPECT_EQ(boardTiles(*saved, 1).element(7, 0), Element::Solid);
}

TEST_F(CommandsTest, LoadOfADirectoryOrAPipeSaysWhatItIs) {
    fs::create_directory("a.zzt");
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(serializeWorld(*worldWithBoards({"Piped"}, "PIPED"), bytes));
    // A directory, a fifo holding a real world and a socket are all listed like worlds; loading
    // each names what it is, and the fifo is refused without being read, so the world stays
    // UNTITLED.
    FilledFifo fifo("b.zzt", bytes);  // a reader that took it for a file would open "Piped"
    BoundSocket socket("c.zzt");
    keys("L<ret><snap><esc>L<down><ret><snap><esc>L<down><down><ret><snap><esc><snap><quit>");
    EditorRun run = runEditorWithScript({});

    ASSERT_EQ(run.snapshots.size(), 4u);
    EXPECT_EQ(run.snapshots[2].text(61, 3, 11), "Not loaded:");
    EXPECT_EQ(run.snapshots[2].text(61, 4, 19), "not a regular file ");
    // With the socket's snapshot removed, the rest are the directory, the fifo and the final
    // screen.
    run.snapshots.erase(run.snapshots.begin() + 2);
    EXPECT_EQ(run.snapshots[0].text(61, 3, 11), "Not loaded:");
    EXPECT_EQ(run.snapshots[0].text(61, 4, 19), "it is a directory  ");
    EXPECT_EQ(run.snapshots[1].text(61, 3, 11), "Not loaded:");
    EXPECT_EQ(run.snapshots[1].text(61, 4, 19), "not a regular file ");
    EXPECT_EQ(run.snapshots[2].text(71, 1, 8), "UNTITLED");
    EXPECT_EQ(run.snapshots[2].text(24, 0, 13), "Morvane World");
}

// ---- Switch Boards ----

TEST_F(CommandsTest, SwitchingBoardsKeepsEditsAndTheCursor) {
    keys("<right><right><right> B<down>");  // "Add new board"
    // The new board is titled Cellar and entered; Down then Space plots at (3, 1) on it, the
    // cursor keeping its column.
    keys("<ret>Cellar<ret><snap><down> ");  // at (3, 1) of the new board
    keys("<f8>");                           // F8: the list opens on board 1
    // Up chooses board 0 from the list F8 opened; b then Esc opens the list and leaves without a
    // choice.
    keys("<up><ret><snap>b<esc>");          // left without a choice
    keys(saveAs("house") + "<quit>");
    EditorRun run = runEditorWithScript({});

    ASSERT_EQ(run.snapshots.size(), 2u);
    const ScreenShot& cellar = run.snapshots[0];
    EXPECT_EQ(cellar.text(27, 0, 6), "Cellar");
    EXPECT_EQ(cellar.chars[0], 2);    // the new board's player at the top left
    EXPECT_EQ(cellar.chars[3], ' ');  // board 0's wall is not on it
    const ScreenShot& back = run.snapshots[1];
    // Board 0 shows its own wall at (3, 0) and not Cellar's at (3, 1).
    EXPECT_EQ(back.charAt(3, 0), 0xDB);
    EXPECT_EQ(back.charAt(3, 1), ' ');
    EXPECT_EQ(memdisplay::cursorX(), 3);

    auto saved = loadSaved("house.zzt");
    ASSERT_EQ(saved->header.lastBoard, 1);
    EXPECT_EQ(saved->header.currentBoard, 0);
    EXPECT_EQ(saved->boards[1]->title, "Cellar");
    EXPECT_EQ(boardTiles(*saved, 0).element(3, 0), Element::Solid);
    EXPECT_EQ(boardTiles(*saved, 0).element(3, 1), Element::Empty);
    EXPECT_EQ(boardTiles(*saved, 1).element(3, 1), Element::Solid);
    EXPECT_EQ(boardTiles(*saved, 1).element(0, 0), Element::Player);
}

TEST_F(CommandsTest, ATitleHoldingAZeroByteShowsWhatComesBeforeIt) {
    // The title is eight bytes with a zero after Hall.
    saveFixture("hall.zzt", *worldWithBoards({std::string("Hall\0xyz", 8), "Cellar"}));
    keys("<snap>B<snap><esc><quit>");
    EditorRun run = runEditorWithScript({"hall"});

    ASSERT_EQ(run.snapshots.size(), 2u);
    // Centred on its four characters, and the board shows through after them.
    EXPECT_EQ(run.snapshots[0].text(26, 0, 8), "  Hall  ");
    EXPECT_EQ(run.snapshots[0].colourAt(28, 0), 0x70);
    EXPECT_EQ(run.snapshots[0].colourAt(31, 0), 0x70);
    EXPECT_NE(run.snapshots[0].colourAt(32, 0), 0x70);
    EXPECT_EQ(run.snapshots[1].text(9, 13, 10), "Hall      ");
    EXPECT_EQ(run.snapshots[1].text(9, 14, 6), "Cellar");
}

// ---- Running the game ----

class RunGameTest : public CommandsTest {
protected:
    void SetUp() override {
        CommandsTest::SetUp();
        fs::create_directory("bin");
        // A script named zzt, placed first on PATH, appends each argument it is given, in brackets
        // on a line of its own, to argsFile, so tests see exactly what the editor passed.
        argsFile = (dir.path() / "zzt-args").string();
        std::ofstream script("bin/zzt");
        script << "#!/bin/sh\nfor a in \"$@\"; do printf '[%s]\\n' \"$a\"; done >> '" << argsFile << "'\n";
        script.close();
        chmod("bin/zzt", 0755);
        const char* path = std::getenv("PATH");
        oldPath = path != nullptr ? path : "";
        setenv("PATH", ((dir.path() / "bin").string() + ":" + oldPath).c_str(), 1);
    }
    // PATH is put back as it was before this test.
    void TearDown() override { setenv("PATH", oldPath.c_str(), 1); }

    std::string recordedArguments() {
        std::ifstream in(argsFile);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    std::string argsFile;
    std::string oldPath;
};

TEST_F(RunGameTest, RunsZztWithTheFileNameAndGivesTheScreenBack) {
    // A wall plotted at (2, 0), then r runs the unsaved world under its default file name.
    keys("<right><right> r<quit>");
    runEditorWithScript({});

    EXPECT_EQ(recordedArguments(), "[untitled.zzt]\n");
    EXPECT_EQ(memdisplay::endCount(), 2);  // around the game, and at the end
    // The screen is shut down around the game and set up again after it.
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
    // Each round opens the pick-th name in the list and presses R.
    for (int pick = 0; pick < 4; ++pick) {
        keys("L" + times(pick, "<down>") + "<ret>R");
    }
    keys("<quit>");
    runEditorWithScript({});

    // A name beginning with - is passed as ./-x.zzt so it cannot be read as an option; spaces, $(
    // ) and ; reach the program unchanged inside one argument, and no command in them runs.
    EXPECT_EQ(recordedArguments(),
              "[./-x.zzt]\n[a-world-with-a-long-name.zzt]\n[sp ace$(id).zzt]\n[x;touch pwned.zzt]\n");
    EXPECT_FALSE(fs::exists("pwned.zzt"));
}

TEST_F(RunGameTest, RunsTheFileThatSaveAsFoundWithoutRegardToCase) {
    saveFixture("MULTI.ZZT", *worldWithBoards({"Old"}, "MULTI"));
    // Typing multi finds MULTI.ZZT ignoring case, so y overwrites it and R runs that file, not
    // multi.zzt.
    keys("S" + times(8, "<bs>") + "multi<ret>y<esc>R<quit>");
    runEditorWithScript({});

    EXPECT_EQ(recordedArguments(), "[MULTI.ZZT]\n");
    EXPECT_EQ(loadSaved("MULTI.ZZT")->boards[0]->title, "Morvane World");
    EXPECT_FALSE(fs::exists("multi.zzt"));
}

TEST_F(RunGameTest, AMissingGameIsNotReported) {
    // PATH names a directory the test never creates, so the game cannot be found; the editor still
    // sets the screen up again and goes on without a message.
    setenv("PATH", (dir.path() / "empty").string().c_str(), 1);
    keys("R<right> <snap><quit>");
    EditorRun run = runEditorWithScript({});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(memdisplay::initCount(), 2);
    ASSERT_EQ(run.snapshots.size(), 1u);
    EXPECT_EQ(run.snapshots[0].charAt(1, 0), 0xDB);
    EXPECT_EQ(run.snapshots[0].text(60, 3, 20), "  L  Load  H  Help  ");
}

// ---- About ----

TEST_F(CommandsTest, AboutStaysUntilEnterOrEsc) {
    // With the cursor at column 30, h opens About; x, q, Space and Down leave it open; Enter
    // closes it, then H opens it again and Esc closes it, leaving no key unread.
    keys(times(30, "<right>") + "hxq <down><snap><ret>H<esc><quit>");
    EditorRun run = runEditorWithScript({});

    ASSERT_EQ(run.snapshots.size(), 1u);
    const ScreenShot& s = run.snapshots[0];
    EXPECT_EQ(s.text(24, 4, 13), "About Morvane");
    EXPECT_EQ(s.text(9, 12, 23), "Morvane R5, Version 0.3");
    EXPECT_EQ(s.colourAt(24, 4), 0x0A);
    EXPECT_EQ(s.colourAt(9, 12), 0x0A);
    EXPECT_EQ(s.colourAt(29, 12), 0x0A);
    for (int row : {13, 14}) {
        EXPECT_NE(s.text(9, row, 10), std::string(10, ' '));
        EXPECT_EQ(s.colourAt(9, row), 0x0A);
    }
    EXPECT_EQ(s.charAt(4, 3), 0xC9);  // the window frame
    EXPECT_EQ(s.text(60, 3, 20), "  L  Load  H  Help  ");
    // Closed: the board is back and the cursor on its cell.
    EXPECT_EQ(memdisplay::text(4, 3, 51), std::string(51, ' '));
    // The cursor is back on column 30, where it stood before About opened.
    EXPECT_EQ(memdisplay::cursorX(), 30);
    EXPECT_EQ(memdisplay::pendingKeys(), 0u);
}

}  // namespace
