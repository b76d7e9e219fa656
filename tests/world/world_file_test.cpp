/*
 * Pins the world file's byte layout and checks loading, saving and the single-record helpers
 * against it. Worlds built in memory by freshWorld and richWorld are turned into bytes with
 * bytesOf. The tests then load them back, damage them, cut them short or write them to disk, and
 * compare the results byte for byte. The offset constants locate fields inside the one-board world
 * of 707 bytes, so each damage case can patch one exact field with put16. The saving tests list
 * the directory after each attempt, which shows that a refused or failed save keeps the old file
 * and leaves no other entry behind.
 */
#include "world/world_file.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <functional>

#include "support/fixtures.h"
#include "support/test_support.h"
#include "world/tiles.h"

namespace fs = std::filesystem;

namespace {

// Offsets in the file of a one-board world whose board holds the 21-byte tiles of a new board.
constexpr std::size_t kBoard0 = 512;
// A board record opens with its two-byte size field, so the title's length byte sits two bytes in.
constexpr std::size_t kTitleLength = kBoard0 + 2;
// Size field 2 + length byte 1 + a 50-byte title field = 53.
constexpr std::size_t kTiles = kBoard0 + 53;
// The 21 tile bytes of a new board are seven triples: the player cell, five runs of 255 and one of
// 224 empty cells, 1 + 1275 + 224 = 1500 cells.
constexpr std::size_t kInfo = kTiles + 21;
// The info block spans 86 bytes (8 single bytes, a 58-byte block, two words and 16 filler bytes)
// before the two-byte lastStatus, so element 0's 33-byte record begins at kInfo + 88.
constexpr std::size_t kLastStatus = kInfo + 86;
constexpr std::size_t kElement0 = kInfo + 88;

// One board with the player, under the header a new world starts with.
std::unique_ptr<World> freshWorld() { return worldWithBoards({"Morvane World"}); }

// Stores a 16-bit little-endian value, low byte first; only the low 16 bits survive, so -1 becomes
// FF FF.
void put16(std::vector<uint8_t>& bytes, std::size_t at, int value) {
    bytes[at] = static_cast<uint8_t>(value);
    bytes[at + 1] = static_cast<uint8_t>(value >> 8);
}

// An object or a bound object as the file tests place them: character 2 on white.
StatusElement objectAt(int x, int y) { return newObjectElement(x, y, 2, Element::Empty, 0x0F); }

// Three boards with objects that hold code, objects bound to them (also to a missing element and
// to themselves), an element without code between, a 50-character title and a varied header.
std::unique_ptr<World> richWorld() {
    auto world = freshWorld();
    WorldHeader& h = world->header;
    // 0xFFFE checks that a word with its high bit set comes back unchanged.
    h.stateWords1 = {0x1234, 0xFFFE};
    h.stateBytes = {1, 2, 3, 4, 5, 6, 7};
    h.stateWord = 77;
    h.currentBoard = 2;
    h.stateWords2 = {9, 8, 7, 6, 5};
    setWorldName(h, "RICH");
    // Slot 3 gets a leading count of 4 followed by four characters.
    h.textSlots[3][0] = 4;
    std::memcpy(&h.textSlots[3][1], "FLAG", 4);
    h.stateWords3 = {0xABCD, 1};
    h.stateByte = 0x42;
    // filler[246] is the header's last byte, at offset 511, so a header written one byte short
    // would lose it.
    h.filler[246] = 0x99;

    // Exactly 50 characters fill the title field, with no room left for a zero byte.
    world->boards.push_back(newBoard(std::string(50, 'T')));
    world->boards.push_back(newBoard("Third"));
    // lastBoard is the index of the last board, so three boards give 2.
    world->header.lastBoard = 2;

    Board& second = *world->boards[1];
    TileGrid grid;
    // The element changes every 7 cells and the colour follows n % 3, so runs are short and cross
    // row ends: cells 0 to 6 give runs of 1, 2, 1, 2 and 1.
    for (int n = 0; n < kBoardCells; ++n)
        grid.set(n % 60, n / 60, elementFromByte(static_cast<uint8_t>((n / 7) % 5)), n % 3 == 0 ? 0x1E : 0x70);
    second.tiles = compressTiles(grid);
    second.info.infoBytes = {255, 1, 2, 3, 4, 5, 6, 7};
    second.info.infoBlock[57] = 0x58;
    second.info.infoWords = {300, 0xFFFF};
    second.info.infoFiller[0] = 0x16;
    // A negative codeLength names the element whose code is run, so -1 points at element 1.
    second.elements[1] = objectWithCode("@guard\r#end\r:touch\rHello!\r", objectAt(10, 3));
    second.elements[2] = boundTo(1, objectAt(11, 3));
    // A passage carries no code, so it sits between bound elements without a binding of its own.
    second.elements[3] = newPassageElement(60, 25, 2);
    // Element 40 lies past lastStatus, so this binding names nothing, yet it must survive the
    // round trip.
    second.elements[4] = boundTo(40, objectAt(12, 3));
    second.elements[5] = boundTo(5, objectAt(13, 3));
    // 300 code bytes make the record's size field exceed 255, so both of its bytes are used.
    second.elements[6] = objectWithCode(std::string(300, 'x'), objectAt(14, 3));
    // stepX is signed: -1 is stored as FF FF and must load back as -1.
    second.elements[6].stepX = -1;
    second.elements[6].opaqueB = 0xDEADBEEF;
    second.elements[6].filler[7] = 0xEE;
    // lastStatus is the highest element index in use, so elements 0 to 6 are written; later
    // elements are not part of the board.
    second.info.lastStatus = 6;

    Board& third = *world->boards[2];
    third.elements[1] = objectWithCode("#cycle 1\r", objectAt(1, 25));
    third.info.lastStatus = 1;
    return world;
}

// The world as the game's files hold it: records are the canonical bytes this world serializes to.
std::vector<uint8_t> richBytes() { return bytesOf(*richWorld()); }

TEST(WorldFile, NewWorldIsThe707BytesOfTheFormat) {
    // 512 header bytes + 2 size-field bytes + a 193-byte board record = 707.
    std::vector<uint8_t> bytes = bytesOf(*freshWorld());
    ASSERT_EQ(bytes.size(), 707u);
    // worldType -1 is stored as FF FF, and lastBoard 0 follows it.
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.begin() + 4), (std::vector<uint8_t>{0xFF, 0xFF, 0, 0}));
    EXPECT_EQ(bytes[15], 100);  // stateWord
    // Byte 29 is the name's length, 8 for "UNTITLED", and the zero-padded name field starts at 30.
    EXPECT_EQ(bytes[29], 8);
    EXPECT_EQ(std::string(bytes.begin() + 30, bytes.begin() + 39), std::string("UNTITLED\0", 9));
    // 0x00C1 = 193 = 51 title bytes + 21 tile bytes + 88 info bytes + the player's 33-byte record.
    EXPECT_EQ(bytes[kBoard0], 0xC1);
    EXPECT_EQ(bytes[kBoard0 + 1], 0x00);
    EXPECT_EQ(bytes[kTitleLength], 13);
    EXPECT_EQ(std::string(bytes.begin() + kTitleLength + 1, bytes.begin() + kTitleLength + 15),
              std::string("Morvane World\0", 14));
    std::vector<uint8_t> tiles(bytes.begin() + kTiles, bytes.begin() + kInfo);
    TileGrid grid;
    grid.set(0, 0, Element::Player, 0x1F);
    EXPECT_EQ(tiles, compressTiles(grid));
    EXPECT_EQ(bytes[kInfo], 255);
    // Everything after infoBytes[0] is zero, lastStatus included, so only element 0 follows.
    for (std::size_t i = kInfo + 1; i < kElement0; ++i) ASSERT_EQ(bytes[i], 0) << i;
    // x = 1 and y = 1, cycle 1 at bytes 6 and 7, opaqueA as FF FF FF FF at bytes 11 to 14, and
    // codeLength 0, so no code bytes follow.
    const std::vector<uint8_t> player = {1, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0,
                                         0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,    0,    0,    0,    0};
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + kElement0, bytes.end()), player);
}

TEST(WorldFile, FieldsSitAtTheirOffsets) {
    auto world = freshWorld();
    WorldHeader& h = world->header;
    // Each field gets distinct byte values, so every expected offset can be read off its value;
    // 0x0201 is stored as 01 02.
    h.stateWords1 = {0x0201, 0x0403};
    h.stateBytes = {5, 6, 7, 8, 9, 10, 11};
    h.stateWord = 0x0D0C;
    h.currentBoard = 0x0F0E;
    h.stateWords2 = {0x1110, 0x1312, 0x1514, 0x1716, 0x1918};
    // Ten 21-byte slots start at offset 50, so slot 9, byte 20 falls at 50 + 9 × 21 + 20 = 259.
    h.textSlots[9][20] = 0xA9;
    h.stateWords3 = {0x2120, 0x2322};
    h.stateByte = 0x24;
    h.filler[0] = 0x25;
    h.filler[246] = 0x26;
    Board& board = *world->boards[0];
    board.info.infoBytes[7] = 0x31;
    board.info.infoBlock = {0x32};
    board.info.infoBlock[57] = 0x33;
    board.info.infoWords = {0x3534, 0x3736};
    board.info.infoFiller = {0x38};
    board.info.infoFiller[15] = 0x39;
    StatusElement& e = board.elements[0];
    // Clears every field first, so the fields set below are the only non-zero bytes of the record.
    e = {};
    e.x = 0x41, e.y = 0x42, e.stepX = 0x4443, e.stepY = 0x4645, e.cycle = 0x4847;
    e.p1 = 0x49, e.p2 = 0x4A, e.p3 = 0x4B, e.opaqueA = 0x4F4E4D4C;
    e.underElement = elementFromByte(0x50), e.underColour = 0x51, e.opaqueB = 0x55545352, e.opaqueC = 0x5756;
    // codeLength must equal the number of code bytes, because that many bytes follow the 33-byte
    // record.
    e.codeLength = 3, e.code = {'a', 'b', 'c'};
    e.filler = {0x5A, 0, 0, 0, 0, 0, 0, 0x5B};

    std::vector<uint8_t> bytes = bytesOf(*world);
    // Each entry checks the first or last byte of a field; multi-byte fields are little-endian, so
    // 0x0D0C puts 0x0C at 15.
    const std::vector<std::pair<std::size_t, uint8_t>> expected = {
        {4, 1},
        {7, 4},
        {8, 5},
        {14, 11},
        {15, 0x0C},
        {17, 0x0E},
        {18, 0x0F},
        {19, 0x10},
        {28, 0x19},
        {259, 0xA9},
        {260, 0x20},
        {263, 0x23},
        {264, 0x24},
        {265, 0x25},
        {511, 0x26},
        {kInfo + 7, 0x31},
        {kInfo + 8, 0x32},
        {kInfo + 65, 0x33},
        {kInfo + 66, 0x34},
        {kInfo + 69, 0x37},
        {kInfo + 70, 0x38},
        {kInfo + 85, 0x39},
        {kLastStatus, 0},
    };
    for (auto [at, value] : expected) EXPECT_EQ(bytes[at], value) << "offset " << at;
    std::vector<uint8_t> record(bytes.begin() + kElement0, bytes.end());
    // Record order: x, y, stepX, stepY, cycle, p1 to p3, opaqueA, underElement, underColour,
    // opaqueB, opaqueC, codeLength, eight filler bytes, then the code.
    const std::vector<uint8_t> element = {0x41, 0x42, 0x43, 0x44, 0x45, 0x46, 0x47, 0x48, 0x49, 0x4A, 0x4B, 0x4C,
                                          0x4D, 0x4E, 0x4F, 0x50, 0x51, 0x52, 0x53, 0x54, 0x55, 0x56, 0x57, 3,
                                          0,    0x5A, 0,    0,    0,    0,    0,    0,    0x5B, 'a',  'b',  'c'};
    EXPECT_EQ(record, element);
    // The size field grows by the three code bytes: 193 + 3.
    EXPECT_EQ(bytes[kBoard0], 193 + 3);
}

TEST(WorldFile, LoadThenSaveGivesTheSameBytes) {
    std::vector<uint8_t> original = richBytes();
    auto loaded = loadWorldFromBytes(original.data(), original.size());
    ASSERT_NE(loaded, nullptr);
    // Equal bytes show that none of richWorld's unusual values was dropped or changed on the way
    // through memory.
    EXPECT_EQ(bytesOf(*loaded), original);

    EXPECT_EQ(loaded->header.lastBoard, 2);
    EXPECT_EQ(loaded->header.currentBoard, 2);
    EXPECT_EQ(worldName(loaded->header), "RICH");
    const Board& second = *loaded->boards[1];
    EXPECT_EQ(second.title, std::string(50, 'T'));
    EXPECT_EQ(second.info.lastStatus, 6);
    EXPECT_EQ(std::string(second.elements[1].code.begin(), second.elements[1].code.end()),
              "@guard\r#end\r:touch\rHello!\r");
    // A bound element stores no code bytes of its own; codeSource resolves it to the element it
    // names.
    EXPECT_EQ(second.elements[2].codeLength, -1);
    EXPECT_TRUE(second.elements[2].code.empty());
    EXPECT_EQ(codeSource(second, 2), &second.elements[1]);
    EXPECT_EQ(second.elements[4].codeLength, -40);  // names no element: kept, runs no code
    EXPECT_EQ(codeSource(second, 4), nullptr);
    EXPECT_EQ(second.elements[6].stepX, -1);
    // Elements past lastStatus load with no code.
    for (int i = 7; i < kStatusSlots; ++i) EXPECT_TRUE(second.elements[i].code.empty());
}

TEST(WorldFile, TitlesAreReadByTheirLengthByte) {
    auto world = freshWorld();
    world->boards[0]->title = std::string(50, 'A');
    std::vector<uint8_t> fifty = bytesOf(*world);
    EXPECT_EQ(fifty[kTitleLength], 50);
    EXPECT_EQ(fifty[kTitleLength + 50], 'A');  // no zero byte after a full title
    auto loaded = loadWorldFromBytes(fifty.data(), fifty.size());
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->boards[0]->title, std::string(50, 'A'));

    std::vector<uint8_t> longByte = fifty;
    for (int i = 0; i < 50; ++i) longByte[kTitleLength + 1 + i] = static_cast<uint8_t>('a' + i % 26);
    // A length byte of 200 runs past the 50-byte field; the loaded title keeps only the first 32
    // characters, the 26 letters and then a to f.
    longByte[kTitleLength] = 200;
    loaded = loadWorldFromBytes(longByte.data(), longByte.size());
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->boards[0]->title, "abcdefghijklmnopqrstuvwxyzabcdef");
    // Saving writes the clipped length of 32 and, because the title no longer fills the field, a
    // zero byte right after it.
    std::vector<uint8_t> saved = bytesOf(*loaded);
    EXPECT_EQ(saved[kTitleLength], 32);
    EXPECT_EQ(saved[kTitleLength + 33], 0);
}

TEST(WorldFile, BoardRecordLongerThanItsFieldsIsSkippedWhole) {
    auto world = freshWorld();
    world->boards.push_back(newBoard("Second"));
    world->header.lastBoard = 1;
    std::vector<uint8_t> bytes = bytesOf(*world);
    // Five bytes of slack at the end of board 0's record; the next board starts after them.
    bytes.insert(bytes.begin() + 707, {1, 2, 3, 4, 5});
    // The size field now says 198, so the loader must step by it rather than by the bytes it
    // parsed, or it would read the slack as board 1.
    put16(bytes, kBoard0, 193 + 5);
    auto loaded = loadWorldFromBytes(bytes.data(), bytes.size());
    ASSERT_NE(loaded, nullptr);
    ASSERT_EQ(loaded->boards.size(), 2u);
    EXPECT_EQ(loaded->boards[1]->title, "Second");
    // Saving drops the slack: the loaded world serializes exactly as the world without it.
    EXPECT_EQ(bytesOf(*loaded), bytesOf(*world));
}

TEST(WorldFile, LastRunPastTheGridLoadsWithTheExcessDropped) {
    std::vector<uint8_t> original = bytesOf(*freshWorld());
    std::vector<uint8_t> bytes = original;
    // kInfo - 3 is the count byte of the last tile triple.
    bytes[kInfo - 3] = 250;  // the last run of 224 empty cells now claims 250
    auto loaded = loadWorldFromBytes(bytes.data(), bytes.size());
    ASSERT_NE(loaded, nullptr);
    const Board& board = *loaded->boards[0];
    TileGrid grid;
    grid.set(0, 0, Element::Player, 0x1F);
    // The loaded board holds the canonical 21 tile bytes, the claim of 250 cut to the 224 cells
    // that remain, so saving gives back the undamaged file.
    EXPECT_EQ(board.tiles, compressTiles(grid));
    EXPECT_EQ(bytesOf(*loaded), original);
}

TEST(WorldFile, ValuesTheEditorDoesNotCheckAreKeptAsRead) {
    std::vector<uint8_t> bytes = bytesOf(*freshWorld());
    put16(bytes, 17, 9);                   // currentBoard past the last board
    // codeLength is signed 16-bit, so 0x8000 loads as -32768, a binding to an element that cannot
    // exist.
    put16(bytes, kElement0 + 23, 0x8000);  // the player bound to element 32768
    bytes[29] = 200;                       // name length past the field
    auto loaded = loadWorldFromBytes(bytes.data(), bytes.size());
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->header.currentBoard, 9);
    EXPECT_EQ(loaded->boards[0]->elements[0].codeLength, -32768);
    EXPECT_EQ(codeSource(*loaded->boards[0], 0), nullptr);
    // worldName reads at most 8 characters whatever the length byte says.
    EXPECT_EQ(worldName(loaded->header), "UNTITLED");
    // The damaged bytes themselves round-trip unchanged: these fields are kept as read, not
    // clamped.
    EXPECT_EQ(bytesOf(*loaded), bytes);
}

TEST(WorldFile, MalformedFilesAreRefused) {
    struct Case {
        const char* what;
        std::function<void(std::vector<uint8_t>&)> damage;
    };
    // Each case breaks one field of the fresh 707-byte world. A size of 194 is one past the 193
    // bytes left. 40 falls short of the 51 title bytes. 51 + 12 leaves 12 of the 21 tile bytes,
    // and 51 + 21 + 80 leaves 80 of the 88 info bytes. lastBoard 1 asks for a second board that is
    // absent. lastStatus 1 needs a second 33-byte record, and codeLength 1 needs a code byte past
    // the record.
    const Case cases[] = {
        {"world type FF FE", [](auto& b) { b[1] = 0xFE; }},
        {"world type 00 00", [](auto& b) { b[0] = b[1] = 0; }},
        {"257 boards", [](auto& b) { put16(b, 2, 256); }},
        {"more boards than the file holds", [](auto& b) { put16(b, 2, 1); }},
        {"lastStatus 152", [](auto& b) { put16(b, kLastStatus, 152); }},
        {"elements past the record", [](auto& b) { put16(b, kLastStatus, 1); }},
        {"code past the record", [](auto& b) { put16(b, kElement0 + 23, 1); }},
        {"board size past the file end", [](auto& b) { put16(b, kBoard0, 194); }},
        {"board size below the title block", [](auto& b) { put16(b, kBoard0, 40); }},
        {"board size cutting the tiles", [](auto& b) { put16(b, kBoard0, 51 + 12); }},
        {"board size cutting the info", [](auto& b) { put16(b, kBoard0, 51 + 21 + 80); }},
        {"no boards at all", [](auto& b) { b.resize(512); }},
        {"short header", [](auto& b) { b.resize(300); }},
        {"empty file", [](auto& b) { b.clear(); }},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> bytes = bytesOf(*freshWorld());
        c.damage(bytes);
        // An exact heap copy, so that any read past the end is caught under the address sanitizer.
        auto exact = std::make_unique<uint8_t[]>(bytes.size() + 1);
        std::copy(bytes.begin(), bytes.end(), exact.get());
        EXPECT_EQ(loadWorldFromBytes(exact.get(), bytes.size()), nullptr) << c.what;
    }
}

// The rich world's last record ends at the file's last byte, so every prefix from zero bytes to
// one byte short loses data the loader needs.
TEST(WorldFile, EveryTruncationIsRefusedCleanly) {
    std::vector<uint8_t> bytes = richBytes();
    for (std::size_t length = 0; length < bytes.size(); ++length) {
        std::vector<uint8_t> prefix(bytes.begin(), bytes.begin() + length);
        ASSERT_EQ(loadWorldFromBytes(prefix.data(), prefix.size()), nullptr) << length;
    }
}

TEST(WorldFile, LoadReadsFilesAndRefusesWhatIsNotOne) {
    ScratchDir dir;
    std::vector<uint8_t> bytes = richBytes();
    writeFileBytes("rich.zzt", bytes);
    // Relative names resolve inside the scratch directory, as the directory listings in the saving
    // tests show.
    auto loaded = loadWorld("rich.zzt");
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(bytesOf(*loaded), bytes);

    // Through a link, a world file is read as itself.
    ASSERT_EQ(symlink("rich.zzt", "link.zzt"), 0);
    // loadWorldChecked reports a LoadFailure next to the world; None goes with a loaded world.
    LoadResult linked = loadWorldChecked("link.zzt");
    ASSERT_NE(linked.world, nullptr);
    EXPECT_EQ(linked.failure, LoadFailure::None);

    // Only a regular file is read: the pipe holds a whole world, yet it is refused at once.
    FilledFifo fifo("pipe.zzt", bytes);
    // A link to the pipe is refused as well, so the file-type check applies to what the link
    // points at.
    ASSERT_EQ(symlink("pipe.zzt", "pipelink.zzt"), 0);
    // One byte short is a readable file that is not a whole world: NotWorld, not CannotOpen.
    bytes.resize(bytes.size() - 1);
    writeFileBytes("cut.zzt", bytes);
    fs::create_directory("folder.zzt");
    // A dangling link fails like a missing file, with CannotOpen.
    ASSERT_EQ(symlink("missing.zzt", "dangling.zzt"), 0);
    struct Case {
        const char* name;
        LoadFailure failure;
    };
    for (Case c : {Case{"cut.zzt", LoadFailure::NotWorld}, Case{"missing.zzt", LoadFailure::CannotOpen},
                   Case{"dangling.zzt", LoadFailure::CannotOpen}, Case{"folder.zzt", LoadFailure::Directory},
                   Case{"pipe.zzt", LoadFailure::NotRegularFile}, Case{"pipelink.zzt", LoadFailure::NotRegularFile},
                   Case{"/dev/null", LoadFailure::NotRegularFile}}) {
        SCOPED_TRACE(c.name);
        LoadResult result = loadWorldChecked(c.name);
        EXPECT_EQ(result.world, nullptr);
        EXPECT_EQ(result.failure, c.failure);
    }
}

// --- Saving -------------------------------------------------------------------------------------

std::vector<std::string> entriesOf(const fs::path& dir) {
    // Sorted, so comparisons do not depend on the order the directory lists its entries in.
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// fs::status follows symlinks, so a link reports its target's permissions.
fs::perms permsOf(const fs::path& path) { return fs::status(path).permissions(); }

// A world whose second board's record needs more than 65535 bytes after its size field.
std::unique_ptr<World> oversizedWorld() {
    auto world = freshWorld();
    world->boards.push_back(newBoard("Big"));
    world->header.lastBoard = 1;
    Board& board = *world->boards[1];
    // Two objects at the largest code length push the record past what the two-byte size field can
    // hold.
    board.elements[1] = objectWithCode(std::string(kMaxCodeLength, 'a'), objectAt(2, 2));
    board.elements[2] = objectWithCode(std::string(kMaxCodeLength, 'b'), objectAt(3, 2));
    board.info.lastStatus = 2;
    return world;
}

// A world whose board's tiles cover only 1276 of the 1500 cells.
std::unique_ptr<World> shortTilesWorld() {
    auto world = freshWorld();
    // 18 bytes keep six triples: the player cell and five runs of 255, 1276 cells, 224 short of
    // the grid.
    world->boards[0]->tiles.resize(18);
    return world;
}

TEST(SaveWorld, WritesTheWorldAndKeepsTheOldFilesPermissions) {
    ScratchDir dir;
    // umask(0) returns the current mask and the next line restores it; a new file is expected to
    // get 0666 & ~mask, so mask 022 gives 0644.
    mode_t mask = ::umask(0);
    ::umask(mask);

    // saveWorld returns -1 on success and 0 on failure throughout these tests.
    ASSERT_EQ(saveWorld("new.zzt", *freshWorld()), -1);
    EXPECT_EQ(readFileBytes("new.zzt"), bytesOf(*freshWorld()));
    EXPECT_EQ(permsOf("new.zzt"), static_cast<fs::perms>(0666 & ~mask));

    fs::permissions("new.zzt", static_cast<fs::perms>(0640));
    ASSERT_EQ(saveWorld("new.zzt", *richWorld()), -1);
    EXPECT_EQ(readFileBytes("new.zzt"), richBytes());
    // Replacing an existing file keeps its mode of 0640 rather than taking the umask's.
    EXPECT_EQ(permsOf("new.zzt"), static_cast<fs::perms>(0640));
    // Only the target is left, so no temporary file survives a successful save.
    EXPECT_EQ(entriesOf(dir.path()), std::vector<std::string>{"new.zzt"});

    // Through a link, the file it points to is replaced and the link stays.
    fs::create_symlink("new.zzt", "link.zzt");
    ASSERT_EQ(saveWorld("link.zzt", *freshWorld()), -1);
    // The link is still a link and new.zzt holds the new world, so the save replaced the file the
    // link points at.
    EXPECT_TRUE(fs::is_symlink("link.zzt"));
    EXPECT_EQ(readFileBytes("new.zzt"), bytesOf(*freshWorld()));
}

TEST(SaveWorld, AFailedSaveLeavesTheOldFileAndNoTemporary) {
    ScratchDir dir;
    const std::vector<uint8_t> old = richBytes();
    struct Case {
        const char* what;
        std::string target;
        std::function<std::unique_ptr<World>()> world;
        SaveFailure failure;
    };
    fs::create_directory("sub");
    fs::create_directory("folder.zzt");
    const Case cases[] = {
        {"a board record too large", "old.zzt", oversizedWorld, SaveFailure::BoardTooBig},
        {"tiles that stop short of the grid", "old.zzt", shortTilesWorld, SaveFailure::BoardTooBig},
        {"a directory that does not exist", "nowhere/old.zzt", freshWorld, SaveFailure::CannotWrite},
        {"a target that is a directory", "folder.zzt", freshWorld, SaveFailure::IsDirectory},
        {"an empty name", "", freshWorld, SaveFailure::CannotWrite},
    };
    for (const Case& c : cases) {
        // old.zzt is rewritten for each case, so every case starts from the same old file.
        writeFileBytes("old.zzt", old);
        EXPECT_EQ(saveWorld(c.target, *c.world()), 0) << c.what;
        // saveWorldChecked is run on the same input to name the reason saveWorld only reports as
        // 0.
        EXPECT_EQ(saveWorldChecked(c.target, *c.world()), c.failure) << c.what;
        EXPECT_EQ(readFileBytes("old.zzt"), old) << c.what;
        // No temporary is left beside the target, and folder.zzt stays empty, so nothing was
        // written into a directory target either.
        EXPECT_EQ(entriesOf(dir.path()), (std::vector<std::string>{"folder.zzt", "old.zzt", "sub"})) << c.what;
        EXPECT_TRUE(fs::is_empty("folder.zzt"));
    }
    std::vector<uint8_t> out{1, 2, 3};
    // serializeWorld refuses both worlds too, returning false even though the output vector
    // already holds bytes.
    EXPECT_FALSE(serializeWorld(*oversizedWorld(), out));
    EXPECT_FALSE(serializeWorld(*shortTilesWorld(), out));
}

TEST(SaveWorld, AWriteErrorLeavesTheOldFileAndNoTemporary) {
    ScratchDir dir;
    const std::vector<uint8_t> old = bytesOf(*freshWorld());
    writeFileBytes("old.zzt", old);

    // A file size limit below the new world's size makes the write itself fail, as a full disk would.
    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    // With SIGXFSZ ignored, going past the size limit makes the write return an error instead of
    // ending the process.
    auto previousHandler = ::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    small.rlim_cur = 1000;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    int result = saveWorld("old.zzt", *richWorld());
    ::setrlimit(RLIMIT_FSIZE, &saved);
    ::signal(SIGXFSZ, previousHandler);

    EXPECT_EQ(result, 0);
    EXPECT_EQ(readFileBytes("old.zzt"), old);
    EXPECT_EQ(entriesOf(dir.path()), std::vector<std::string>{"old.zzt"});
}

TEST(SaveWorld, RefusesWhatTheUserMayNotWrite) {
    const std::vector<uint8_t> old = bytesOf(*freshWorld());
    auto refusedSave = [&old] {
        writeFileBytes("locked.zzt", old);
        // Mode 0444 makes the existing file read-only.
        fs::permissions("locked.zzt", static_cast<fs::perms>(0444));
        EXPECT_EQ(saveWorld("locked.zzt", *richWorld()), 0);
        EXPECT_EQ(readFileBytes("locked.zzt"), old);

        // A writable file in a directory where no temporary file can be made.
        fs::create_directory("shut");
        writeFileBytes("shut/open.zzt", old);
        // Mode 0555 keeps the target writable but lets nothing new be created beside it, and this
        // save is expected to fail all the same.
        fs::permissions("shut", static_cast<fs::perms>(0555));
        EXPECT_EQ(saveWorld("shut/open.zzt", *richWorld()), 0);
        EXPECT_EQ(readFileBytes("shut/open.zzt"), old);
        // Makes the directory writable again once the check is done.
        fs::permissions("shut", static_cast<fs::perms>(0755));
    };
    // runUnprivileged is expected to return true.
    EXPECT_TRUE(runUnprivileged(refusedSave));
}

}  // namespace

// ---- One board and the header on their own, as the undo history keeps them ----

TEST(BoardRecord, IsTheFilesRecordAfterItsSizeFieldAndReadsBackWhole) {
    auto world = freshWorld();
    Board& board = *world->boards[0];
    board.title = "Cave";
    board.info.infoBytes[1] = 1;
    board.elements[1] = objectWithCode("@guard\r#end\r", objectAt(5, 6));
    board.elements[2] = objectWithCode("", objectAt(7, 8));
    // A binding to element 1 carries no code bytes, only the negative length.
    board.elements[2].codeLength = -1;  // bound to element 1: no code bytes follow
    board.info.lastStatus = 2;

    std::vector<uint8_t> record;
    ASSERT_TRUE(serializeBoard(board, record));
    std::vector<uint8_t> file = bytesOf(*world);
    // The record is everything after the file's size field, so its length equals that
    // little-endian field: low byte, then high byte shifted by 8.
    ASSERT_EQ(record.size(), static_cast<std::size_t>(file[kBoard0] | (file[kBoard0 + 1] << 8)));
    EXPECT_TRUE(std::equal(record.begin(), record.end(), file.begin() + kBoard0 + 2));

    auto read = deserializeBoard(record.data(), record.size());
    ASSERT_NE(read, nullptr);
    std::vector<uint8_t> again;
    ASSERT_TRUE(serializeBoard(*read, again));
    EXPECT_EQ(again, record);
    EXPECT_EQ(read->elements[2].codeLength, -1);

    // One byte short of the record is refused, as is a null pointer with length zero.
    EXPECT_EQ(deserializeBoard(record.data(), record.size() - 1), nullptr);
    EXPECT_EQ(deserializeBoard(nullptr, 0), nullptr);
}

TEST(BoardRecord, ABoardPastTheSizeFieldIsStillKeptWhole) {
    auto world = freshWorld();
    Board& board = *world->boards[0];
    // 3 × 30000 code bytes take the record past 65535, which no size field can hold;
    // serializeBoard still succeeds, unlike the file save, which refuses with BoardTooBig.
    for (int i = 1; i <= 3; ++i) board.elements[i] = objectWithCode(std::string(30000, 'x'), objectAt(i, 1));
    board.info.lastStatus = 3;
    std::vector<uint8_t> record;
    ASSERT_TRUE(serializeBoard(board, record));
    EXPECT_GT(record.size(), 65535u);
    auto read = deserializeBoard(record.data(), record.size());
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->elements[3].code.size(), 30000u);

    board.tiles.resize(3);  // no longer a board's tiles
    EXPECT_FALSE(serializeBoard(board, record));
}

TEST(HeaderRecord, IsTheFilesFirst512BytesAndReadsBack) {
    auto world = freshWorld();
    setWorldName(world->header, "CAVES");
    world->header.textSlots[3][0] = 4;
    std::vector<uint8_t> header;
    // The header alone is the file's first 512 bytes.
    serializeHeader(world->header, header);
    std::vector<uint8_t> file = bytesOf(*world);
    ASSERT_EQ(header.size(), 512u);
    EXPECT_TRUE(std::equal(header.begin(), header.end(), file.begin()));

    WorldHeader read;
    ASSERT_TRUE(deserializeHeader(header.data(), header.size(), read));
    EXPECT_EQ(worldName(read), "CAVES");
    EXPECT_EQ(read.textSlots[3][0], 4);

    header[0] = 0;  // not a ZZT world
    read.nameLength = 99;
    // A failed read leaves the output header untouched: nameLength keeps the 99 set before the
    // call.
    EXPECT_FALSE(deserializeHeader(header.data(), header.size(), read));
    EXPECT_EQ(read.nameLength, 99);
    // 100 bytes is fewer than the header's 512, so the read is refused.
    EXPECT_FALSE(deserializeHeader(header.data(), 100, read));
}
