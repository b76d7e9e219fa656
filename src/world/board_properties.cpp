/*
 * Gives the raw byte and word arrays of board info, the world header and status elements their
 * meaning, each property being a fixed offset. Setters clamp before storing: bytes to 0..255,
 * words to the signed 16-bit range kept as their bit pattern. Getters read words back as signed
 * values. Key and flag accessors ignore slots outside their range. Flags are length-prefixed
 * strings.
 */
#include "world/board_properties.h"

#include <algorithm>
#include <cstdint>

namespace {

// Where each property sits in BoardInfo::infoBytes (max shots, dark, four exits, re-enter); byte 7
// is the length of the board message that follows in infoBlock.
constexpr int kMaxShotsByte = 0;
constexpr int kDarkByte = 1;
constexpr int kFirstExitByte = 2;
constexpr int kReenterByte = 6;
// infoWords: the re-entry cell (x and y bytes), then the time limit.
constexpr int kTimeLimitWord = 1;

// Clamps rather than wraps: 300 stores 255 and -5 stores 0.
uint8_t byteOf(int value) { return static_cast<uint8_t>(std::clamp(value, 0, 255)); }
// Clamps to the signed range, then keeps the two's complement bits through int16_t: -1 stores
// 0xFFFF, 40000 stores 0x7FFF.
uint16_t wordOf(int value) { return static_cast<uint16_t>(static_cast<int16_t>(std::clamp(value, -32768, 32767))); }
// Reads the stored bits as signed, so 0xFFFF gives -1.
int signedOf(uint16_t word) { return static_cast<int16_t>(word); }

}  // namespace

int maxShots(const BoardInfo& info) { return info.infoBytes[kMaxShotsByte]; }
void setMaxShots(BoardInfo& info, int shots) { info.infoBytes[kMaxShotsByte] = byteOf(shots); }
bool isDark(const BoardInfo& info) { return info.infoBytes[kDarkByte] != 0; }
void setDark(BoardInfo& info, bool dark) { info.infoBytes[kDarkByte] = dark ? 1 : 0; }
// The Exit order North, South, West, East maps to bytes 2 to 5, so East reads byte 5.
int exitBoard(const BoardInfo& info, Exit exit) { return info.infoBytes[kFirstExitByte + static_cast<int>(exit)]; }
void setExitBoard(BoardInfo& info, Exit exit, int board) {
    info.infoBytes[kFirstExitByte + static_cast<int>(exit)] = byteOf(board);
}
bool reenterWhenZapped(const BoardInfo& info) { return info.infoBytes[kReenterByte] != 0; }
void setReenterWhenZapped(BoardInfo& info, bool reenter) { info.infoBytes[kReenterByte] = reenter ? 1 : 0; }
int timeLimit(const BoardInfo& info) { return signedOf(info.infoWords[kTimeLimitWord]); }
void setTimeLimit(BoardInfo& info, int seconds) { info.infoWords[kTimeLimitWord] = wordOf(seconds); }

// Header offsets: ammo 4 and gems 6 (stateWords1), health 15 (stateWord), torches 19 and score 27
// (stateWords2, between them the torch and energizer timers and an unused word).
int health(const WorldHeader& header) { return signedOf(header.stateWord); }
void setHealth(WorldHeader& header, int value) { header.stateWord = wordOf(value); }
int ammo(const WorldHeader& header) { return signedOf(header.stateWords1[0]); }
void setAmmo(WorldHeader& header, int value) { header.stateWords1[0] = wordOf(value); }
int gems(const WorldHeader& header) { return signedOf(header.stateWords1[1]); }
void setGems(WorldHeader& header, int value) { header.stateWords1[1] = wordOf(value); }
int torches(const WorldHeader& header) { return signedOf(header.stateWords2[0]); }
void setTorches(WorldHeader& header, int value) { header.stateWords2[0] = wordOf(value); }
int score(const WorldHeader& header) { return signedOf(header.stateWords2[4]); }
void setScore(WorldHeader& header, int value) { header.stateWords2[4] = wordOf(value); }

// A key outside 0..6 reads as not held, and setKey leaves the header unchanged for it.
bool hasKey(const WorldHeader& header, int key) { return key >= 0 && key < kKeyCount && header.stateBytes[key] != 0; }
void setKey(WorldHeader& header, int key, bool held) {
    if (key >= 0 && key < kKeyCount) header.stateBytes[key] = held ? 1 : 0;
}

// A slot outside 0..9 reads as empty, like a free slot.
std::string flag(const WorldHeader& header, int slot) {
    if (slot < 0 || slot >= kFlagCount) return {};
    const auto& bytes = header.textSlots[slot];
    // Caps the stored length byte at 20, so a length byte above that cannot read past the text
    // bytes of the slot.
    const int length = std::min<int>(bytes[0], kMaxFlagLength);
    return std::string(bytes.begin() + 1, bytes.begin() + 1 + length);
}

void setFlag(WorldHeader& header, int slot, std::string_view text) {
    if (slot < 0 || slot >= kFlagCount) return;
    auto& bytes = header.textSlots[slot];
    // Zeroing first clears the characters of a longer old flag: after "ABC" the slot holds 3, 'A',
    // 'B', 'C' and zeros.
    bytes.fill(0);
    const std::size_t length = std::min<std::size_t>(text.size(), kMaxFlagLength);
    bytes[0] = static_cast<uint8_t>(length);
    std::copy_n(text.begin(), length, bytes.begin() + 1);
}

// The low 16 bits hold the follower and the high 16 the leader, each sign-extended, so 0xFFFF
// reads -1.
int follower(const StatusElement& element) { return static_cast<int16_t>(element.opaqueA & 0xFFFFu); }
int leader(const StatusElement& element) { return static_cast<int16_t>(element.opaqueA >> 16); }

void setFollower(StatusElement& element, int index) {
    // Keeps the leader half and stores the index's low 16 bits: -1 becomes 0xFFFF.
    element.opaqueA = (element.opaqueA & 0xFFFF0000u) | static_cast<uint16_t>(index);
}

void setLeader(StatusElement& element, int index) {
    // Keeps the follower half and shifts the 16-bit index into the top half.
    element.opaqueA = (element.opaqueA & 0x0000FFFFu) | (static_cast<uint32_t>(static_cast<uint16_t>(index)) << 16);
}
