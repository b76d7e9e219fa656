// The morvane binary end to end in a real terminal: a private tmux server runs it in an 80x25 pane,
// keys are typed with send-keys, and the pane's text, cursor and title are read back.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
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
    }

    void startEditor(int columns, int rows) {
        // The pane shows the editor's exit status when it ends (tmux's own record of it is unreliable).
        writeFileBytes(scratch_.path() / "run.sh",
                       bytes("env TERM=tmux-256color LANG=C.UTF-8 '" + binary_.string() +
                             "'\necho \"exit status $?\"\nsleep 10\n"));
        run(tmux_ + "start-server \\; new-session -d -s ed -x " +
            std::to_string(columns) + " -y " + std::to_string(rows) + " -c '" + scratch_.path().string() +
            "' 'sh run.sh'");
    }
    static std::vector<uint8_t> bytes(const std::string& text) { return {text.begin(), text.end()}; }
    std::string screen() { return run(tmux_ + "capture-pane -p -N -t ed"); }
    std::string pane(const std::string& format) { return run(tmux_ + "display -p -t ed '" + format + "'"); }
    void keys(const std::string& names) {
        run(tmux_ + "send-keys -t ed " + names);
        std::this_thread::sleep_for(std::chrono::milliseconds(100));  // so an Esc is not read as Alt
    }
    bool waitFor(const std::function<bool()>& done) {
        for (int i = 0; i < 300; ++i) {
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return false;
    }
    std::string row(int y) {
        std::string text = screen();
        for (int i = 0; i < y; ++i) text.erase(0, text.find('\n') + 1);
        return text.substr(0, text.find('\n'));
    }

    ScratchDir scratch_;
    std::filesystem::path binary_;
    std::string tmux_;
};

TEST_F(TmuxEditor, OpensMovesTheCursorAndQuitsOnAnIntactTerminal) {
    startEditor(80, 25);
    ASSERT_TRUE(waitFor([&] { return screen().find("Morvane World") != std::string::npos; })) << screen();
    EXPECT_NE(row(0).find("(1, 1) 0/150"), std::string::npos) << row(0);
    EXPECT_EQ(pane("#{cursor_x},#{cursor_y} #{pane_title}"), "0,0 Morvane - UNTITLED\n");

    keys("M-Down");
    keys("M-Right");
    keys("Right");
    keys("Down");
    ASSERT_TRUE(waitFor([&] { return row(0).find("(12, 7)") != std::string::npos; })) << row(0);
    EXPECT_EQ(pane("#{cursor_x},#{cursor_y}"), "11,6\n");

    keys("Escape");  // does nothing in the editor, and must not swallow the next key
    keys("q");
    ASSERT_TRUE(waitFor([&] { return screen().find("Quit?") != std::string::npos; })) << screen();
    keys("y");
    ASSERT_TRUE(waitFor([&] { return screen().find("exit status") != std::string::npos; })) << screen();
    EXPECT_NE(screen().find("exit status 0"), std::string::npos) << screen();
    EXPECT_EQ(screen().find("Morvane"), std::string::npos) << "the editor's screen was left behind";
}

TEST_F(TmuxEditor, ATerminalSmallerThan80x25IsRefused) {
    startEditor(79, 25);
    ASSERT_TRUE(waitFor([&] { return screen().find("exit status") != std::string::npos; })) << screen();
    EXPECT_NE(screen().find("exit status 1"), std::string::npos) << screen();
    EXPECT_NE(screen().find("Display initialization failed.  Exiting."), std::string::npos) << screen();
}

}  // namespace
