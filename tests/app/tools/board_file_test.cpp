// Board files: a board written out of one world and added to another, byte for byte.
#include "app/tools/board_file.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/fixtures.h"
#include "support/test_support.h"
#include "tool_test_support.h"
#include "world/elements.h"
#include "world/world_file.h"

namespace {

namespace fs = std::filesystem;

// Forwards to runToolCapturing; the result holds the exit status and the captured standard output
// and error as out and err.
ToolRun run(const std::vector<std::string>& args) { return runToolCapturing(args); }

// A board worth moving: code, a passage to board 4 and an east exit to board 3.
std::unique_ptr<World> sourceWorld() {
    // Five boards, so the east exit to board 3 and the passage to board 4 point at boards that
    // exist in the source world.
    auto world = worldWithBoards(5);
    Board& cave = *world->boards[2];
    cave.title = "Cave";
    // The object's code lines are separated by '\r'.
    placeElement(cave, 4, 4, Element::Object, 0x0E, objectWithCode("@guard\r#end\r:touch\rHalt!\r"));
    // The passage on cell (9,4) is reported one-based as (10,5) when it is imported.
    placeElement(cave, 9, 4, Element::Passage, 0x2F, newPassageElement(0, 0, 4));
    // Together with the existing comment, this is the east exit to board 3 that the import warns
    // about.
    cave.info.infoBytes[5] = 3;
    return world;
}

TEST(BoardFile, ABoardMovedBetweenWorldsKeepsItsBytes) {
    ScratchDir dir;
    fs::create_directory("src");
    writeWorldFile("src/demo.zzt", *sourceWorld());
    writeWorldFile("home.zzt", *worldWithBoards(2));

    const ToolRun exported = run({"--export-board", "2", "src/demo"});
    ASSERT_EQ(exported.status, 0) << exported.err;
    // The argument "src/demo" is resolved to src/demo.zzt, and the board file is named from the
    // world name with "-board2.brd" appended.
    EXPECT_EQ(exported.out, "src/demo-board2.brd\n");  // named beside the world, as pictures are
    const std::vector<uint8_t> board = readFileBytes("src/demo-board2.brd");
    std::vector<uint8_t> record;
    ASSERT_TRUE(serializeBoard(*sourceWorld()->boards[2], record));
    // The board file is a two-byte little-endian length followed by the board record; a record of
    // N bytes gives a file of N + 2 bytes whose first two bytes hold N.
    ASSERT_EQ(board.size(), record.size() + 2);
    EXPECT_EQ(board[0] | (board[1] << 8), static_cast<int>(record.size()));
    EXPECT_TRUE(std::equal(record.begin(), record.end(), board.begin() + 2));

    const std::vector<uint8_t> homeBefore = readFileBytes("home.zzt");
    const ToolRun imported = run({"--import-board", "src/demo-board2.brd", "home"});
    ASSERT_EQ(imported.status, 0) << imported.err;
    // The board is appended as index 2 after boards 0 and 1. Links to boards past the new last
    // index only produce warnings and do not stop the import.
    EXPECT_EQ(imported.out,
              "home.zzt: added board 2 \"Cave\"\n"
              "board 2: the east exit leads to board 3, past the last board (2)\n"
              "board 2 (10,5): a passage leads to board 4, past the last board (2)\n");
    auto home = loadWorld("home.zzt");
    ASSERT_NE(home, nullptr);
    ASSERT_EQ(home->boards.size(), 3u);
    // The boards before it are as they were: the file grew by the board file's bytes.
    const std::vector<uint8_t> homeAfter = readFileBytes("home.zzt");
    // The board file's bytes, length field included, become the new tail of the world file
    // unchanged.
    EXPECT_EQ(homeAfter.size(), homeBefore.size() + board.size());
    EXPECT_TRUE(
        std::equal(homeAfter.end() - static_cast<std::ptrdiff_t>(board.size()), homeAfter.end(), board.begin()));

    // Exporting the imported board from home gives the same bytes again, and "-o -" sends them to
    // standard output instead of a file.
    ASSERT_EQ(run({"--export-board", "2", "-o", "again.brd", "home.zzt"}).status, 0);
    EXPECT_EQ(readFileBytes("again.brd"), board);

    const ToolRun piped = run({"--export-board", "2", "-o", "-", "home.zzt"});
    EXPECT_EQ(piped.status, 0);
    EXPECT_EQ(std::vector<uint8_t>(piped.out.begin(), piped.out.end()), board);
}

// Every refused command must exit with 2, print only to standard error and leave every world file
// byte for byte as it was.
TEST(BoardFile, UnusableBoardsAndWorldsAreRefusedAndTheWorldIsLeftWhole) {
    ScratchDir dir;
    writeWorldFile("home.zzt", *worldWithBoards(2));
    writeWorldFile("full.zzt", *worldWithBoards(101));
    ASSERT_EQ(run({"--export-board", "1", "home.zzt"}).status, 0);
    // long.brd is a valid board file with one extra byte. After the resize, bytes has L - 39
    // bytes, where L is the length of the exported file. long.brd's size field (L - 2) is
    // therefore bytes.size() + 37, and L - 1 = bytes.size() + 38 bytes follow it.
    std::vector<uint8_t> bytes = readFileBytes("home-board1.brd");
    bytes.push_back(0);
    writeFileBytes("long.brd", bytes);
    bytes.resize(bytes.size() - 40);
    // The length field is rewritten to match the shortened record, so cut.brd fails on the content
    // of its record and not on its size.
    bytes[0] = static_cast<uint8_t>((bytes.size() - 2) & 0xFF);
    bytes[1] = static_cast<uint8_t>((bytes.size() - 2) >> 8);
    writeFileBytes("cut.brd", bytes);
    fs::create_directory("folder.brd");
    writeFileBytes("crowded.zzt", crowdedWorldBytes(5));
    const std::vector<uint8_t> homeBefore = readFileBytes("home.zzt");
    const std::vector<uint8_t> fullBefore = readFileBytes("full.zzt");
    const std::vector<uint8_t> crowdedBefore = readFileBytes("crowded.zzt");

    struct Case {
        std::vector<std::string> args;
        std::string err;
    };
    const std::vector<Case> cases = {
        {{"--export-board", "2", "home.zzt"}, "morvane: board 2 does not exist: home.zzt has boards 0 to 1\n"},
        {{"--import-board", "home-board1.brd", "full.zzt"},
         "morvane: full.zzt already has 101 boards with the title screen, the most the game plays\n"},
        {{"--import-board", "long.brd", "home.zzt"},
         "morvane: long.brd is not a board file: its size field says " + std::to_string(bytes.size() + 37) +
             " bytes, but " + std::to_string(bytes.size() + 38) + " follow it\n"},
        {{"--import-board", "cut.brd", "home.zzt"},
         "morvane: cut.brd is not a board file: its record is not a board's, or it is damaged\n"},
        {{"--import-board", "folder.brd", "home.zzt"}, "morvane: folder.brd is a folder, not a board file\n"},
        {{"--import-board", "missing.brd", "home.zzt"}, "morvane: cannot open missing.brd\n"},
        {{"--import-board", "home-board1.brd", "nothing"}, "morvane: no world named nothing (nor nothing.zzt)\n"},
        // A board holding more elements than the editor keeps is read cut short: written back, it would lose them.
        {{"--import-board", "home-board1.brd", "crowded.zzt"},
         "morvane: crowded.zzt was left as it was: board 1 holds 156 status elements besides the player, more "
         "than the editor keeps\n"},
        {{"--export-board", "1", "crowded.zzt"},
         "morvane: board 1 cannot be written as a board file: board 1 holds 156 status elements besides the "
         "player, more than the editor keeps\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args[0] + " " + c.args[1]);
        const ToolRun refused = run(c.args);
        EXPECT_EQ(refused.status, 2);
        EXPECT_EQ(refused.err, c.err);
        EXPECT_EQ(refused.out, "");
    }
    // None of the refused commands changed a world file, and the refused export left no board file
    // behind.
    EXPECT_EQ(readFileBytes("home.zzt"), homeBefore);
    EXPECT_EQ(readFileBytes("full.zzt"), fullBefore);
    EXPECT_EQ(readFileBytes("crowded.zzt"), crowdedBefore);
    EXPECT_FALSE(fs::exists("crowded-board1.brd"));
    // Only board 1 is over the limit: board 0 of the same world still exports.
    EXPECT_EQ(run({"--export-board", "0", "crowded.zzt"}).status, 0) << "the boards read whole still export";
}

}  // namespace
