// Reading and writing ZZT world files, field by field and little-endian.
#include "world/world_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string_view>

#include "world/file_replace.h"
#include "world/tiles.h"

namespace {

constexpr std::size_t kHeaderSize = 512;
constexpr std::size_t kTitleFieldSize = 50;
constexpr std::size_t kTitleBlockSize = 1 + kTitleFieldSize;  // length byte and title field
constexpr std::size_t kInfoSize = 8 + 58 + 4 + 16 + 2;        // BoardInfo, lastStatus included
constexpr std::size_t kElementRecordSize = 33;
constexpr std::size_t kMaxBoardRecord = 65535;
constexpr std::size_t kLongTitleLength = 32;  // what a title length byte above 50 yields

// Bounds-checked little-endian reads over one byte range; any read past the end sets `failed`.
struct ByteReader {
    const uint8_t* data;
    std::size_t size;
    std::size_t pos = 0;
    bool failed = false;

    bool has(std::size_t count) const { return !failed && count <= size - pos; }
    const uint8_t* take(std::size_t count) {
        if (!has(count)) {
            failed = true;
            return nullptr;
        }
        const uint8_t* at = data + pos;
        pos += count;
        return at;
    }
    uint8_t u8() {
        const uint8_t* at = take(1);
        return at ? at[0] : 0;
    }
    uint16_t u16() {
        const uint8_t* at = take(2);
        return at ? static_cast<uint16_t>(at[0] | (at[1] << 8)) : 0;
    }
    int16_t i16() { return static_cast<int16_t>(u16()); }
    uint32_t u32() {
        const uint8_t* at = take(4);
        if (!at) return 0;
        return static_cast<uint32_t>(at[0]) | (static_cast<uint32_t>(at[1]) << 8) |
               (static_cast<uint32_t>(at[2]) << 16) | (static_cast<uint32_t>(at[3]) << 24);
    }
    template <std::size_t N>
    void bytes(std::array<uint8_t, N>& out) {
        const uint8_t* at = take(N);
        if (at) std::memcpy(out.data(), at, N);
    }
    template <std::size_t N>
    void words(std::array<uint16_t, N>& out) {
        for (auto& word : out) word = u16();
    }
};

struct ByteWriter {
    std::vector<uint8_t>& out;

    void u8(uint8_t value) { out.push_back(value); }
    void u16(uint16_t value) {
        out.push_back(static_cast<uint8_t>(value));
        out.push_back(static_cast<uint8_t>(value >> 8));
    }
    void i16(int16_t value) { u16(static_cast<uint16_t>(value)); }
    void u32(uint32_t value) {
        for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<uint8_t>(value >> shift));
    }
    void raw(const uint8_t* data, std::size_t count) { out.insert(out.end(), data, data + count); }
    template <std::size_t N>
    void bytes(const std::array<uint8_t, N>& values) {
        raw(values.data(), N);
    }
    template <std::size_t N>
    void words(const std::array<uint16_t, N>& values) {
        for (uint16_t word : values) u16(word);
    }
};

// Reads the 512-byte header; false when it is not a ZZT world header.
bool readHeader(const uint8_t* data, WorldHeader& header) {
    ByteReader in{data, kHeaderSize};
    header.worldType = in.i16();
    if (header.worldType != -1) return false;
    header.lastBoard = in.u16();
    in.words(header.stateWords1);
    in.bytes(header.stateBytes);
    header.stateWord = in.u16();
    header.currentBoard = in.u16();
    in.words(header.stateWords2);
    header.nameLength = in.u8();
    in.bytes(header.name);
    for (auto& slot : header.textSlots) in.bytes(slot);
    in.words(header.stateWords3);
    header.stateByte = in.u8();
    in.bytes(header.filler);
    return !in.failed && header.lastBoard < kMaxBoards;
}

void writeHeader(ByteWriter& out, const WorldHeader& header, uint16_t lastBoard) {
    out.i16(header.worldType);
    out.u16(lastBoard);
    out.words(header.stateWords1);
    out.bytes(header.stateBytes);
    out.u16(header.stateWord);
    out.u16(header.currentBoard);
    out.words(header.stateWords2);
    out.u8(header.nameLength);
    out.bytes(header.name);
    for (const auto& slot : header.textSlots) out.bytes(slot);
    out.words(header.stateWords3);
    out.u8(header.stateByte);
    out.bytes(header.filler);
}

bool readElement(ByteReader& in, StatusElement& element) {
    element.x = in.u8();
    element.y = in.u8();
    element.stepX = in.i16();
    element.stepY = in.i16();
    element.cycle = in.u16();
    element.p1 = in.u8();
    element.p2 = in.u8();
    element.p3 = in.u8();
    element.opaqueA = in.u32();
    element.underElement = elementFromByte(in.u8());
    element.underColour = in.u8();
    element.opaqueB = in.u32();
    element.opaqueC = in.u16();
    // Signed: a negative length binds the element to another one and no code bytes follow.
    element.codeLength = in.i16();
    in.bytes(element.filler);
    if (element.codeLength > 0) {
        const uint8_t* code = in.take(static_cast<std::size_t>(element.codeLength));
        if (code) element.code.assign(code, code + element.codeLength);
    }
    return !in.failed;
}

void writeElement(ByteWriter& out, const StatusElement& element) {
    out.u8(element.x);
    out.u8(element.y);
    out.i16(element.stepX);
    out.i16(element.stepY);
    out.u16(element.cycle);
    out.u8(element.p1);
    out.u8(element.p2);
    out.u8(element.p3);
    out.u32(element.opaqueA);
    out.u8(elementByte(element.underElement));
    out.u8(element.underColour);
    out.u32(element.opaqueB);
    out.u16(element.opaqueC);
    out.i16(element.codeLength);
    out.bytes(element.filler);
    if (element.codeLength > 0) out.raw(element.code.data(), static_cast<std::size_t>(element.codeLength));
}

// Reads one board from the bytes of its record that follow the size field; null when a field
// runs past the record or a count breaks the limits. Slack after the last field is allowed.
std::unique_ptr<Board> readBoard(const uint8_t* record, std::size_t size) {
    auto board = std::make_unique<Board>();
    ByteReader in{record, size};

    uint8_t titleLength = in.u8();
    const uint8_t* title = in.take(kTitleFieldSize);
    if (!title) return nullptr;
    std::size_t kept = titleLength <= kTitleFieldSize ? titleLength : kLongTitleLength;
    board->title.assign(reinterpret_cast<const char*>(title), kept);

    std::size_t tileBytes = compressedSize(record + in.pos, size - in.pos);
    const uint8_t* tiles = in.take(tileBytes);
    if (!tiles) return nullptr;
    board->tiles.assign(tiles, tiles + tileBytes);
    std::size_t cells = 0;
    for (std::size_t i = 0; i < tileBytes; i += 3) cells += board->tiles[i];
    if (cells < static_cast<std::size_t>(kBoardCells)) return nullptr;  // the record ends inside the tiles
    // A last run that carries the total past 1500 is cut there, so the tiles describe exactly the grid.
    board->tiles[tileBytes - 3] = static_cast<uint8_t>(board->tiles[tileBytes - 3] - (cells - kBoardCells));

    BoardInfo& info = board->info;
    in.bytes(info.infoBytes);
    in.bytes(info.infoBlock);
    in.words(info.infoWords);
    in.bytes(info.infoFiller);
    info.lastStatus = in.u16();
    if (in.failed || info.lastStatus >= kStatusSlots) return nullptr;

    for (int i = 0; i <= info.lastStatus; ++i) {
        if (!readElement(in, board->elements[i])) return nullptr;
    }
    return board;
}

// The number of bytes of the board's record after its size field, or 0 when the board cannot be
// written at all: its tiles do not describe the grid, its counts break the limits, or its code is
// shorter than its length says. May pass what the 16-bit size field holds.
std::size_t boardRecordLength(const Board& board) {
    const BoardInfo& info = board.info;
    std::size_t tileBytes = compressedSize(board.tiles.data(), board.tiles.size());
    std::size_t cells = 0;
    for (std::size_t i = 0; i < tileBytes; i += 3) cells += board.tiles[i];
    // Tiles that stop short of the last cell would make the reader take the info for more runs.
    if (cells < static_cast<std::size_t>(kBoardCells) || info.lastStatus >= kStatusSlots) return 0;
    std::size_t size = kTitleBlockSize + tileBytes + kInfoSize;
    for (int i = 0; i <= info.lastStatus; ++i) {
        const StatusElement& element = board.elements[i];
        std::size_t codeBytes = element.codeLength > 0 ? static_cast<std::size_t>(element.codeLength) : 0;
        if (element.code.size() < codeBytes) return 0;
        size += kElementRecordSize + codeBytes;
    }
    return size;
}

// As boardRecordLength, and 0 also when the record would not fit the 16-bit size field.
std::size_t boardRecordSize(const Board& board) {
    std::size_t size = boardRecordLength(board);
    return size <= kMaxBoardRecord ? size : 0;
}

// Appends the board's record after its size field.
void writeBoardBody(ByteWriter& out, const Board& board) {
    const BoardInfo& info = board.info;
    std::size_t titleLength = std::min(board.title.size(), kTitleFieldSize);
    out.u8(static_cast<uint8_t>(titleLength));
    out.raw(reinterpret_cast<const uint8_t*>(board.title.data()), titleLength);
    out.out.resize(out.out.size() + (kTitleFieldSize - titleLength), 0);  // zero byte, then zero filler
    out.raw(board.tiles.data(), compressedSize(board.tiles.data(), board.tiles.size()));
    out.bytes(info.infoBytes);
    out.bytes(info.infoBlock);
    out.words(info.infoWords);
    out.bytes(info.infoFiller);
    out.u16(info.lastStatus);
    for (int i = 0; i <= info.lastStatus; ++i) writeElement(out, board.elements[i]);
}

// Appends one board record, size field included; `recordSize` is boardRecordSize(board), not 0.
void writeBoard(ByteWriter& out, const Board& board, std::size_t recordSize) {
    out.u16(static_cast<uint16_t>(recordSize));
    writeBoardBody(out, board);
}

// The size of the whole file, or 0 when some board cannot be written (see boardRecordSize).
std::size_t worldFileSize(const World& world) {
    // The header's board count always matches the boards written, so the file reads back whole.
    if (world.boards.empty() || world.boards.size() > static_cast<std::size_t>(kMaxBoards)) return 0;
    std::size_t size = kHeaderSize;
    for (const auto& board : world.boards) {
        std::size_t record = board ? boardRecordSize(*board) : 0;
        if (record == 0) return 0;
        size += 2 + record;
    }
    return size;
}

// The source of bytes a world is read from: a file read board by board, or a buffer in memory.
struct Source {
    std::FILE* file = nullptr;
    const uint8_t* data = nullptr;
    std::size_t size = 0;
    std::size_t pos = 0;

    // Makes `count` bytes available at `*at`, read into `scratch` for a file; false at the end.
    bool read(std::size_t count, std::vector<uint8_t>& scratch, const uint8_t** at) {
        if (file) {
            scratch.resize(count);
            if (count > 0 && std::fread(scratch.data(), 1, count, file) != count) return false;
            *at = scratch.data();
            return true;
        }
        if (count > size - pos) return false;
        *at = data + pos;
        pos += count;
        return true;
    }
};

std::unique_ptr<World> readWorld(Source& source) {
    auto world = std::make_unique<World>();
    std::vector<uint8_t> scratch;
    scratch.reserve(kMaxBoardRecord + 1);  // one work buffer holds any board record
    const uint8_t* at = nullptr;
    if (!source.read(kHeaderSize, scratch, &at) || !readHeader(at, world->header)) return nullptr;

    world->boards.reserve(world->header.lastBoard + 1u);
    for (int index = 0; index <= world->header.lastBoard; ++index) {
        if (!source.read(2, scratch, &at)) return nullptr;
        std::size_t recordSize = static_cast<std::size_t>(at[0] | (at[1] << 8));
        if (!source.read(recordSize, scratch, &at)) return nullptr;
        auto board = readBoard(at, recordSize);
        if (!board) return nullptr;
        world->boards.push_back(std::move(board));
    }
    return world;
}

}  // namespace

std::unique_ptr<World> loadWorldFromBytes(const uint8_t* data, std::size_t length) {
    if (data == nullptr) return nullptr;
    Source source;
    source.data = data;
    source.size = length;
    return readWorld(source);
}

std::FILE* openWorldFile(const std::string& fileName, LoadFailure& failure) {
    failure = LoadFailure::CannotOpen;
    // Opening without blocking and asking the descriptor what it is leaves no gap between the check
    // and the read: a FIFO opens at once here, and is then refused.
    int fd = ::open(fileName.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        // A socket cannot be opened at all: it is as much no regular file as a FIFO is.
        struct stat info {};
        const int cause = errno;
        if (::stat(fileName.c_str(), &info) == 0 && S_ISSOCK(info.st_mode)) failure = LoadFailure::NotRegularFile;
        errno = cause;
        return nullptr;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        ::close(fd);
        return nullptr;
    }
    if (!S_ISREG(info.st_mode)) {
        failure = S_ISDIR(info.st_mode) ? LoadFailure::Directory : LoadFailure::NotRegularFile;
        ::close(fd);
        return nullptr;
    }
    // A regular file, read as plainly as any other.
    int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    std::FILE* file = ::fdopen(fd, "rb");
    if (!file) {
        ::close(fd);
        return nullptr;
    }
    failure = LoadFailure::None;
    return file;
}

LoadResult loadWorldChecked(const std::string& fileName) {
    LoadResult result;
    std::FILE* file = openWorldFile(fileName, result.failure);
    if (file == nullptr) return result;
    Source source;
    source.file = file;
    result.world = readWorld(source);
    std::fclose(file);
    result.failure = result.world ? LoadFailure::None : LoadFailure::NotWorld;
    return result;
}

std::unique_ptr<World> loadWorld(const std::string& fileName) { return loadWorldChecked(fileName).world; }

bool serializeWorld(const World& world, std::vector<uint8_t>& out) {
    out.clear();
    std::size_t size = worldFileSize(world);
    if (size == 0) return false;
    out.reserve(size);
    ByteWriter writer{out};
    writeHeader(writer, world.header, static_cast<uint16_t>(world.boards.size() - 1));
    for (const auto& board : world.boards) writeBoard(writer, *board, boardRecordSize(*board));
    return true;
}

namespace {

SaveFailure failureFromErrno(int error) {
    switch (error) {
    case ENOSPC:
#ifdef EDQUOT
    case EDQUOT:
#endif
        return SaveFailure::DiskFull;
    case EACCES:
    case EPERM: return SaveFailure::NoPermission;
    case EROFS: return SaveFailure::ReadOnlyDisk;
    case EISDIR: return SaveFailure::IsDirectory;
    default: return SaveFailure::CannotWrite;
    }
}

// Writes the header and every board to `fd`; the failure of the first step that failed, if any.
SaveFailure writeWorldTo(int fd, const World& world) {
    // One board at a time through a reused buffer, so saving needs little memory beside the world.
    std::vector<uint8_t> buffer;
    buffer.reserve(2 + kMaxBoardRecord);
    ByteWriter writer{buffer};
    writeHeader(writer, world.header, static_cast<uint16_t>(world.boards.size() - 1));
    if (!writeAll(fd, buffer.data(), buffer.size())) return failureFromErrno(errno);
    for (const auto& board : world.boards) {
        buffer.clear();
        writeBoard(writer, *board, boardRecordSize(*board));
        if (!writeAll(fd, buffer.data(), buffer.size())) return failureFromErrno(errno);
    }
    return SaveFailure::None;
}

}  // namespace

const char* saveFailureReason(SaveFailure failure) {
    switch (failure) {
    case SaveFailure::BoardTooBig: return "a board is too big";
    case SaveFailure::DiskFull: return "the disk is full";
    case SaveFailure::NoPermission: return "no permission";
    case SaveFailure::ReadOnlyDisk: return "read-only disk";
    case SaveFailure::IsDirectory: return "it is a directory";
    case SaveFailure::None:
    case SaveFailure::CannotWrite: break;
    }
    return "cannot write file";
}

SaveFailure saveWorldChecked(const std::string& fileName, const World& world) {
    // Every board is checked before anything is written, so a world that cannot be saved touches no file.
    if (worldFileSize(world) == 0) return SaveFailure::BoardTooBig;
    if (fileName.empty()) return SaveFailure::CannotWrite;

    // Replace the file a link points to, not the link itself.
    std::string target = fileName;
    std::error_code error;
    if (std::filesystem::is_symlink(target, error)) {
        auto resolved = std::filesystem::weakly_canonical(target, error);
        if (error) return failureFromErrno(error.value());
        target = resolved.string();
    }

    // An existing file keeps its permissions; one the user may not write is refused, as opening
    // it for writing would be. Opening without truncating leaves its bytes alone.
    struct stat old {};
    bool exists = false;
    int probe = ::open(target.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (probe >= 0) {
        exists = ::fstat(probe, &old) == 0;
        ::close(probe);
        if (!exists || !S_ISREG(old.st_mode)) return SaveFailure::CannotWrite;
    } else if (errno != ENOENT) {
        return failureFromErrno(errno);
    }

    SaveFailure own = SaveFailure::None;
    const int failed = replaceFile(target, [&](int fd) {
        own = writeWorldTo(fd, world);
        return own == SaveFailure::None;
    });
    if (own != SaveFailure::None) return own;
    return failed != 0 ? failureFromErrno(failed) : SaveFailure::None;
}

int saveWorld(const std::string& fileName, const World& world) {
    return saveWorldChecked(fileName, world) == SaveFailure::None ? -1 : 0;
}

bool serializeBoard(const Board& board, std::vector<uint8_t>& out) {
    out.clear();
    std::size_t size = boardRecordLength(board);
    if (size == 0) return false;
    out.reserve(size);
    ByteWriter writer{out};
    writeBoardBody(writer, board);
    return true;
}

std::unique_ptr<Board> deserializeBoard(const uint8_t* data, std::size_t length) {
    if (data == nullptr) return nullptr;
    return readBoard(data, length);
}

void serializeHeader(const WorldHeader& header, std::vector<uint8_t>& out) {
    out.clear();
    out.reserve(kHeaderSize);
    ByteWriter writer{out};
    writeHeader(writer, header, header.lastBoard);
}

bool deserializeHeader(const uint8_t* data, std::size_t length, WorldHeader& header) {
    if (data == nullptr || length != kHeaderSize) return false;
    WorldHeader read;
    if (!readHeader(data, read)) return false;
    header = read;
    return true;
}
