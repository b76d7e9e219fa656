// The terminal display method on a real pseudo-terminal: each test runs the method in a child process
// whose terminal is a pty, types bytes into it as a terminal would and reads what it draws.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "screen/display/display.h"
#include "screen/display/terminal_display.h"

namespace {

const DisplayMethod& terminal = termdisplay::method;
using Codes = std::vector<int>;

void report(int fd, int value) {
    unsigned char byte = static_cast<unsigned char>(value);
    ssize_t written = write(fd, &byte, 1);
    (void)written;
}

struct PtyRun {
    pid_t pid = -1;
    int master = -1;
    int codes = -1;            // getch results written by the child, one byte each
    std::string output;        // everything the child wrote to its terminal
    bool outputEnded = false;  // the terminal was closed on the child's side and read to its end
    std::vector<int> received;
    bool reportsEnded = false;
    int status = -1;

    ~PtyRun() {
        if (pid > 0 && status == -1) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
        if (master >= 0) close(master);
        if (codes >= 0) close(codes);
    }
};

// Runs `body` in a child on a fresh pty of the given size; `body` gets the descriptor for its reports.
void start(PtyRun& run, const char* term, int columns, int rows, const std::function<void(int)>& body) {
    int pipeEnds[2];
    ASSERT_EQ(pipe(pipeEnds), 0);
    struct winsize size {};
    size.ws_col = static_cast<unsigned short>(columns);
    size.ws_row = static_cast<unsigned short>(rows);
    std::fflush(nullptr);
    run.pid = forkpty(&run.master, nullptr, nullptr, &size);
    ASSERT_GE(run.pid, 0);
    if (run.pid == 0) {
        close(pipeEnds[0]);
        setenv("TERM", term, 1);
        setenv("LANG", "C.UTF-8", 1);
        unsetenv("LC_ALL");
        unsetenv("LC_CTYPE");
        unsetenv("ESCDELAY");
        unsetenv("LINES");
        unsetenv("COLUMNS");
        body(pipeEnds[1]);
        _exit(0);
    }
    close(pipeEnds[1]);
    run.codes = pipeEnds[0];
}

// How long a test waits for what it needs to see: generous, for a machine busy with other work.
constexpr int deadlineMs = 60000;

// Reads output and reports until `done` holds or the time runs out; false on time-out.
bool pump(PtyRun& run, const std::function<bool()>& done, int timeoutMs = deadlineMs) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!done()) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) return false;
        // An ended descriptor is left out (a negative one is ignored by poll). The time-out only
        // bounds how late a child's exit is noticed.
        pollfd fds[2] = {{run.outputEnded ? -1 : run.master, POLLIN, 0},
                         {run.reportsEnded ? -1 : run.codes, POLLIN, 0}};
        if (poll(fds, 2, static_cast<int>(left.count() < 50 ? left.count() : 50)) < 0) continue;
        char buffer[4096];
        if (fds[0].revents & (POLLIN | POLLHUP | POLLERR)) {
            // After a hang-up the pty still holds what the child wrote last; it ends with EIO.
            ssize_t n = read(run.master, buffer, sizeof buffer);
            if (n > 0)
                run.output.append(buffer, static_cast<std::size_t>(n));
            else if (n == 0 || errno != EINTR)
                run.outputEnded = true;
        }
        if (fds[1].revents & (POLLIN | POLLHUP | POLLERR)) {
            ssize_t n = read(run.codes, buffer, sizeof buffer);
            for (ssize_t i = 0; i < n; ++i) run.received.push_back(static_cast<unsigned char>(buffer[i]));
            if (n == 0 || (n < 0 && errno != EINTR)) run.reportsEnded = true;
        }
        if (run.status == -1 && ((fds[0].revents | fds[1].revents) & (POLLHUP | POLLERR))) {
            int status = 0;
            if (waitpid(run.pid, &status, WNOHANG) == run.pid) run.status = status;
        }
    }
    return true;
}

// The next n reports of the child.
Codes next(PtyRun& run, std::size_t n) {
    bool ok = pump(run, [&] { return run.received.size() >= n; });
    EXPECT_TRUE(ok) << "the child reported " << run.received.size() << " of " << n;
    Codes taken(run.received.begin(), run.received.begin() + static_cast<long>(std::min(n, run.received.size())));
    run.received.erase(run.received.begin(), run.received.begin() + static_cast<long>(taken.size()));
    return taken;
}

void send(PtyRun& run, const std::string& bytes) {
    ssize_t written = write(run.master, bytes.data(), bytes.size());
    ASSERT_EQ(written, static_cast<ssize_t>(bytes.size()));
}

// Waits for the child to exit and reads its terminal to the end: what it wrote last (such as the
// restore after a signal) may still be in the pty when its exit is seen.
int finish(PtyRun& run) {
    auto ended = [&] {
        if (run.status == -1) {
            int status = 0;
            if (waitpid(run.pid, &status, WNOHANG) == run.pid) run.status = status;
        }
        return run.status != -1 && (run.master < 0 || run.outputEnded);
    };
    EXPECT_TRUE(pump(run, ended, deadlineMs)) << "the child did not end";
    return run.status;
}

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// The usual child: init (reported as 1 or 0), draw, then report every getch result until '~'.
std::function<void(int)> echoKeys(const std::function<void()>& draw = [] {}) {
    return [draw](int out) {
        int ok = terminal.init();
        report(out, ok != 0 ? 1 : 0);
        if (ok == 0) return;
        draw();
        for (;;) {
            int code = terminal.getch();
            report(out, code);
            if (code == '~') break;
        }
        terminal.end();
    };
}

const std::string clubUtf8 = "\xE2\x99\xA3";   // ♣, code 5
const std::string smileUtf8 = "\xE2\x98\xBA";  // ☺, code 1

TEST(TerminalPty, KeysGiveTheSamePcCodesOnEveryTerminalType) {
    const struct {
        std::string bytes;
        Codes codes;
    } rows[] = {
        {"\x1bOA", {0, 72}},
        {"\x1b[A", {0, 72}},
        {"\x1b[1;3A", {0, 152}},
        {"\x1b[1;3D", {0, 155}},
        {"\x1b[1;3C", {0, 157}},
        {"\x1b\x1b[B", {0, 160}},
        {"\x1b[1~", {0, 71}},
        {"\x1bOH", {0, 71}},
        {"\x1b[4~", {0, 79}},
        {"\x1b[F", {0, 79}},
        {"\x1b[5~", {0, 73}},
        {"\x1b[6~", {0, 81}},
        {"\x1b[2~", {0, 82}},
        {"\x1b[3~", {0, 83}},
        {"\x1bOP", {0, 59}},
        {"\x1b[[A", {0, 59}},
        {"\x1b[11~", {0, 59}},
        {"\x1bOR", {0, 61}},
        {"\x1b[15~", {0, 63}},
        {"\x1b[21~", {0, 68}},
        {"\x1b[1;3P", {0, 104}},
        {"\x1b-", {0, 130}},
        {"\x1b=", {0, 131}},
        {"\x1bx", {0, 45}},
        {"\x1b_", {0, 130}},
        {"\x1b+", {0, 131}},
        {"\xC2\xAB", {0xAE}},
        {"\xC3\x9F", {0xE1}},
        {"\xE2\x8C\x82", {127}},
        {"\xE2\x86\x93", {}},
        {"\xE2\x86\x90", {}},
        {"\xE2\x99\xAA", {}},
        {"\x1bOM", {13}},
        {"\r", {13}},
        {"\t", {9}},
        {"\x7f", {8}},
        {"\x08", {8}},
        {"\x01", {1}},
        {"\x19", {25}},
        {"\x03", {3}},
        {"\x1a", {26}},
        {"\x13", {19}},
        {"\x11", {17}},
        {"\x1c", {28}},
        {std::string(1, '\0'), {0, 3}},
        {"\xC3\xA9", {0x82}},
        {"H", {72}},
        {"\x1b", {27}},
        {"\x1b[1;5A", {}},
        {"\x1b[1;2P", {}},
        {"\x1b[45;3u", {}},
        {"\xE2\x82\xAC", {}},
    };
    for (const char* term : {"xterm-256color", "tmux-256color", "screen-256color", "linux"}) {
        SCOPED_TRACE(term);
        PtyRun run;
        start(run, term, 80, 25, echoKeys());
        ASSERT_EQ(next(run, 1), Codes{1});
        for (const auto& row : rows) {
            if (row.codes.empty()) {
                send(run, row.bytes + "k");  // dropped: the key after it comes through alone
                EXPECT_EQ(next(run, 1), Codes{'k'}) << row.bytes.substr(1);
            } else {
                send(run, row.bytes);
                EXPECT_EQ(next(run, row.codes.size()), row.codes) << row.bytes.substr(1);
            }
        }
        send(run, "~");
        EXPECT_EQ(next(run, 1), Codes{'~'});
        EXPECT_EQ(finish(run), 0);
    }
}

TEST(TerminalPty, APasteOfControlCodeGlyphsGivesOnlyItsText) {
    // "↓←♪☺◘○" would be Ctrl+Y, Esc, Enter, Ctrl+A, Backspace and Tab if taken for control keys.
    const std::string piece = "go \xE2\x86\x93\xE2\x86\x90\xE2\x99\xAA\xE2\x98\xBA\xE2\x97\x98\xE2\x97\x8B now ";
    const Codes text = {'g', 'o', ' ', ' ', 'n', 'o', 'w', ' '};
    std::string paste;
    Codes expected;
    for (int i = 0; i < 100; ++i) {
        paste += piece;
        expected.insert(expected.end(), text.begin(), text.end());
    }
    PtyRun run;
    start(run, "xterm-256color", 80, 25, echoKeys());
    ASSERT_EQ(next(run, 1), Codes{1});
    send(run, paste + "~");
    expected.push_back('~');
    EXPECT_EQ(next(run, expected.size()), expected);
    EXPECT_EQ(finish(run), 0);
}

TEST(TerminalPty, BytesThatAreNoUtf8NeverHoldUpTheKeysAfterThem) {
    // Each row is followed by "k", which must come through at once: the input never goes deaf.
    const struct {
        const char* why;
        std::string bytes;
        Codes codes;
    } rows[] = {
        {"first byte of a character, then a letter (8-bit Alt+C, Latin-1 \"Ã\")",
         "\xC3"
         "a",
         {'a'}},
        {"Latin-1 \"é\" on its own", "\xE9", {}},
        {"a continuation byte on its own", "\xA9", {}},
        {"an overlong \"/\"", "\xC0\xAF", {}},
        {"an overlong three-byte form", "\xE0\x80\xAF", {}},
        {"a surrogate", "\xED\xA0\x80", {}},
        {"past U+10FFFF", "\xF4\x90\x80\x80", {}},
        {"a byte that starts nothing", "\xFF", {}},
        {"a cut-off character, then a whole one", "\xE2\x86\xC3\xA9", {0x82}},
        {"a cut-off character, then a key", "\xE2\x1b[A", {0, 72}},
        {"a cut-off character, then Enter", "\xF0\x9F\r", {13}},
        {"Esc before a byte that starts nothing",
         "\x1b\xC3"
         "a",
         {'a'}},
        {"a four-byte character outside code page 437", "\xF0\x9F\x98\x80", {}},
    };
    for (const char* term : {"xterm-256color", "linux"}) {
        SCOPED_TRACE(term);
        PtyRun run;
        start(run, term, 80, 25, echoKeys());
        ASSERT_EQ(next(run, 1), Codes{1});
        for (const auto& row : rows) {
            send(run, row.bytes + "k");
            Codes expected = row.codes;
            expected.push_back('k');
            ASSERT_EQ(next(run, expected.size()), expected) << row.why;  // once deaf, the rest would wait too
        }
        // A paste cut off inside its last character; the next key typed on its own still acts.
        send(run, "go\xE2\x86");
        EXPECT_EQ(next(run, 2), (Codes{'g', 'o'}));
        send(run, "\xC3");
        send(run, "k");
        EXPECT_EQ(next(run, 1), Codes{'k'});
        send(run, "~");
        EXPECT_EQ(next(run, 1), Codes{'~'});
        EXPECT_EQ(finish(run), 0);
    }
}

// The colours and attributes in force at a position of the output, read from its SGR sequences.
struct Sgr {
    int foreground = -1;
    int background = -1;
    bool bold = false;
    bool blink = false;
    bool operator==(const Sgr&) const = default;
};

void applySgr(Sgr& sgr, const std::vector<int>& params) {
    for (std::size_t i = 0; i < params.size(); ++i) {
        int p = params[i];
        if (p == 0)
            sgr = Sgr{};
        else if (p == 1)
            sgr.bold = true;
        else if (p == 5)
            sgr.blink = true;
        else if (p == 22)
            sgr.bold = false;
        else if (p == 25)
            sgr.blink = false;
        else if (p >= 30 && p <= 37)
            sgr.foreground = p - 30;
        else if (p == 39)
            sgr.foreground = -1;
        else if (p >= 40 && p <= 47)
            sgr.background = p - 40;
        else if (p == 49)
            sgr.background = -1;
        else if (p >= 90 && p <= 97)
            sgr.foreground = p - 90 + 8;
        else if ((p == 38 || p == 48) && i + 2 < params.size() && params[i + 1] == 5) {
            (p == 38 ? sgr.foreground : sgr.background) = params[i + 2];
            i += 2;
        }
    }
}

Sgr sgrAt(const std::string& output, std::size_t position) {
    Sgr sgr;
    for (std::size_t i = 0; i + 1 < position; ++i) {
        if (output[i] != '\x1b' || output[i + 1] != '[') continue;
        std::size_t j = i + 2;
        std::vector<int> params{0};
        while (j < position && (std::isdigit(static_cast<unsigned char>(output[j])) || output[j] == ';')) {
            if (output[j] == ';')
                params.push_back(0);
            else
                params.back() = params.back() * 10 + (output[j] - '0');
            ++j;
        }
        if (j < position && output[j] == 'm') applySgr(sgr, params);
        i = j;
    }
    return sgr;
}

TEST(TerminalPty, CellsGoThroughTheGlyphTableInCgaColours) {
    auto draw = [] {
        terminal.putch(0, 0, 0x01, 0x1E);            // ☺ yellow on blue
        terminal.putch(1, 0, 0xB0, 0x8C);            // ░ blinking bright red on black
        terminal.putch(2, 0, 0x1B, 0x07);            // ← code 27 is a glyph, never ESC
        terminal.print(3, 0, 0x0F, "\x07\x08\x0A");  // • ◘ ◙ in white
    };
    const std::string glyphs[] = {smileUtf8, "\xE2\x96\x91", "\xE2\x86\x90", "\xE2\x80\xA2\xE2\x97\x98\xE2\x97\x99"};
    const struct {
        const char* term;
        Sgr expected[4];
    } cases[] = {
        // The xterm 256-colour entries nearest to true CGA.
        {"xterm-256color",
         {{227, 19, false, false}, {203, 16, false, true}, {248, 16, false, false}, {231, 16, false, false}}},
        // 8 colours: ANSI order, the bright half in bold.
        {"linux", {{3, 4, true, false}, {1, 0, true, true}, {7, 0, false, false}, {7, 0, true, false}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.term);
        PtyRun run;
        start(run, c.term, 80, 25, echoKeys(draw));
        ASSERT_EQ(next(run, 1), Codes{1});
        ASSERT_TRUE(pump(run, [&] { return contains(run.output, glyphs[3]); }));
        for (int i = 0; i < 4; ++i) {
            std::size_t position = run.output.find(glyphs[i]);
            ASSERT_NE(position, std::string::npos) << glyphs[i];
            EXPECT_EQ(sgrAt(run.output, position), c.expected[i]) << glyphs[i];
        }
        EXPECT_FALSE(contains(run.output, "\x07")) << "a control byte reached the terminal";
        send(run, "~");
        next(run, 1);
        finish(run);
    }
}

TEST(TerminalPty, TitleUsesTheTerminalsOwnSequenceOnceAndWithoutControls) {
    auto draw = [] {
        terminal.titlebar("Morvane - \x1b]2;X\x07T\x82");
        terminal.titlebar("Morvane - \x1b]2;X\x07T\x82");
    };
    const struct {
        const char* term;
        std::string sequence;  // empty: the terminal has no title
    } cases[] = {
        {"xterm-256color", "\x1b]2;Morvane - ]2;XT\xC3\xA9\x07"},
        {"tmux-256color", "\x1b]0;Morvane - ]2;XT\xC3\xA9\x07"},
        {"linux", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.term);
        PtyRun run;
        start(run, c.term, 80, 25, echoKeys(draw));
        ASSERT_EQ(next(run, 1), Codes{1});
        send(run, "~");
        EXPECT_EQ(next(run, 1), Codes{'~'});
        finish(run);
        if (c.sequence.empty()) {
            EXPECT_FALSE(contains(run.output, "Morvane"));
        } else {
            auto first = run.output.find(c.sequence);
            ASSERT_NE(first, std::string::npos);
            EXPECT_EQ(run.output.find("Morvane", first + c.sequence.size()), std::string::npos) << "title sent twice";
        }
    }
}

TEST(TerminalPty, InitRefusesWhatCannotShowTheEditor) {
    const struct {
        const char* why;
        const char* term;
        int columns, rows;
        bool stdinFromDevNull;
    } cases[] = {
        {"too narrow", "xterm-256color", 79, 25, false},
        {"too short", "xterm-256color", 80, 24, false},
        {"unknown terminal type", "no-such-terminal-type", 80, 25, false},
        {"input is not a terminal", "xterm-256color", 80, 25, true},
        {"no colours", "vt100", 80, 25, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        PtyRun run;
        start(run, c.term, c.columns, c.rows, [&c](int out) {
            if (c.stdinFromDevNull) {
                int devNull = open("/dev/null", O_RDONLY);
                dup2(devNull, STDIN_FILENO);
            }
            report(out, terminal.init());
        });
        EXPECT_EQ(next(run, 1), Codes{0});
        EXPECT_EQ(finish(run), 0);
        // Nothing reaches the terminal: no alternate screen flashes and no clearing wipes the shell's lines.
        EXPECT_EQ(run.output, "");
    }
}

TEST(TerminalPty, EndGivesTheTerminalBackAndInitAgainRepaints) {
    PtyRun run;
    start(run, "xterm-256color", 80, 25, [](int out) {
        struct termios before {
        }, after{};
        tcgetattr(STDIN_FILENO, &before);
        report(out, terminal.init());
        terminal.putch(10, 10, 0x05, 0x0A);
        report(out, terminal.getch());
        terminal.end();
        tcgetattr(STDIN_FILENO, &after);
        report(out, before.c_lflag == after.c_lflag && before.c_iflag == after.c_iflag ? 1 : 0);
        terminal.init();  // back from the game
        report(out, terminal.getch());
        terminal.end();
    });
    EXPECT_EQ(next(run, 1), Codes{1});
    send(run, "a");
    EXPECT_EQ(next(run, 2), (Codes{'a', 1}));
    auto repainted = [&] {
        std::size_t leftScreen = run.output.find("\x1b[?1049l");
        return leftScreen != std::string::npos && run.output.find(clubUtf8, leftScreen) != std::string::npos;
    };
    ASSERT_TRUE(pump(run, repainted)) << "end did not leave the screen, or the second init did not repaint";
    send(run, "b");
    EXPECT_EQ(next(run, 1), Codes{'b'});
    EXPECT_EQ(finish(run), 0);
}

TEST(TerminalPty, ResizeRepaintsFromTheProgramsOwnCopy) {
    PtyRun run;
    start(run, "xterm-256color", 80, 25, echoKeys([] { terminal.putch(79, 24, 0x05, 0x0E); }));
    ASSERT_EQ(next(run, 1), Codes{1});
    ASSERT_TRUE(pump(run, [&] { return contains(run.output, clubUtf8); }));

    struct winsize size {};
    size.ws_col = 60;
    size.ws_row = 20;
    run.output.clear();
    ioctl(run.master, TIOCSWINSZ, &size);
    // The shrunken screen is cleared and redrawn: the child has taken in the first resize.
    ASSERT_TRUE(pump(run, [&] { return contains(run.output, "\x1b[2J"); }));
    size.ws_col = 80;
    size.ws_row = 25;
    run.output.clear();
    ioctl(run.master, TIOCSWINSZ, &size);
    EXPECT_TRUE(pump(run, [&] { return contains(run.output, clubUtf8); })) << "the cut-off cell stayed blank";

    send(run, "k");
    EXPECT_EQ(next(run, 1), Codes{'k'});  // the resize itself never reaches the editor
    send(run, "~");
    next(run, 1);
    EXPECT_EQ(finish(run), 0);
}

TEST(TerminalPty, SignalsThatEndTheProgramRestoreTheTerminal) {
    for (int signalNumber : {SIGTERM, SIGHUP, SIGQUIT}) {
        SCOPED_TRACE(signalNumber);
        PtyRun run;
        start(run, "xterm-256color", 80, 25, echoKeys());
        ASSERT_EQ(next(run, 1), Codes{1});
        struct termios during {};
        tcgetattr(run.master, &during);
        EXPECT_EQ(during.c_lflag & (ICANON | ECHO | ISIG), 0u);  // raw: Ctrl+C, Ctrl+Z arrive as keys
        kill(run.pid, signalNumber);
        int status = finish(run);
        EXPECT_TRUE(WIFSIGNALED(status));
        EXPECT_EQ(WTERMSIG(status), signalNumber);
        EXPECT_TRUE(contains(run.output, "\x1b[?1049l")) << "still in the alternate screen";
        struct termios after {};
        tcgetattr(run.master, &after);
        // Back to the cooked modes the pty started in (read before start-up would race the child).
        EXPECT_EQ(after.c_lflag & (ICANON | ECHO | ISIG), tcflag_t{ICANON | ECHO | ISIG});
        EXPECT_EQ(after.c_iflag & (ICRNL | IXON), tcflag_t{ICRNL | IXON});
    }
}

TEST(TerminalPty, ALostTerminalEndsTheProgram) {
    PtyRun run;
    start(run, "xterm-256color", 80, 25, [](int out) {
        signal(SIGHUP, SIG_IGN);  // so the read itself sees the hang-up
        report(out, terminal.init());
        for (;;) report(out, terminal.getch());
    });
    ASSERT_EQ(next(run, 1), Codes{1});
    close(run.master);
    run.master = -1;
    int status = finish(run);  // it does not keep reading a dead terminal
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
}

}  // namespace
