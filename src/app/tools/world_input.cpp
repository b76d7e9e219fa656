/*
 * Reads the world a tool works on, finding the file as the editor does and loading it with the
 * editor's own reader. readWorldInput tries each candidate name in turn; readWholeFile reads it
 * under a size cap; loadWorldFromBytes parses it, and when that fails trimStatusElements cuts
 * boards with more status elements than the model keeps down to the kept slots, recording their
 * true counts, and the load is tried once more. storedBoardSizes then records each board's size
 * field from the untouched bytes.
 */
#include "app/tools/world_input.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "app/command_line.h"
#include "app/tools/tool_output.h"
#include "app/world_names.h"
#include "world/tiles.h"
#include "world/world_file.h"

namespace {

// The world header is a fixed 512 bytes; the first board record follows it.
constexpr std::size_t kHeaderSize = 512;
// Far beyond any world (256 boards of at most 65537 bytes each): a larger file is not read whole.
constexpr std::size_t kLargestWorld = kHeaderSize + 256 * 65537;

// errno is cleared first so that the strerror in the message shows an error set while opening and
// nothing left over from before.
bool readWholeFile(const std::string& path, std::vector<uint8_t>& bytes, std::string& reason) {
    LoadFailure failure = LoadFailure::None;
    errno = 0;
    std::FILE* file = openWorldFile(path, failure);
    if (file == nullptr) {
        if (failure == LoadFailure::NotRegularFile)
            reason = shownName(path) + " is not a regular file";
        else if (failure == LoadFailure::Directory)
            reason = shownName(path) + " is a folder, not a world file";
        else
            reason = "cannot open " + shownName(path) + ": " + std::strerror(errno);
        return false;
    }
    bytes.clear();
    uint8_t chunk[65536];
    bool failed = false;
    while (true) {
        const std::size_t got = std::fread(chunk, 1, sizeof chunk, file);
        bytes.insert(bytes.end(), chunk, chunk + got);
        // The size is tested after each chunk is appended, so at most one 64 KiB chunk past the
        // limit is held before reading stops; a file of exactly kLargestWorld bytes is accepted.
        if (bytes.size() > kLargestWorld) break;
        // A short read ends the loop at end of file or on error, and ferror tells the two apart;
        // e.g. a 100000-byte file is taken in reads of 65536 and 34464 bytes.
        if (got < sizeof chunk) {
            failed = std::ferror(file) != 0;
            break;
        }
    }
    std::fclose(file);
    if (failed) {
        reason = "cannot read " + shownName(path);
        return false;
    }
    if (bytes.size() > kLargestWorld) {
        reason = shownName(path) + " is too large to be a ZZT world file";
        return false;
    }
    return true;
}

// A little-endian 16-bit value at `at`; the caller keeps at + 1 inside `bytes`.
uint16_t word(const std::vector<uint8_t>& bytes, std::size_t at) {
    return static_cast<uint16_t>(bytes[at] | (bytes[at + 1] << 8));
}

// The world's bytes with every board that holds more status elements than the editor keeps (its
// record may hold up to some 1,900) cut down to the first of them, so the tools can read it; each
// board's true count of elements besides the player goes into `lastStatus`. False when the bytes do
// not lay out as boards (they are then damaged in another way).
bool trimStatusElements(const std::vector<uint8_t>& bytes, std::vector<uint8_t>& trimmed,
                        std::vector<int>& lastStatus) {
    // Each board record is a 2-byte size, a 51-byte title block, the compressed tiles, an 88-byte
    // info block whose last two bytes hold the status count, and then 33-byte status elements,
    // each with its code length at offset 23 and its code right after.
    constexpr std::size_t kTitleBlock = 51, kInfoSize = 88, kElementSize = 33, kCodeLengthAt = 23;
    if (bytes.size() < kHeaderSize) return false;
    // The header word at offset 2 holds the last board's index, so the count is one more.
    const int boards = word(bytes, 2) + 1;
    trimmed.assign(bytes.begin(), bytes.begin() + kHeaderSize);
    lastStatus.clear();
    std::size_t pos = kHeaderSize;
    bool changed = false;
    for (int board = 0; board < boards; ++board) {
        // Every step is bounds-checked against the file and against the record's own end; a record
        // that does not fit means damage of another kind, and false is returned.
        if (pos + 2 > bytes.size()) return false;
        const std::size_t size = word(bytes, pos);
        const std::size_t start = pos + 2, end = start + size;
        if (end > bytes.size() || size < kTitleBlock) return false;
        const std::size_t tiles = compressedSize(bytes.data() + start + kTitleBlock, size - kTitleBlock);
        const std::size_t countAt = start + kTitleBlock + tiles + kInfoSize - 2;
        if (countAt + 2 > end) return false;
        const int count = word(bytes, countAt);
        lastStatus.push_back(count);
        std::size_t at = countAt + 2;
        std::size_t keptEnd = at;
        // count + 1 elements are walked, the player among them; a negative (bound) code length
        // adds no bytes.
        for (int i = 0; i <= count; ++i) {
            if (at + kElementSize > end) return false;
            const int16_t codeLength = static_cast<int16_t>(word(bytes, at + kCodeLengthAt));
            at += kElementSize + (codeLength > 0 ? static_cast<std::size_t>(codeLength) : 0);
            if (at > end) return false;
            // keptEnd ends up at the end of element kStatusSlots - 1, the last one the model
            // keeps.
            if (i < kStatusSlots) keptEnd = at;
        }
        // A board within the limit is copied whole, size field included.
        if (count < kStatusSlots) {
            trimmed.insert(trimmed.end(), bytes.begin() + pos, bytes.begin() + end);
        } else {
            changed = true;
            // The new size runs from the record's start to the end of the kept elements, written
            // little-endian: 3000 is written as 0xB8 then 0x0B.
            const std::size_t kept = keptEnd - start;
            trimmed.push_back(static_cast<uint8_t>(kept & 0xFF));
            trimmed.push_back(static_cast<uint8_t>(kept >> 8));
            // Where the count field lands in `trimmed`: the record's start there is trimmed.size()
            // now, just past the new size bytes, plus the field's offset within the record.
            const std::size_t countOut = trimmed.size() + (countAt - start);
            trimmed.insert(trimmed.end(), bytes.begin() + start, bytes.begin() + keptEnd);
            // The count is rewritten so the record claims exactly the elements it still holds.
            trimmed[countOut] = kStatusSlots - 1;
            trimmed[countOut + 1] = 0;
        }
        pos = end;
    }
    // Any bytes after the last board record are copied as they are.
    trimmed.insert(trimmed.end(), bytes.begin() + pos, bytes.end());
    // False also when no board needed cutting, so the caller does not load the same bytes twice;
    // `lastStatus` is filled in either case.
    return changed;
}

}  // namespace

// Stops early when a size field would lie past the end, so the result can be shorter than
// `boards`.
std::vector<std::size_t> storedBoardSizes(const std::vector<uint8_t>& bytes, int boards) {
    std::vector<std::size_t> sizes;
    std::size_t pos = kHeaderSize;
    for (int i = 0; i < boards && pos + 2 <= bytes.size(); ++i) {
        const std::size_t size = bytes[pos] | (bytes[pos + 1] << 8);
        sizes.push_back(size);
        pos += 2 + size;
    }
    return sizes;
}

bool readWorldInput(const std::string& name, WorldInput& input, std::string& reason) {
    // The names the editor tries, in its order: the first that holds a world is read; when none does,
    // the first that exists says why.
    std::vector<std::string> candidates = {name, name + ".zzt"};
    // caseBlindMatch gives nothing for no match or several, and a match equal to the name already
    // listed is not added again.
    for (const std::string& tried : {name, name + ".zzt"}) {
        const std::string match = caseBlindMatch(tried);
        if (!match.empty() && match != tried) candidates.push_back(match);
    }
    reason.clear();
    for (const std::string& path : candidates) {
        struct stat info {};
        // Names with nothing at all behind them are skipped without a reason, so the message comes
        // from the first name that exists.
        if (path.empty() || ::lstat(path.c_str(), &info) != 0) continue;
        std::string why;
        std::vector<uint8_t> bytes;
        if (readWholeFile(path, bytes, why)) {
            input.world = loadWorldFromBytes(bytes.data(), bytes.size());
            std::vector<uint8_t> trimmed;
            // Trimming is tried only when the plain load fails; otherwise lastStatus is cleared,
            // so it is filled only for a world that needed trimming.
            if (input.world == nullptr && trimStatusElements(bytes, trimmed, input.lastStatus))
                input.world = loadWorldFromBytes(trimmed.data(), trimmed.size());
            else
                input.lastStatus.clear();
            // A world with no boards is treated as unreadable like a failed load.
            if (input.world != nullptr && !input.world->boards.empty()) {
                input.path = path;
                input.fileSize = bytes.size();
                // Sizes come from the bytes as read, not the trimmed ones, so the check sees each
                // board's real stored size.
                input.storedSizes = storedBoardSizes(bytes, static_cast<int>(input.world->boards.size()));
                return true;
            }
            input.world.reset();
            why = shownName(path) + " is not a ZZT world file, or it is damaged";
        }
        // Only the first failing candidate's reason is kept.
        if (reason.empty()) reason = why;
    }
    if (!reason.empty()) return false;
    // No candidate existed: a name starting with '-' is taken for an option written with its value
    // attached, and the option summary follows.
    if (!name.empty() && name[0] == '-')
        reason = "'" + shownName(name) + "': no world of that name; options take their value after a space\n" +
                 optionSummary();
    else
        reason = "no world named " + shownName(name) + " (nor " + shownName(name + ".zzt") + ")";
    return false;
}
