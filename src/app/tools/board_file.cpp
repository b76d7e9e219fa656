/*
 * Moves single boards between a world and a board file, which holds a two-byte little-endian size
 * followed by the board's record. Export reads the world, refuses a board number past the last or
 * a board cut short on reading, and sends the bytes to standard output or to a file named after
 * the world and board number. Import checks the board file before the world is read, adds the
 * board as the new last one, saves the world, and then reports exits and passages that lead past
 * the last board. Each failure prints its reason to err and returns 2.
 */
#include "app/tools/board_file.h"

#include <filesystem>

#include "app/tools/tool_output.h"
#include "app/tools/world_input.h"
#include "screen/display/cp437.h"
#include "world/elements.h"
#include "world/tiles.h"
#include "world/world_file.h"

namespace {

// The size prefix is two bytes, so no larger record can be described. Reading also uses this
// number to bound how much it takes in.
constexpr std::size_t kLargestRecord = 65535;  // what the size word holds
// The names follow the exits' order among the info bytes: infoBytes[2] is north and infoBytes[5]
// is east.
constexpr const char* kExitNames[4] = {"north", "south", "west", "east"};
constexpr int kFirstExit = 2;  // the exits follow max shots and darkness among the info bytes

// For the world path dir/town.zzt and index 3 this gives dir/town-board3.brd, since stem drops
// only the last extension.
std::string boardFileName(const std::string& worldPath, int index) {
    const std::filesystem::path world(worldPath);
    const std::string file = world.stem().string() + "-board" + std::to_string(index) + ".brd";
    return (world.parent_path() / file).string();
}

// Reads a board file whole, refusing anything but a regular file and anything larger than a board.
bool readBoardFile(const std::string& path, std::vector<uint8_t>& bytes, std::string& reason) {
    LoadFailure failure = LoadFailure::None;
    std::FILE* file = openWorldFile(path, failure);
    if (file == nullptr) {
        reason = failure == LoadFailure::Directory        ? shownName(path) + " is a folder, not a board file"
                 : failure == LoadFailure::NotRegularFile ? shownName(path) + " is not a regular file"
                                                          : "cannot open " + shownName(path);
        return false;
    }
    // The buffer is one byte longer than the largest valid file (2 + 65535). A file that fills it
    // therefore fails the size check in boardFromFileBytes, instead of being cut silently to a
    // size that fits.
    bytes.assign(2 + kLargestRecord + 1, 0);
    const std::size_t got = std::fread(bytes.data(), 1, bytes.size(), file);
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    // A short read is no error, because only ferror counts. The buffer is trimmed to what arrived,
    // which is zero bytes for an empty file.
    bytes.resize(got);
    if (failed) reason = "cannot read " + shownName(path);
    return !failed;
}

}  // namespace

bool boardFileBytes(const Board& board, std::vector<uint8_t>& bytes) {
    std::vector<uint8_t> record;
    if (!serializeBoard(board, record) || record.size() > kLargestRecord) return false;
    // The size is written little-endian: a record of 1234 bytes (0x04D2) gets the prefix bytes
    // 0xD2, 0x04.
    bytes = {static_cast<uint8_t>(record.size() & 0xFF), static_cast<uint8_t>(record.size() >> 8)};
    bytes.insert(bytes.end(), record.begin(), record.end());
    return true;
}

std::unique_ptr<Board> boardFromFileBytes(const std::vector<uint8_t>& bytes, std::string& reason) {
    if (bytes.size() < 2) {
        reason = "it is too short to hold a board";
        return nullptr;
    }
    // The bytes D2 04 give 1234, and exactly 1234 bytes must then follow, no more and no fewer.
    const std::size_t size = bytes[0] | (bytes[1] << 8);
    if (size != bytes.size() - 2) {
        reason = "its size field says " + std::to_string(size) + " bytes, but " + std::to_string(bytes.size() - 2) +
                 " follow it";
        return nullptr;
    }
    std::unique_ptr<Board> board = deserializeBoard(bytes.data() + 2, size);
    if (board == nullptr) reason = "its record is not a board's, or it is damaged";
    return board;
}

// Why board `number` would lose status elements if written: reading kept only the first of them.
// Empty when it kept them all.
std::string droppedElements(const WorldInput& input, int number) {
    // A board number outside the counts that were read gives no reason.
    if (number < 0 || static_cast<std::size_t>(number) >= input.lastStatus.size()) return "";
    const int count = input.lastStatus[static_cast<std::size_t>(number)];
    // A count of kStatusSlots or more is taken as cut short on reading. A smaller count means the
    // board was kept whole.
    if (count < kStatusSlots) return "";
    return "board " + std::to_string(number) + " holds " + std::to_string(count) +
           " status elements besides the player, more than the editor keeps";
}

int runExportBoardTool(const CommandLine& line, std::FILE* out, std::FILE* err) {
    WorldInput input;
    std::string reason;
    if (!readWorldInput(line.world, input, reason)) {
        std::fprintf(err, "morvane: %s\n", reason.c_str());
        return 2;
    }
    // This is -1 for a world with no boards.
    const int lastBoard = static_cast<int>(input.world->boards.size()) - 1;
    if (line.board > lastBoard) {
        std::fprintf(err, "morvane: board %d does not exist: %s has boards 0 to %d\n", line.board,
                     shownName(input.path).c_str(), lastBoard);
        return 2;
    }
    // This is checked before serializing, so a board that lost elements is never exported in part.
    if (const std::string dropped = droppedElements(input, line.board); !dropped.empty()) {
        std::fprintf(err, "morvane: board %d cannot be written as a board file: %s\n", line.board, dropped.c_str());
        return 2;
    }
    std::vector<uint8_t> bytes;
    if (!boardFileBytes(*input.world->boards[line.board], bytes)) {
        std::fprintf(err, "morvane: board %d cannot be written as a board file: its record passes 65535 bytes\n",
                     line.board);
        return 2;
    }
    // The output "-" sends the raw bytes to out and prints no name. Otherwise the path written is
    // printed.
    if (line.output == "-") return writeStream(out, bytes) ? 0 : 2;
    const std::string path = line.output.empty() ? boardFileName(input.path, line.board) : line.output;
    if (!writeOutputFile(path, input.path, bytes, reason)) {
        std::fprintf(err, "morvane: %s\n", reason.c_str());
        return 2;
    }
    std::fprintf(out, "%s\n", shownName(path).c_str());
    return 0;
}

int runImportBoardTool(const CommandLine& line, std::FILE* out, std::FILE* err) {
    std::vector<uint8_t> bytes;
    std::string reason;
    // The board file is read and parsed before the world is opened, so a bad board file fails
    // without the world being read or written.
    if (!readBoardFile(line.boardFile, bytes, reason)) {
        std::fprintf(err, "morvane: %s\n", reason.c_str());
        return 2;
    }
    std::unique_ptr<Board> board = boardFromFileBytes(bytes, reason);
    if (board == nullptr) {
        std::fprintf(err, "morvane: %s is not a board file: %s\n", shownName(line.boardFile).c_str(), reason.c_str());
        return 2;
    }
    WorldInput input;
    if (!readWorldInput(line.world, input, reason)) {
        std::fprintf(err, "morvane: %s\n", reason.c_str());
        return 2;
    }
    World& world = *input.world;
    const std::string shownWorld = shownName(input.path);
    // The count includes the title screen. A world that already holds kMostBoardsPlayed boards
    // would go past what the game plays with one more.
    if (world.boards.size() >= static_cast<std::size_t>(kMostBoardsPlayed)) {
        std::fprintf(err, "morvane: %s already has %d boards with the title screen, the most the game plays\n",
                     shownWorld.c_str(), kMostBoardsPlayed);
        return 2;
    }
    // Writing the world back would drop what reading it could not keep.
    for (int b = 0; b < static_cast<int>(input.lastStatus.size()); ++b) {
        if (const std::string dropped = droppedElements(input, b); !dropped.empty()) {
            std::fprintf(err, "morvane: %s was left as it was: %s\n", shownWorld.c_str(), dropped.c_str());
            return 2;
        }
    }
    // The new board's number is the old count, so a world with boards 0 to 4 gets board 5.
    const int number = static_cast<int>(world.boards.size());
    world.boards.push_back(std::move(board));
    const Board& added = *world.boards.back();
    // Saved as the editor saves: the old file stays whole on any failure.
    const SaveFailure failure = saveWorldChecked(input.path, world);
    if (failure != SaveFailure::None) {
        std::fprintf(err, "morvane: %s was left as it was: %s\n", shownWorld.c_str(), saveFailureReason(failure));
        return 2;
    }
    std::fprintf(out, "%s: added board %d \"%s\"\n", shownWorld.c_str(), number, cp437ToUtf8(added.title).c_str());

    // Where the board leads past the world's boards: the author fixes these in the editor.
    for (int i = 0; i < 4; ++i) {
        // infoBytes[2] to [5] are read as board numbers. An exit above the new board's number,
        // which is now the last, names no board. These are only warnings, since the world is
        // already saved.
        const int exit = added.info.infoBytes[kFirstExit + i];
        if (exit > number)
            std::fprintf(out, "board %d: the %s exit leads to board %d, past the last board (%d)\n", number,
                         kExitNames[i], exit, number);
    }
    TileGrid grid;
    // The tiles are expanded only to find which cells hold passages.
    expandTiles(added.tiles.data(), added.tiles.size(), &grid);
    // Slot 0 is the player, so the loop starts at 1, and j stays below kStatusSlots even when
    // lastStatus claims more.
    for (int j = 1; j <= added.info.lastStatus && j < kStatusSlots; ++j) {
        const StatusElement& element = added.elements[j];
        // standsOnBoard is checked first, so the grid is indexed only with positions on the board,
        // moving from 1-based to 0-based. p3 is reported as the passage's destination.
        if (standsOnBoard(element) && grid.element(element.x - 1, element.y - 1) == Element::Passage && element.p3 > number)
            std::fprintf(out, "board %d (%d,%d): a %s leads to board %d, past the last board (%d)\n", number,
                         element.x, element.y, elementInText(Element::Passage).c_str(), element.p3, number);
    }
    // The warnings leave the result at 0, because the world was already saved.
    return 0;
}
