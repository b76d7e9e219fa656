/*
 * Runs the tool with its output and error streams sent to temporary files and reads back what it
 * wrote, and builds the raw bytes of a world whose board 1 carries more status elements than the
 * editor keeps. CapturedStream owns a tmpfile for its whole life, and runToolCapturing parses the
 * arguments, runs the tool, then collects both texts.
 */
#include "tool_test_support.h"

#include "app/command_line.h"
#include "support/fixtures.h"
#include "support/test_support.h"

CapturedStream::CapturedStream() : file_(std::tmpfile()) {}

CapturedStream::~CapturedStream() {
    if (file_ != nullptr) std::fclose(file_);
}

std::string CapturedStream::text() const {
    // Flushing first pushes buffered writes into the file, and rewind then reads from the start,
    // so each call returns everything written so far.
    std::fflush(file_);
    std::string text;
    std::rewind(file_);
    char chunk[4096];
    std::size_t got = 0;
    while ((got = std::fread(chunk, 1, sizeof chunk, file_)) > 0) text.append(chunk, got);
    return text;
}

ToolRun runToolCapturing(const std::vector<std::string>& args, const std::string& fontPath) {
    CapturedStream out, err;
    ToolRun run;
    run.status = runTool(parseCommandLine(args), fontPath, out.file(), err.file());
    run.out = out.text();
    run.err = err.text();
    return run;
}

// The bytes of a world whose board 1 holds `extra` more plain status elements than the 151 the
// editor keeps besides the player, as far as its record can hold them.
std::vector<uint8_t> crowdedWorldBytes(int extra) {
    auto world = worldWithBoards(2);
    Board& board = *world->boards[1];
    while (board.info.lastStatus < kStatusSlots - 1)
        placeElement(board, board.info.lastStatus % 60, 10, Element::Object, 0x0F, newObjectElement(0, 0, 1, Element::Empty, 0));
    std::vector<uint8_t> bytes = bytesOf(*world);
    // The file is a 512-byte header followed by each board as a 2-byte little-endian size and that
    // many bytes, so skipping board 0's size field and body lands on board 1's size field.
    const std::size_t start = 512 + 2 + (bytes[512] | (bytes[513] << 8));  // board 1's size field
    const std::size_t size = bytes[start] | (bytes[start + 1] << 8);
    const std::size_t end = start + 2 + size;
    const std::vector<uint8_t> last(bytes.begin() + static_cast<std::ptrdiff_t>(end - 33),
                                    bytes.begin() + static_cast<std::ptrdiff_t>(end));
    for (int i = 0; i < extra; ++i)
        bytes.insert(bytes.begin() + static_cast<std::ptrdiff_t>(end), last.begin(), last.end());
    const std::size_t newSize = size + 33 * static_cast<std::size_t>(extra);
    bytes[start] = static_cast<uint8_t>(newSize & 0xFF);
    bytes[start + 1] = static_cast<uint8_t>(newSize >> 8);
    // The element count sits just before the 152 element records of 33 bytes (the player and 151
    // others); with extra 1800 it becomes 1951 and the size grows by 59400.
    const std::size_t countAt = end - 152 * 33 - 2;
    const int count = 151 + extra;
    bytes[countAt] = static_cast<uint8_t>(count & 0xFF);
    bytes[countAt + 1] = static_cast<uint8_t>(count >> 8);
    return bytes;
}
