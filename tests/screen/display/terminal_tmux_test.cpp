// The morvane binary end to end in a real terminal: a private tmux server runs it in an 80x25 pane,
// keys are typed with send-keys, and the pane's text, cursor and title are read back.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "support/test_support.h"

namespace {

std::string run(const std::string& command) {
    std::string output;
    FILE* pipe = popen((command + " 2>/dev/null").c_str(), "r");
    if (pipe == nullptr) return output;
    char buffer[4096];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, n);
    pclose(pipe);
    return output;
}

std::filesystem::path editorBinary() {
    std::error_code error;
    auto self = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path{} : self.parent_path() / "morvane";
}

class TmuxEditor : public ::testing::Test {
protected:
    void SetUp() override {
        binary_ = editorBinary();
        if (binary_.empty() || !std::filesystem::exists(binary_)) GTEST_SKIP() << "the morvane binary is not built";
        if (run("command -v tmux").empty()) GTEST_SKIP() << "tmux is not installed";
        // A server of its own per test: a server being killed must not take the next test's session.
        static int serverNumber = 0;
        tmux_ = "tmux -L morvane-test-" + std::to_string(getpid()) + "-" + std::to_string(++serverNumber) +
                " -f /dev/null ";
    }
    void TearDown() override {
        if (!tmux_.empty()) run(tmux_ + "kill-server");
        if (paneOutput_ >= 0) close(paneOutput_);
        paneOutput_ = -1;
    }

    // Runs `shellLines`, then the editor with TERM=`term`, then reports its exit status in the pane. The
    // pane stays after the shell ends (remain-on-exit), so its last screen can still be read.
    void startEditor(int columns, int rows, const std::string& term = "tmux-256color",
                     const std::string& shellLines = "") {
        writeFileBytes(scratch_.path() / "run.sh", bytes(shellLines + "env TERM=" + term + " LANG=C.UTF-8 '" +
                                                         binary_.string() + "'\necho \"exit status $?\"\n"));
        // Everything the pane prints is copied into a FIFO, so waits wake when the screen changes.
        std::string fifo = (scratch_.path() / "pane.out").string();
        ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
        paneOutput_ = open(fifo.c_str(), O_RDWR | O_NONBLOCK);  // read-write: never an end of file
        ASSERT_GE(paneOutput_, 0);
        run(tmux_ + "start-server \\; set -g remain-on-exit on \\; new-session -d -s ed -x " + std::to_string(columns) +
            " -y " + std::to_string(rows) + " -c '" + scratch_.path().string() +
            "' 'sh run.sh' \\; pipe-pane -t ed 'cat > \"" + fifo + "\"'");
    }
    static std::vector<uint8_t> bytes(const std::string& text) { return {text.begin(), text.end()}; }
    std::string screen() { return run(tmux_ + "capture-pane -p -N -t ed"); }
    std::string pane(const std::string& format) { return run(tmux_ + "display -p -t ed '" + format + "'"); }
    void keys(const std::string& names) { run(tmux_ + "send-keys -t ed " + names); }

    // Waits, with a deadline generous enough for a busy machine, until `done` holds. Between checks it
    // sleeps on the pane's output; the one-second bound only covers output tmux copies before drawing it.
    bool waitFor(const std::function<bool()>& done) {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        for (;;) {
            if (done()) return true;
            auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
            if (left.count() <= 0) return false;
            pollfd output = {paneOutput_, POLLIN, 0};
            poll(&output, 1, static_cast<int>(std::min<long>(left.count(), 1000)));
            char buffer[4096];
            while (read(paneOutput_, buffer, sizeof buffer) > 0) {}
        }
    }
    bool waitForText(const std::string& text) {
        return waitFor([&] { return screen().find(text) != std::string::npos; });
    }
    std::string row(int y) {
        std::string text = screen();
        for (int i = 0; i < y; ++i) text.erase(0, text.find('\n') + 1);
        return text.substr(0, text.find('\n'));
    }

    ScratchDir scratch_;
    std::filesystem::path binary_;
    std::string tmux_;
    int paneOutput_ = -1;
};

TEST_F(TmuxEditor, OpensMovesTheCursorAndQuitsOnAnIntactTerminal) {
    startEditor(80, 25);
    ASSERT_TRUE(waitForText("Morvane World")) << screen();
    EXPECT_NE(row(0).find("(1, 1) 0/150"), std::string::npos) << row(0);
    EXPECT_EQ(pane("#{cursor_x},#{cursor_y} #{pane_title}"), "0,0 Morvane - UNTITLED\n");

    keys("M-Down");
    keys("M-Right");
    keys("Right");
    keys("Down");
    ASSERT_TRUE(waitFor([&] { return row(0).find("(12, 7)") != std::string::npos; })) << row(0);
    EXPECT_EQ(pane("#{cursor_x},#{cursor_y}"), "11,6\n");

    // Esc and a key sent together read as Alt+key: the next key goes only once the Esc has acted.
    keys("h");
    ASSERT_TRUE(waitForText("About Morvane")) << screen();
    keys("Escape");
    ASSERT_TRUE(waitFor([&] { return screen().find("About Morvane") == std::string::npos; })) << screen();
    keys("q");
    ASSERT_TRUE(waitForText("Quit?")) << screen();
    keys("y");
    ASSERT_TRUE(waitForText("exit status")) << screen();
    EXPECT_NE(screen().find("exit status 0"), std::string::npos) << screen();
    EXPECT_EQ(screen().find("Morvane"), std::string::npos) << "the editor's screen was left behind";
}

TEST_F(TmuxEditor, ATerminalThatCannotShowTheEditorIsRefusedBelowTheShellsLines) {
    const struct {
        const char* why;
        int columns;
        const char* term;
    } cases[] = {
        {"smaller than 80x25", 79, "tmux-256color"},
        {"without colours", 80, "vt100"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        TearDown();
        SetUp();
        std::filesystem::remove(scratch_.path() / "pane.out");
        startEditor(c.columns, 25, c.term, "echo 'last shell line'\n");
        ASSERT_TRUE(waitForText("exit status")) << screen();
        // Nothing was cleared or moved: the message follows the shell's last line. (tmux scrolls a new
        // pane's first line into its history, hence the capture from there.)
        std::string lines = run(tmux_ + "capture-pane -p -S - -t ed");
        EXPECT_EQ(lines.substr(0, lines.find("exit status 1\n") + 14),
                  "last shell line\n"
                  "Initializing Terminal Display Method version 1.0...\n"
                  "\n"
                  "Display initialization failed.  Exiting.\n"
                  "exit status 1\n");
    }
}

}  // namespace
