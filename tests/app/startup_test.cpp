// Start-up, the main loop and shutdown, driven through the whole editor on the memory display.
#include <gtest/gtest.h>

#include <cstdio>

#include "support/editor_driver.h"
#include "support/fixtures.h"
#include "support/test_support.h"
#include "world/elements.h"
#include "world/world_file.h"

namespace {

// The whole console output expected from a start that succeeds on the memory display; tests
// compare the complete console against it, so any extra line printed at start-up fails them.
constexpr const char* kInitLine = "Initializing Memory Display version 1.0...\n";

// Reads as many characters from row 0 as the title has, starting where that title would begin if
// centred on column 30. For "Morvane World" (13 characters) that is 30 - 6 = 24, so the result
// equals the title only when it is drawn at exactly that place.
std::string boardTitleAt(const ScreenShot& shot, const std::string& title) {
    return shot.text(30 - static_cast<int>(title.size()) / 2, 0, title.size());
}

TEST(StartUp, WithoutArgumentOpensANewWorld) {
    memdisplay::reset();
    keys("<snap><quit>");
    EditorRun run = runEditorWithScript({});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.console, kInitLine);
    ASSERT_EQ(run.snapshots.size(), 1u);
    const ScreenShot& shot = run.snapshots[0];
    EXPECT_EQ(boardTitleAt(shot, "Morvane World"), "Morvane World");
    // Column 24 is the first character of the centred 13-character title worked out above.
    EXPECT_EQ(shot.colourAt(24, 0), 0x70);
    EXPECT_EQ(shot.charAt(0, 0), 2);       // the player, under the cursor
    EXPECT_EQ(shot.colourAt(0, 0), 0x17);  // 1Fh highlighted
    EXPECT_EQ(shot.text(71, 1, 8), "UNTITLED");
    // The cursor on cell (0,0) is shown one-based, as (1, 1).
    EXPECT_EQ(shot.text(64, 0, 12), "(1, 1) 0/150");
    EXPECT_EQ(memdisplay::title(), "Morvane - UNTITLED");
    EXPECT_EQ(memdisplay::initCount(), 1);
    EXPECT_EQ(memdisplay::endCount(), 1);
    EXPECT_EQ(memdisplay::outOfRangeWrites(), 0);
}

// With the display's initialisation reporting 0, the failure line must follow the init line, and
// the run must exit with 1 without writing a single character and without calling the display's
// end routine.
TEST(StartUp, FailedDisplayInitialisationEndsWithStatusOneBeforeDrawing) {
    memdisplay::reset();
    memdisplay::setInitResult(0);
    EditorRun run = runEditorWithScript({});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.console, std::string(kInitLine) + "\nDisplay initialization failed.  Exiting.\n");
    EXPECT_EQ(memdisplay::putchCount(), 0);
    EXPECT_EQ(memdisplay::endCount(), 0);
}

// The prompt only appears with more than one method, so this drives runEditor with a registry of three.
struct PromptRun {
    // The value runEditor returned.
    int status;
    // Everything runEditor wrote to its output stream.
    std::string console;
};

// Chains three copies of the memory display method as First, Second, Third through next. The three
// records are static, so each call overwrites and relinks the same ones. The answers go into a
// temporary file that runEditor reads as its input, and the second temporary file, read back after
// the run, becomes the console.
PromptRun runWithThreeMethods(const std::string& answers) {
    static DisplayMethod third, second, head;
    third = memdisplay::method;
    third.name = "Third";
    // Each copy starts from memdisplay::method and so would keep its next pointer; a null pointer
    // here ends the chain after Third.
    third.next = nullptr;
    second = memdisplay::method;
    second.name = "Second";
    second.next = &third;
    head = memdisplay::method;
    head.name = "First";
    head.next = &second;
    std::FILE* in = std::tmpfile();
    std::FILE* out = std::tmpfile();
    std::fwrite(answers.data(), 1, answers.size(), in);
    // Without the rewind, runEditor would start reading at the end of the answers just written and
    // see end of input straight away.
    std::rewind(in);
    PromptRun run{runEditor(head, {}, in, out), {}};
    std::rewind(out);
    // Output is read back in 4096-byte pieces until fread returns 0.
    char buffer[4096];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, out)) > 0) run.console.append(buffer, n);
    std::fclose(in);
    std::fclose(out);
    return run;
}

// "0" and "4" fall outside 1-3 and "x" is no number, so each is followed by another prompt; four
// answers give four prompts. "2nd" is taken as 2, and the choice is echoed zero-based as "1
// SELECT" before Second is initialised.
TEST(StartUp, PromptRepeatsUntilAValidMethodNumber) {
    memdisplay::reset();
    keys("<quit>");
    PromptRun run = runWithThreeMethods("0\n4\nx\n2nd\n");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.console,
              "Hi.  This seems to be your first time running Morvane.  What display method\n"
              "works best on your platform?\n\n"
              "[1] First\n[2] Second\n[3] Third\n"
              "\nSelect [1-3]: \nSelect [1-3]: \nSelect [1-3]: \nSelect [1-3]: "
              "\n1 SELECT\n"
              "Initializing Second version 1.0...\n");
}

// "9" is refused, and input then ends before any valid answer, so the run returns 1 before any
// method is initialised.
TEST(StartUp, EndOfInputAtThePromptEndsWithStatusOne) {
    memdisplay::reset();
    PromptRun run = runWithThreeMethods("9\n");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(memdisplay::initCount(), 0);
    EXPECT_EQ(run.console.find("Initializing"), std::string::npos);
}

// The line has 1 + 254 + 1 + 44 = 300 bytes, with its '3' at offset 255. The whole line is one
// refused answer, so the next line's "1" picks First, echoed as "0 SELECT".
TEST(StartUp, AnOverlongAnswerCountsAsOneAnswer) {
    memdisplay::reset();
    keys("<quit>");
    // 300 bytes starting with 9: its tail (which starts with 3) must not be taken as a second answer.
    PromptRun run = runWithThreeMethods("9" + std::string(254, 'x') + "3" + std::string(44, 'x') + "\n1\n");
    EXPECT_EQ(run.status, 0);
    EXPECT_NE(run.console.find("\n0 SELECT\nInitializing First"), std::string::npos);
}

// The file on disk is town.zzt while the argument is "town". Save As shows the name padded to nine
// columns at (61,4), the world name appears at (71,1), and the stored solid tile is drawn as
// character 0xDB in its colour 0x0E.
TEST(StartUp, OpensTheNamedWorldAddingZztWhenNeeded) {
    ScratchDir dir;
    auto world = worldWithBoards(1);
    setWorldName(world->header, "TOWN");
    setStoredTile(*world->boards[0], 5, 5, Element::Solid, 0x0E);
    writeWorldFile("town.zzt", *world);

    memdisplay::reset();
    keys("S<snap><esc><quit>");  // Save As offers the file name the world was opened under
    EditorRun run = runEditorWithScript({"town"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.console, kInitLine);
    ASSERT_EQ(run.snapshots.size(), 1u);
    const ScreenShot& shot = run.snapshots[0];
    EXPECT_EQ(shot.text(61, 4, 9), "town     ");
    EXPECT_EQ(shot.text(71, 1, 4), "TOWN");
    EXPECT_EQ(shot.charAt(5, 5), 0xDB);
    EXPECT_EQ(shot.colourAt(5, 5), 0x0E);
    EXPECT_EQ(boardTitleAt(shot, "Board 0"), "Board 0");
}

TEST(StartUp, ANameIsFoundWithoutRegardToCaseWhenOnlyOneEntryMatches) {
    struct Case {
        const char* argument;
        std::vector<std::string> files;  // each holds a world whose board 0 is titled with its name
        std::string title;               // the board opened
        std::string fileName;
    };
    // The file name kept is the one found on disk, except when the argument itself names a file
    // exactly. If two files match only when case is ignored, neither is opened, and a new world
    // named untitled.zzt results.
    const Case cases[] = {
        {"town", {"TOWN.ZZT"}, "TOWN.ZZT", "TOWN.ZZT"},
        {"Town.Zzt", {"TOWN.ZZT"}, "TOWN.ZZT", "TOWN.ZZT"},
        {"town", {"TOWN"}, "TOWN", "TOWN"},
        {"maps/town", {"maps/TOWN.ZZT"}, "maps/TOWN.ZZT", "maps/TOWN.ZZT"},
        {"town", {"town.zzt", "TOWN.ZZT"}, "town.zzt", "town"},               // the exact name comes first
        {"town", {"Town.zzt", "TOWN.ZZT"}, "Morvane World", "untitled.zzt"},  // two match: neither is chosen
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.argument + std::string(" among ") + c.files.back());
        ScratchDir dir;
        // Created in every scratch directory, so the maps/ case can write its file.
        std::filesystem::create_directory("maps");
        for (const std::string& file : c.files) {
            auto world = worldWithBoards(1);
            // Each board 0 is titled with its own file name, so the title seen after opening tells
            // which file was read.
            world->boards[0]->title = file;
            writeWorldFile(file, *world);
        }
        memdisplay::reset();
        Editor editor;
        openStartupWorld(editor, {c.argument});
        EXPECT_EQ(editor.world->boards[0]->title, c.title);
        EXPECT_EQ(editor.state.fileName, c.fileName);
    }
}

// A name with no file behind it and a three-byte file that cannot be read as a world both give
// status 0, only the init line on the console and the new world's title.
TEST(StartUp, AMissingOrMalformedWorldGivesANewWorldSilently) {
    ScratchDir dir;
    writeFileBytes("broken.zzt", {0xFF, 0xFF, 0x05});
    for (const char* name : {"nowhere", "broken"}) {
        SCOPED_TRACE(name);
        memdisplay::reset();
        keys("<snap><quit>");
        EditorRun run = runEditorWithScript({name});
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.console, kInitLine);
        ASSERT_EQ(run.snapshots.size(), 1u);
        EXPECT_EQ(boardTitleAt(run.snapshots[0], "Morvane World"), "Morvane World");
    }
}

// A named pipe holding a valid world and a directory are each reached both by their full name and
// by the name without ".zzt"; /dev/null is tried as well. All four give the new world.
TEST(StartUp, AWorldNameThatIsNotARegularFileGivesANewWorldAtOnce) {
    ScratchDir dir;
    auto world = worldWithBoards(1);
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(serializeWorld(*world, bytes));
    FilledFifo fifo("pipe.zzt", bytes);  // a reader that took it for a file would show "Board 0"
    std::filesystem::create_directory("folder.zzt");
    for (const char* name : {"pipe.zzt", "pipe", "folder", "/dev/null"}) {
        SCOPED_TRACE(name);
        memdisplay::reset();
        keys("<snap><quit>");
        EditorRun run = runEditorWithScript({name});
        EXPECT_EQ(run.status, 0);
        ASSERT_EQ(run.snapshots.size(), 1u);
        EXPECT_EQ(boardTitleAt(run.snapshots[0], "Morvane World"), "Morvane World");
    }
}

// A current board of 3 opens board 3, while 7 lies past the last index (3), so board 0 opens
// instead. The cursor still starts at (1, 1) on either board.
TEST(StartUp, OpensTheHeadersCurrentBoardOrBoardZeroWhenItIsPastTheLast) {
    struct Case {
        int currentBoard;
        std::string title;
        int playerX, playerY;
    };
    for (const Case& c : {Case{3, "Board 3", 9, 4}, Case{7, "Board 0", 0, 0}}) {
        SCOPED_TRACE(c.currentBoard);
        ScratchDir dir;
        auto world = worldWithBoards(4);
        Board& fourth = *world->boards[3];
        // The stored coordinates (10,5) are one higher than the player tile's column and row,
        // (9,4).
        fourth.elements[0].x = 10;
        fourth.elements[0].y = 5;
        // Empties cell (0,0), leaving (9,4) as this board's player tile.
        setStoredTile(fourth, 0, 0, Element::Empty, 0);
        setStoredTile(fourth, 9, 4, Element::Player, 0x1F);
        world->header.currentBoard = static_cast<uint16_t>(c.currentBoard);
        writeWorldFile("w.zzt", *world);

        memdisplay::reset();
        // A fill from the cursor shows where the player stands: it is the one cell the fill leaves.
        keys("<snap><right>f<quit>");  // the first screen
        EditorRun run = runEditorWithScript({"w.zzt"});
        ASSERT_EQ(run.snapshots.size(), 1u);
        EXPECT_EQ(boardTitleAt(run.snapshots[0], c.title), c.title);
        EXPECT_EQ(run.snapshots[0].text(64, 0, 12), "(1, 1) 0/150");
        // The board area after the run: filled everywhere but on the player.
        EXPECT_EQ(memdisplay::charAt(c.playerX, c.playerY), 2);
        // Checks a filled cell in row 1 next to the player, but never the player's own cell: (1,1)
        // when the player is at column 0, otherwise (0,1). (59,24) is the far corner of the board
        // area.
        EXPECT_EQ(memdisplay::charAt(c.playerX == 0 ? 1 : 0, 1), 0xDB);
        EXPECT_EQ(memdisplay::charAt(59, 24), 0xDB);
    }
}

// A name longer than eight characters inside a subdirectory is kept whole as the file name,
// whether it is given with or without ".zzt".
TEST(StartUp, KeepsLongAndDirectoryNamesWhole) {
    ScratchDir dir;
    std::filesystem::create_directory("sub");
    auto world = worldWithBoards(1);
    writeWorldFile("sub/averylongworldname.zzt", *world);
    for (const std::string name : {"sub/averylongworldname", "sub/averylongworldname.zzt"}) {
        memdisplay::reset();
        Editor editor;
        openStartupWorld(editor, {name});
        EXPECT_EQ(editor.state.fileName, name);
        EXPECT_EQ(editor.world->boards[0]->title, "Board 0");
    }
}

// After the zero the code is read as the down arrow: the cursor moves to (0,1), which is shown as
// (1, 2), and the pattern marker at (61,20) stays on slot 0.
TEST(MainLoop, AZeroIsReadWithTheNextCodeAsOneExtendedKey) {
    memdisplay::reset();
    keys("<down>");  // as a plain P this would choose pattern 15 instead
    keys("<x:0><snap><quit>");
    EditorRun run = runEditorWithScript({});
    ASSERT_EQ(run.snapshots.size(), 1u);
    const ScreenShot& shot = run.snapshots[0];
    EXPECT_EQ(shot.text(64, 0, 12), "(1, 2) 0/150");
    EXPECT_EQ(shot.charAt(61, 20), 0x1F);  // pattern marker still on slot 0
    EXPECT_EQ(shot.cursorX, 0);
    EXPECT_EQ(shot.cursorY, 1);
    // The highlight moved with the cursor: the player's cell is plain again.
    EXPECT_EQ(shot.colourAt(0, 0), 0x1F);
}

}  // namespace
