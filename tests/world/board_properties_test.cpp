// The named fields land on the bytes the game reads, and read back what a file holds.
#include "world/board_properties.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "support/fixtures.h"
#include "support/test_support.h"
#include "world/world_file.h"

namespace {

// A one-board world whose board holds the 21 bytes of tiles of a new board.
constexpr std::size_t kInfo = 512 + 53 + 21;
// The board's info bytes follow the 512 bytes before the board, 53 more and the 21 tile bytes; the
// first element's bytes start 88 bytes after the info.
constexpr std::size_t kElement0 = kInfo + 88;

std::unique_ptr<World> freshWorld() { return worldWithBoards({"B"}); }

// Reads a little-endian word as signed 16 bits: bytes FB FF give 0xFFFB, which reads as -5.
int word(const std::vector<uint8_t>& bytes, std::size_t at) {
    return static_cast<int16_t>(bytes[at] | bytes[at + 1] << 8);
}

TEST(BoardProperties, SettersWriteTheBoardBytesTheGameReads) {
    auto world = freshWorld();
    BoardInfo& info = world->boards[0]->info;
    setMaxShots(info, 7);
    setDark(info, true);
    setExitBoard(info, Exit::North, 11);
    setExitBoard(info, Exit::South, 12);
    setExitBoard(info, Exit::West, 13);
    setExitBoard(info, Exit::East, 14);
    setReenterWhenZapped(info, true);
    setTimeLimit(info, 300);
    const auto bytes = bytesOf(*world);
    // The offsets above hold only while the tiles take 21 bytes, so this is checked before the
    // bytes are compared.
    ASSERT_EQ(world->boards[0]->tiles.size(), 21u);
    // Expected in order: max shots, dark, the exits north, south, west and east, re-enter when
    // zapped, then a zero byte.
    const std::vector<uint8_t> expected{7, 1, 11, 12, 13, 14, 1, 0};
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + kInfo, bytes.begin() + kInfo + 8), expected);
    // The time limit sits at kInfo + 68, past the 8 bytes above, the 58-byte message and the
    // 2-byte re-entry cell.
    EXPECT_EQ(word(bytes, kInfo + 8 + 58 + 2), 300);  // after the message and the re-entry cell

    auto loaded = loadWorldFromBytes(bytes.data(), bytes.size());
    ASSERT_NE(loaded, nullptr);
    const BoardInfo& back = loaded->boards[0]->info;
    EXPECT_EQ(maxShots(back), 7);
    EXPECT_TRUE(isDark(back));
    EXPECT_EQ(exitBoard(back, Exit::West), 13);
    EXPECT_TRUE(reenterWhenZapped(back));
    EXPECT_EQ(timeLimit(back), 300);
}

TEST(BoardProperties, HeaderFieldsSitAtTheirOffsets) {
    auto world = freshWorld();
    WorldHeader& header = world->header;
    // The value is read before any setter runs, so this checks a new world's default.
    EXPECT_EQ(health(header), 100);  // a new world's player starts with 100
    setAmmo(header, 1);
    setGems(header, 2);
    setHealth(header, 200);
    setTorches(header, 3);
    setScore(header, -4);
    setKey(header, 0, true);
    setKey(header, 6, true);
    setFlag(header, 0, "SECRET");
    setFlag(header, 9, "ABCDEFGHIJKLMNOPQRSTUVWXYZ");  // cut to 20
    const auto bytes = bytesOf(*world);
    // Header words: ammo at 4, gems at 6, health at 15, torches at 19 and score at 27; the seven
    // key bytes sit between, at 8 to 14.
    EXPECT_EQ(word(bytes, 4), 1);
    EXPECT_EQ(word(bytes, 6), 2);
    EXPECT_EQ(word(bytes, 15), 200);
    EXPECT_EQ(word(bytes, 19), 3);
    EXPECT_EQ(word(bytes, 27), -4);
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + 8, bytes.begin() + 15), (std::vector<uint8_t>{1, 0, 0, 0, 0, 0, 1}));
    // Flags start at byte 50 in 21-byte slots, each a length byte then 20 characters, so slot 9
    // starts at 50 + 189 = 239.
    EXPECT_EQ(bytes[50], 6);
    EXPECT_EQ(std::string(bytes.begin() + 51, bytes.begin() + 57), "SECRET");
    EXPECT_EQ(bytes[57], 0);
    EXPECT_EQ(bytes[50 + 21 * 9], 20);
    EXPECT_EQ(std::string(bytes.begin() + 50 + 21 * 9 + 1, bytes.begin() + 50 + 21 * 10), "ABCDEFGHIJKLMNOPQRST");

    // Clearing slot 0 zeroes all 21 of its bytes, 50 to 70, and leaves slot 9 untouched.
    setFlag(header, 0, "");  // frees the slot whole
    const auto cleared = bytesOf(*world);
    EXPECT_TRUE(std::all_of(cleared.begin() + 50, cleared.begin() + 71, [](uint8_t b) { return b == 0; }));
    EXPECT_EQ(flag(header, 9), "ABCDEFGHIJKLMNOPQRST");
}

TEST(BoardProperties, LoadedValuesReadAsTheGameReadsThem) {
    auto world = freshWorld();
    auto bytes = bytesOf(*world);
    bytes[15] = 0xFB;  // health -5
    bytes[16] = 0xFF;
    // A length of 30 is more than the 20 characters the slot holds; reading keeps the 20.
    bytes[50] = 30;  // a flag length past the slot reads as its 20 characters
    std::fill(bytes.begin() + 51, bytes.begin() + 71, 'F');
    // In the first element, the follower word is at byte 11 and the leader word at byte 13, both
    // little-endian.
    bytes[kElement0 + 11] = 0xFF;  // follower -1
    bytes[kElement0 + 12] = 0xFF;
    bytes[kElement0 + 13] = 0x05;  // leader 5
    bytes[kElement0 + 14] = 0x00;
    auto loaded = loadWorldFromBytes(bytes.data(), bytes.size());
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(health(loaded->header), -5);
    EXPECT_EQ(flag(loaded->header, 0), std::string(20, 'F'));
    EXPECT_EQ(follower(loaded->boards[0]->elements[0]), -1);
    EXPECT_EQ(leader(loaded->boards[0]->elements[0]), 5);
}

}  // namespace
