/*
 * Shared test helpers. ScratchDir moves the process into a fresh temporary directory and back, and
 * FilledFifo preloads a named pipe with bytes. setStoredTile and placeElement change a stored
 * board by expanding its compressed tiles and compressing them again. runUnprivileged forks and
 * runs a test body in a child that drops root to nobody and works in its own ScratchDir. The child
 * reports through its exit status, worked out from the current test's failure count before and
 * after the body, and the parent turns each status into an AssertionResult.
 */
#include "support/test_support.h"

#include <fcntl.h>
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <stdexcept>

#include "world/tiles.h"
#include "world/world_file.h"

// previous_ is taken in the initializer, before the directory changes, so the destructor can
// return there.
ScratchDir::ScratchDir() : previous_(std::filesystem::current_path()) {
    std::string pattern = (std::filesystem::temp_directory_path() / "morvane-test-XXXXXX").string();
    // mkdtemp replaces the XXXXXX in place in pattern's own buffer, which then names the created
    // directory.
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
    std::filesystem::current_path(path_);
}

ScratchDir::~ScratchDir() {
    std::error_code ignored;
    // The error_code overloads keep the destructor from throwing; the process leaves the directory
    // before removing it.
    std::filesystem::current_path(previous_, ignored);
    std::filesystem::remove_all(path_, ignored);
}

std::vector<uint8_t> readFileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    // If the file cannot be opened the stream is failed and the result is an empty vector.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeFileBytes(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

FilledFifo::FilledFifo(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
    if (mkfifo(path.c_str(), 0644) != 0) throw std::runtime_error("mkfifo failed");
    // Read and write: opens at once without a reader, and keeps the pipe from ever reporting its end.
    fd_ = open(path.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
    if (fd_ < 0) throw std::runtime_error("cannot open the fifo");
    // The descriptor is non-blocking, so bytes beyond what the pipe buffer holds give a short or
    // failed write, and construction throws.
    if (write(fd_, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()))
        throw std::runtime_error("the fifo did not take the bytes");
}

FilledFifo::~FilledFifo() {
    if (fd_ >= 0) close(fd_);
}

void setStoredTile(Board& board, int x, int y, Element tile, int colour) {
    TileGrid grid;
    // expandTiles gives -1 when it succeeds; on any other value the ASSERT returns from this
    // function and leaves the board's tiles unchanged.
    ASSERT_EQ(expandTiles(board.tiles.data(), board.tiles.size(), &grid), -1);
    grid.set(x, y, tile, colour);
    board.tiles = compressTiles(grid);
}

int placeElement(Board& board, int x, int y, Element tile, int colour, StatusElement element) {
    setStoredTile(board, x, y, tile, colour);
    // lastStatus is raised first and the new element takes that index: with lastStatus 0 the
    // element goes to index 1.
    const int index = ++board.info.lastStatus;
    // Stored element coordinates are 1-based: cell (0, 0) is stored as (1, 1).
    element.x = static_cast<uint8_t>(x + 1);
    element.y = static_cast<uint8_t>(y + 1);
    board.elements[index] = std::move(element);
    return index;
}

void writeWorldFile(const std::string& path, const World& world) { ASSERT_EQ(saveWorld(path, world), -1); }

std::vector<uint8_t> bytesOf(const World& world) {
    std::vector<uint8_t> out;
    EXPECT_TRUE(serializeWorld(world, out));
    return out;
}

namespace {

// Used below as both the user id and the group id the child takes.
constexpr uid_t kNobody = 65534;
// Exit statuses of the child besides 0 (body passed).
constexpr int kBodyFailed = 1;
constexpr int kCouldNotDrop = 2;
constexpr int kNoScratchDir = 3;

// Counts the failed parts recorded so far for the running test; the child compares the counts
// before and after the body.
int failedParts() {
    const ::testing::TestResult* result = ::testing::UnitTest::GetInstance()->current_test_info()->result();
    int failed = 0;
    for (int i = 0; i < result->total_part_count(); ++i) failed += result->GetTestPartResult(i).failed() ? 1 : 0;
    return failed;
}

[[noreturn]] void childMain(const std::function<void()>& body) {
    if (geteuid() == 0) {
        // Groups first: once the user id is dropped the process may no longer change them.
        if (setgroups(0, nullptr) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0 || geteuid() == 0) {
            _exit(kCouldNotDrop);
        }
    }
    int failedBefore = failedParts();
    {
        // The directory is made after the drop so nobody owns it, and the block ends before _exit
        // so it is removed and the old directory restored.
        std::unique_ptr<ScratchDir> dir;  // root's scratch directory is closed to nobody
        try {
            dir = std::make_unique<ScratchDir>();
        } catch (const std::exception&) {
            _exit(kNoScratchDir);
        }
        body();
    }
    // _exit does not flush stdio, so the child's failure messages are flushed here or they would
    // be lost.
    std::fflush(nullptr);
    _exit(failedParts() > failedBefore ? kBodyFailed : 0);
}

}  // namespace

::testing::AssertionResult runUnprivileged(const std::function<void()>& body) {
    // Output still buffered at fork would be copied into the child and flushed by both processes.
    std::fflush(nullptr);  // nothing buffered is printed twice
    pid_t child = fork();
    if (child < 0) return ::testing::AssertionFailure() << "fork failed";
    if (child == 0) childMain(body);
    int status = 0;
    if (waitpid(child, &status, 0) != child) return ::testing::AssertionFailure() << "the child was lost";
    if (WIFSIGNALED(status)) return ::testing::AssertionFailure() << "the child ended by signal " << WTERMSIG(status);
    // Statuses other than the three known codes fall to default, for example a body that calls
    // exit itself.
    switch (WEXITSTATUS(status)) {
    case 0: return ::testing::AssertionSuccess();
    case kBodyFailed: return ::testing::AssertionFailure() << "the child failed (its failures are above)";
    case kCouldNotDrop: return ::testing::AssertionFailure() << "the child could not become user " << kNobody;
    case kNoScratchDir: return ::testing::AssertionFailure() << "the child could not make its scratch directory";
    default: return ::testing::AssertionFailure() << "the child exited with " << WEXITSTATUS(status);
    }
}
