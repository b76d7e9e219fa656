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

ToolRun runToolCapturing(const std::vector<std::string>& args, const std::string& fontPath) {
    CapturedStream out, err;
    ToolRun run;
    run.status = runTool(parseCommandLine(args), fontPath, out.file(), err.file());
    run.out = out.text();
    run.err = err.text();
    return run;
}
