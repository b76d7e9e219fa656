#include "tool_test_support.h"

#include "app/command_line.h"
#include "support/fixtures.h"
#include "support/test_support.h"

CapturedStream::CapturedStream() : file_(std::tmpfile()) {}

CapturedStream::~CapturedStream() {
    if (file_ != nullptr) std::fclose(file_);
}

std::string CapturedStream::text() const {
    std::fflush(file_);
    std::string text;
    std::rewind(file_);
    char chunk[4096];
    std::size_t got = 0;
    while ((got = std::fread(chunk, 1, sizeof chunk, file_)) > 0) text.append(chunk, got);
    return text;
}

int placeElement(Board& board, int x, int y, Element tile, int colour, StatusElement element) {
    setStoredTile(board, x, y, tile, colour);
    const int index = ++board.info.lastStatus;
    element.x = static_cast<uint8_t>(x + 1);
    element.y = static_cast<uint8_t>(y + 1);
    board.elements[index] = std::move(element);
    return index;
}

ToolRun runToolCapturing(const std::vector<std::string>& args, const std::string& fontPath) {
    CapturedStream out, err;
    ToolRun run;
    run.status = runTool(parseCommandLine(args), fontPath, out.file(), err.file());
    run.out = out.text();
    run.err = err.text();
    return run;
}
