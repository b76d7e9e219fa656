// Bytes the editor sends to a terminal: the editor runs on a pseudo-terminal whose master side types
// keys and counts what arrives. Reported per terminal type as counters: the first full screen and one
// cursor step (mean and worst of ten) of the whole editor, and a redraw of a board that did not change:
// a loop like the main loop's (highlight the cursor cell, read a key, draw the cell plainly) that
// answers a key with drawBoard, all 1500 cells written again.
#include <benchmark/benchmark.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/editor.h"
#include "screen/board_view.h"
#include "screen/display/display.h"
#include "support/fixtures.h"

namespace {

const char* const terminalTypes[] = {"xterm-256color", "tmux-256color", "linux"};

struct Session {
    pid_t pid = -1;
    int master = -1;
    std::filesystem::path directory;
};

// The main loop's drawing around each key, with 'r' redrawing the whole board and 'q' ending.
int redrawLoop() {
    registerDisplayMethods();
    Editor editor;
    if (!startEditorOn(editor, displayMethods)) return 1;
    drawEverything(editor);
    for (;;) {
        drawCursorCell(*editor.display, *editor.world, editor.state, editor.grid, editor.map);
        int code = editor.display->getch();
        drawBoardCell(*editor.display, *editor.world, editor.state, editor.grid, editor.map, editor.state.cursorX,
                      editor.state.cursorY);
        if (code == 'q') break;
        if (code == 'r') drawBoard(*editor.display, *editor.world, editor.state, editor.grid, editor.map);
    }
    editor.display->end();
    return 0;
}

// Starts the editor (or the redraw loop) on a new world in an empty directory, on an 80x25 pty.
bool startEditor(Session& session, const char* term, bool wholeEditor = true) {
    std::string pattern = (std::filesystem::temp_directory_path() / "morvane-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) return false;
    session.directory = pattern;
    struct winsize size {};
    size.ws_col = 80;
    size.ws_row = 25;
    std::fflush(nullptr);
    session.pid = forkpty(&session.master, nullptr, nullptr, &size);
    if (session.pid < 0) return false;
    if (session.pid == 0) {
        if (chdir(session.directory.c_str()) != 0) _exit(2);
        setenv("TERM", term, 1);
        setenv("LANG", "C.UTF-8", 1);
        unsetenv("LC_ALL");
        unsetenv("ESCDELAY");
        int status = 0;
        if (wholeEditor) {
            registerDisplayMethods();
            status = runEditor(displayMethods, {}, stdin, stdout);
        } else {
            status = redrawLoop();
        }
        std::fflush(nullptr);
        _exit(status);
    }
    return true;
}

// Reads until the editor has been quiet for a while (it writes a whole update in one burst).
std::size_t readBurst(const Session& session, int quietMs = 150, int firstMs = 3000) {
    std::size_t total = 0;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(firstMs);
    for (;;) {
        int wait = total == 0 ? static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                                     deadline - std::chrono::steady_clock::now())
                                                     .count())
                              : quietMs;
        if (wait <= 0) return total;
        pollfd fd = {session.master, POLLIN, 0};
        if (poll(&fd, 1, wait) <= 0) return total;
        char buffer[8192];
        ssize_t n = read(session.master, buffer, sizeof buffer);
        if (n <= 0) return total;
        total += static_cast<std::size_t>(n);
    }
}

std::size_t sendAndCount(const Session& session, const std::string& keys, int firstMs = 3000) {
    if (write(session.master, keys.data(), keys.size()) != static_cast<ssize_t>(keys.size())) return 0;
    return readBurst(session, 150, firstMs);
}

void stopEditor(Session& session, bool wholeEditor = true) {
    if (session.pid > 0) {
        sendAndCount(session, "q", 300);
        if (wholeEditor) sendAndCount(session, "y", 300);
        int status = 0;
        for (int i = 0; i < 40 && waitpid(session.pid, &status, WNOHANG) == 0; ++i) usleep(50000);
        if (waitpid(session.pid, &status, WNOHANG) == 0) {
            kill(session.pid, SIGKILL);
            waitpid(session.pid, &status, 0);
        }
    }
    if (session.master >= 0) close(session.master);
    std::error_code ignored;
    std::filesystem::remove_all(session.directory, ignored);
}

void TerminalOutput(benchmark::State& state) {
    const char* term = terminalTypes[state.range(0)];
    state.SetLabel(term);
    double firstScreen = 0, stepMean = 0, stepWorst = 0, unchangedRedraw = 0;
    for (auto _ : state) {
        Session session;
        if (!startEditor(session, term)) {
            state.SkipWithError("could not start the editor on a pty");
            return;
        }
        firstScreen = static_cast<double>(readBurst(session));
        if (firstScreen == 0) {
            stopEditor(session);
            state.SkipWithError("the editor drew nothing (is the display method registered?)");
            return;
        }
        // Ten steps right; the first leaves the player's cell, the rest cross empty board.
        constexpr int steps = 10;
        double sum = 0;
        stepWorst = 0;
        for (int i = 0; i < steps; ++i) {
            double bytes = static_cast<double>(sendAndCount(session, "\x1b[C"));
            sum += bytes;
            if (bytes > stepWorst) stepWorst = bytes;
        }
        stepMean = sum / steps;
        stopEditor(session);

        Session redraw;
        if (!startEditor(redraw, term, false) || readBurst(redraw) == 0) {
            stopEditor(redraw, false);
            state.SkipWithError("the redraw loop did not start");
            return;
        }
        sendAndCount(redraw, "r", 500);  // the first redraw wipes the board title that start-up drew
        unchangedRedraw = static_cast<double>(sendAndCount(redraw, "r", 500));
        stopEditor(redraw, false);
    }
    state.counters["first_screen_bytes"] = firstScreen;
    state.counters["cursor_step_bytes"] = stepMean;
    state.counters["cursor_step_worst_bytes"] = stepWorst;
    state.counters["unchanged_redraw_bytes"] = unchangedRedraw;
}

BENCHMARK(TerminalOutput)->DenseRange(0, 2)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
