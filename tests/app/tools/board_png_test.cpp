/*
 * Checks the --png tool end to end. Each test writes a world file into a scratch directory, runs
 * runTool with parsed arguments and the console font, and reads the PNG back through libpng's
 * simplified API. decode turns a file into a Picture of packed RGB bytes. cellShows redraws one
 * expected cell from the same font glyph and CGA palette and reports the first pixel that differs.
 * sampleWorld builds the board the picture tests share; the other tests cover naming, folders,
 * scaling and the refusals that must leave the directory unchanged.
 */
#include "app/tools/board_png.h"

#include <gtest/gtest.h>
#include <png.h>

#include <filesystem>
#include <set>

#include "support/fixtures.h"
#include "support/test_support.h"
#include "tool_test_support.h"
#include "world/elements.h"

namespace {

namespace fs = std::filesystem;

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgb;

    // Packs the pixel as 0xRRGGBB so it compares directly with kCgaColours entries. For example,
    // (2, 1) in a 480-wide picture starts at byte (1 × 480 + 2) × 3 = 1446. There is no bounds
    // check, so callers must stay inside width and height.
    uint32_t pixel(int x, int y) const {
        const std::size_t at = (static_cast<std::size_t>(y) * width + x) * 3;
        return (rgb[at] << 16) | (rgb[at + 1] << 8) | rgb[at + 2];
    }
};

// Any libpng failure is recorded as a non-fatal test failure and yields an empty Picture with
// width and height 0, so the caller's size assertions then stop the test.
Picture decode(const std::string& path) {
    Picture picture;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) {
        ADD_FAILURE() << path << ": " << image.message;
        return picture;
    }
    // The format is set after the header is read and before PNG_IMAGE_SIZE, so libpng converts any
    // colour type to three bytes per pixel and the buffer is sized for that.
    image.format = PNG_FORMAT_RGB;
    picture.width = static_cast<int>(image.width);
    picture.height = static_cast<int>(image.height);
    picture.rgb.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, picture.rgb.data(), 0, nullptr)) {
        ADD_FAILURE() << path << ": " << image.message;
        picture = {};
    }
    return picture;
}

// Function-local statics load the font once for the whole test program and drop the reason text.
// Every call re-checks the load, so each cell comparison fails loudly when the font is missing.
const ConsoleFont& debianFont() {
    static ConsoleFont font;
    static bool loaded = [] {
        std::string reason;
        return loadConsoleFont(kConsoleFontPath, font, reason);
    }();
    EXPECT_TRUE(loaded);
    return font;
}

// Cell (x, y) of the picture shows `character` in the attribute's colours, blink left out;
// the first differing pixel is reported.
::testing::AssertionResult cellShows(const Picture& picture, int scale, int x, int y, int character, int attribute) {
    const auto& glyph = debianFont().glyphs[character];
    // The low nibble is the foreground; bits 4 to 6 are the background, and bit 7 (blink) is
    // masked off. For 0x9F that gives foreground 0xF and background 0x9 & 7 = 1.
    const uint32_t foreground = kCgaColours[attribute & 0x0F];
    const uint32_t background = kCgaColours[(attribute >> 4) & 0x07];
    for (int py = 0; py < kGlyphHeight * scale; ++py) {
        for (int px = 0; px < kGlyphWidth * scale; ++px) {
            // Each glyph row is one byte with the leftmost pixel in the high bit. Dividing by
            // scale maps every enlarged pixel back to its source, so at scale 3 pixels 0 to 2 all
            // read bit 0x80. Character 0 is never lit, whatever its glyph holds.
            const bool lit = character != 0 && (glyph[py / scale] & (0x80 >> (px / scale)));
            const uint32_t want = lit ? foreground : background;
            const uint32_t got = picture.pixel(x * kGlyphWidth * scale + px, y * kGlyphHeight * scale + py);
            if (got != want)
                return ::testing::AssertionFailure() << "cell (" << x << ", " << y << ") pixel (" << px << ", " << py
                                                     << ") is " << std::hex << got << ", not " << want;
        }
    }
    return ::testing::AssertionSuccess();
}

// Board 1 holds one of each way a tile can look; the world's current board is 1.
std::unique_ptr<World> sampleWorld() {
    auto world = worldWithBoards(2);
    world->header.currentBoard = 1;
    Board& board = *world->boards[1];
    setStoredTile(board, 3, 2, Element::TextRed, 'A');
    setStoredTile(board, 4, 2, elementFromByte(55), 'B');  // text past the named kinds: a blinking background
    // Three line walls side by side on row 5: the middle one joins both neighbours and each end
    // joins one. The wall at (30, 12) has no neighbour, and the one at (59, 24) lies against the
    // board's edge.
    for (int x = 10; x <= 12; ++x) setStoredTile(board, x, 5, Element::Line, 0x0E);
    setStoredTile(board, 30, 12, Element::Line, 0x0B);
    setStoredTile(board, 59, 24, Element::Line, 0x0B);
    // The object carries water in colour 0x9F as what lies beneath it. The expected 0x9E keeps the
    // object's foreground 0xE and takes background 9 from that 0x9F.
    StatusElement onWater = newObjectElement(0, 0, 1, Element::Water, 0x9F);
    placeElement(board, 20, 10, Element::Object, 0x0E, onWater);
    StatusElement pusher;
    pusher.stepX = -1;
    placeElement(board, 25, 10, Element::Pusher, 0x0A, pusher);
    StatusElement transporter;
    transporter.stepY = -1;
    placeElement(board, 26, 10, Element::Transporter, 0x0D, transporter);
    placeElement(board, 27, 10, Element::Object, 0x4E, newObjectElement(0, 0, 0, Element::Empty, 0));  // character 0
    setStoredTile(board, 40, 20, elementFromByte(99), 0x12);  // a code with no kind
    return world;
}

TEST(BoardPicture, CellsLookAsTheBoardViewDrawsThem) {
    ScratchDir dir;
    writeWorldFile("w.zzt", *sampleWorld());
    CapturedStream out, err;
    ASSERT_EQ(runTool(parseCommandLine({"--png", "w.zzt"}), kConsoleFontPath, out.file(), err.file()), 0) << err.text();
    EXPECT_EQ(out.text(), "w-board1.png\n");  // the current board by default, named beside the world

    const Picture picture = decode("w-board1.png");
    // With 8-pixel by 16-row glyphs, 480 × 400 is 60 × 25 cells, which is why (59, 24) is the last
    // cell checked.
    ASSERT_EQ(picture.width, 480);
    ASSERT_EQ(picture.height, 400);
    struct Cell {
        int x, y, character, attribute;
    };
    const Cell cells[] = {
        {0, 0, 2, 0x1F},      // the player
        {1, 0, ' ', 0x07},    // empty
        {3, 2, 'A', 0x4F},    // text: the colour byte is the character
        {4, 2, 'B', 0x9F},    // blink is not shown: blue background
        {10, 5, 198, 0x0E},   // a line wall joined east only
        {11, 5, 205, 0x0E},   // joined both ways
        {12, 5, 181, 0x0E},   // joined west only
        {30, 12, 249, 0x0B},  // alone
        {59, 24, 201, 0x0B},  // the border joins
        {20, 10, 1, 0x9E},    // an object's own character, background from the water beneath
        {25, 10, 17, 0x0A},   // pusher going west
        {26, 10, 94, 0x0D},   // transporter facing north
        {27, 10, 0, 0x4E},    // character 0 drawn blank
        {40, 20, '?', 0xCC},
    };
    for (const Cell& cell : cells) EXPECT_TRUE(cellShows(picture, 1, cell.x, cell.y, cell.character, cell.attribute));
}

// Each source pixel becomes a 3 × 3 block: 480 × 3 = 1440 and 400 × 3 = 1200. cellShows is given
// the same scale so it maps pixels back the same way.
TEST(BoardPicture, ScaleEnlargesEveryPixel) {
    ScratchDir dir;
    writeWorldFile("w.zzt", *sampleWorld());
    CapturedStream out, err;
    ASSERT_EQ(runTool(parseCommandLine({"--png", "--board", "1", "--scale", "3", "-o", "big.png", "w.zzt"}),
                      kConsoleFontPath, out.file(), err.file()),
              0)
        << err.text();
    EXPECT_EQ(out.text(), "big.png\n");
    const Picture picture = decode("big.png");
    ASSERT_EQ(picture.width, 1440);
    ASSERT_EQ(picture.height, 1200);
    EXPECT_TRUE(cellShows(picture, 3, 3, 2, 'A', 0x4F));
    EXPECT_TRUE(cellShows(picture, 3, 11, 5, 205, 0x0E));
    EXPECT_TRUE(cellShows(picture, 3, 59, 24, 201, 0x0B));
}

// Returns a set so comparisons ignore listing order; directory_iterator throws if the folder does
// not exist.
std::set<std::string> filesIn(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
    return names;
}

// With --all and -o, the pictures go into that folder, which the tool creates along with its
// parent pics. Without -o, the picture goes beside the world file.
TEST(BoardPicture, AllBoardsGoIntoTheFolderNamed) {
    ScratchDir dir;
    fs::create_directory("worlds");
    writeWorldFile("worlds/caves.zzt", *sampleWorld());
    CapturedStream out, err;
    // The name without ".zzt" finds the world as the editor does.
    ASSERT_EQ(runTool(parseCommandLine({"--png", "--all", "-o", "pics/new", "worlds/caves"}), kConsoleFontPath,
                      out.file(), err.file()),
              0)
        << err.text();
    EXPECT_EQ(out.text(), "pics/new/caves-board0.png\npics/new/caves-board1.png\n");
    EXPECT_EQ(filesIn("pics/new"), (std::set<std::string>{"caves-board0.png", "caves-board1.png"}));
    EXPECT_TRUE(cellShows(decode("pics/new/caves-board0.png"), 1, 0, 0, 2, 0x1F));
    EXPECT_TRUE(cellShows(decode("pics/new/caves-board1.png"), 1, 3, 2, 'A', 0x4F));

    ASSERT_EQ(runTool(parseCommandLine({"--png", "--board", "0", "worlds/caves.zzt"}), kConsoleFontPath, out.file(),
                      err.file()),
              0);
    EXPECT_EQ(filesIn("worlds"), (std::set<std::string>{"caves.zzt", "caves-board0.png"}));
}

// Each case must give status 2, exactly one reason line on standard error and nothing on standard
// output. The final listing proves no picture or partial file was left behind.
TEST(BoardPicture, UnusableRequestsWriteNothingAndSayWhy) {
    ScratchDir dir;
    writeWorldFile("w.zzt", *sampleWorld());
    writeFileBytes("plain", {'x'});
    // No file is named plain "junk", so that name resolves to these 600 bytes of 0xFF.
    writeFileBytes("junk.zzt", std::vector<uint8_t>(600, 0xFF));
    struct Case {
        std::vector<std::string> args;
        std::string font;
        std::string reason;
    };
    const std::vector<Case> cases = {
        {{"--png", "w.zzt"},
         "no-font.psf.gz",
         "morvane: cannot read the font no-font.psf.gz: No such file or directory (Debian's console-data package "
         "installs it)\n"},
        {{"--png", "--board", "2", "w.zzt"},
         kConsoleFontPath,
         "morvane: board 2 does not exist: w.zzt has boards 0 to 1\n"},
        {{"--png", "-o", "missing/w.png", "w.zzt"},
         kConsoleFontPath,
         "morvane: cannot write missing/w.png: No such file or directory\n"},
        {{"--png", "--all", "-o", "plain", "w.zzt"},
         kConsoleFontPath,
         "morvane: cannot use plain as the folder for the pictures: Not a directory\n"},
        {{"--png", "junk"}, kConsoleFontPath, "morvane: junk.zzt is not a ZZT world file, or it is damaged\n"},
        {{"--png", "."}, kConsoleFontPath, "morvane: . is a folder, not a world file\n"},
    };
    for (const Case& c : cases) {
        CapturedStream out, err;
        EXPECT_EQ(runTool(parseCommandLine(c.args), c.font, out.file(), err.file()), 2);
        EXPECT_EQ(err.text(), c.reason);
        EXPECT_EQ(out.text(), "");
    }
    EXPECT_EQ(filesIn("."), (std::set<std::string>{"w.zzt", "plain", "junk.zzt"}));
}

TEST(BoardPicture, AFolderWhereThePictureWouldGoIsLeftAloneWithNoTemporaryFile) {
    ScratchDir dir;
    writeWorldFile("w.zzt", *sampleWorld());
    fs::create_directory("taken.png");  // a folder where the picture would go
    CapturedStream out, err;
    EXPECT_EQ(
        runTool(parseCommandLine({"--png", "-o", "taken.png", "w.zzt"}), kConsoleFontPath, out.file(), err.file()), 2);
    EXPECT_EQ(err.text(), "morvane: cannot write taken.png: it is a folder, not a regular file\n");
    EXPECT_TRUE(fs::is_directory("taken.png"));
    EXPECT_EQ(filesIn("."), (std::set<std::string>{"w.zzt", "taken.png"}));
}

}  // namespace
