#include "screen/display/terminal_display.h"

#define NCURSES_WIDECHAR 1
#include <curses.h>
#include <term.h>

#include <langinfo.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "screen/display/cp437.h"
#include "screen/display/terminal_keys.h"

// term.h defines macros named after capabilities; these collide with ordinary words below.
#undef lines
#undef columns

namespace termdisplay {
namespace {

constexpr int screenWidth = 80;
constexpr int screenHeight = 25;

struct TerminalState {
    SCREEN* screen = nullptr;
    bool active = false;  // between init and end
    // The program's own copy of the screen: the picture is repainted from it after a resize.
    std::array<uint8_t, screenWidth * screenHeight> chars{};
    std::array<uint8_t, screenWidth * screenHeight> colours{};
    int cursorX = 0;
    int cursorY = 0;
    bool fullColour = true;  // 16 colours and a pair per combination; otherwise 8 colours + bold
    std::array<short, 128> pairs{};
    termkeys::ResolvedKeys resolvedKeys;
    std::deque<int> pending;       // the second code of an extended key
    termkeys::RawKey heldRead;     // a key already read that belongs to the next getch
    termkeys::RawKey unreadInput;  // a byte or key code that cut a UTF-8 character short, to read again
    std::string titleStart, titleEnd;
    std::string lastTitle;
    bool titleWritten = false;
};

TerminalState& state() {
    static TerminalState s;
    return s;
}

// What the signal handlers need, kept where they can reach it without allocating.
struct termios savedTermios;
bool haveSavedTermios = false;
char restoreSequence[512];
std::size_t restoreLength = 0;
volatile std::sig_atomic_t restoreOnSignal = 0;

constexpr std::array<int, 16> cgaToAnsi = {0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};
constexpr std::array<int, 16> cgaToXterm256 = {16, 19, 34, 37, 124, 127, 130, 248, 240, 63, 83, 87, 203, 207, 227, 231};
constexpr std::array<int, 16> cgaRgb = {0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
                                        0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};

}  // namespace

int terminalColour(int cga, int colours) {
    cga &= 15;
    if (colours > 256) {
        // Direct colour: numbers are 0xRRGGBB, but 0-7 still name the theme's ANSI entries.
        return cga == 0 ? 0x010101 : cgaRgb[cga];
    }
    if (colours >= 256) return cgaToXterm256[cga];
    if (colours >= 16) return cgaToAnsi[cga];
    return cgaToAnsi[cga & 7];
}

int colourPair(int background, int foreground, int colours, int pairs) {
    background &= 7;
    foreground &= 15;
    if (colours >= 16 && pairs >= 129) return 1 + background * 16 + foreground;
    // 8-colour terminals fix pair 0 as white on black: number the pairs so that light grey on
    // black is pair 0 and the other 63 fall in 1-63.
    if (pairs >= 64) return (background * 8 + foreground % 8) ^ 7;
    return -1;
}

std::string titleText(const char* text) {
    std::string out;
    for (const char* p = text; *p != '\0'; ++p) {
        auto byte = static_cast<unsigned char>(*p);
        if (byte < 0x20 || byte == 0x7F) continue;  // an ESC or BEL must never reach the terminal
        appendCp437AsUtf8(out, byte);
    }
    return out;
}

namespace {

// ---- cells -------------------------------------------------------------------------------------

void drawCell(int x, int y) {
    TerminalState& s = state();
    int offset = y * screenWidth + x;
    int colour = s.colours[offset];
    int foreground = colour & 15;
    int background = (colour >> 4) & 7;
    attr_t attributes = (colour & 0x80) ? A_BLINK : A_NORMAL;
    if (!s.fullColour && foreground >= 8) attributes |= A_BOLD;
    wchar_t glyph[2] = {static_cast<wchar_t>(cp437ToUnicode[s.chars[offset]]), L'\0'};
    cchar_t cell;
    setcchar(&cell, glyph, attributes, s.pairs[background * 16 + foreground], nullptr);
    // The bottom-right cell reports ERR (the cursor cannot advance past it) yet is drawn.
    mvwadd_wch(stdscr, y, x, &cell);
}

void repaintFromShadow() {
    clear();
    int rows = LINES < screenHeight ? LINES : screenHeight;
    int cols = COLS < screenWidth ? COLS : screenWidth;
    for (int y = 0; y < rows; ++y)
        for (int x = 0; x < cols; ++x) drawCell(x, y);
}

// ---- set-up ------------------------------------------------------------------------------------

bool codesetIsUtf8() {
    std::string_view codeset = nl_langinfo(CODESET);
    return codeset == "UTF-8" || codeset == "utf-8" || codeset == "UTF8" || codeset == "utf8";
}

// ncursesw draws nothing but ASCII without a UTF-8 character type. Only LC_CTYPE is taken from the
// environment, so number formatting and collation elsewhere stay those of the C locale.
bool ensureUtf8Locale() {
    if (std::setlocale(LC_CTYPE, "") != nullptr && codesetIsUtf8()) return true;
    return std::setlocale(LC_CTYPE, "C.UTF-8") != nullptr && codesetIsUtf8();
}

bool terminalTooSmall() {
    struct winsize size {};
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) != 0) return false;  // unknown: ncurses decides
    if (size.ws_col == 0 || size.ws_row == 0) return false;
    return size.ws_col < screenWidth || size.ws_row < screenHeight;
}

// A string capability, or empty when the terminal has none.
std::string capability(const char* name) {
    char* value = tigetstr(name);
    if (value == nullptr || value == reinterpret_cast<char*>(-1)) return {};
    return value;
}

// Terminal strings without their padding delays ("$<5>"), for writing directly.
void appendWithoutPadding(std::string& out, const std::string& sequence) {
    for (std::size_t i = 0; i < sequence.size(); ++i) {
        if (sequence[i] == '$' && i + 1 < sequence.size() && sequence[i + 1] == '<') {
            std::size_t close = sequence.find('>', i);
            if (close != std::string::npos) {
                i = close;
                continue;
            }
        }
        out += sequence[i];
    }
}

void buildRestoreSequence() {
    std::string sequence;
    for (const char* name : {"sgr0", "cnorm", "rmkx", "rmcup"}) appendWithoutPadding(sequence, capability(name));
    restoreLength = sequence.size() < sizeof restoreSequence ? sequence.size() : 0;
    std::memcpy(restoreSequence, sequence.data(), restoreLength);
}

// Reads the terminal description alone, writing nothing: a terminal that cannot show the CGA colours
// is refused before newterm, which would already move the cursor and reset the scrolling region.
bool describedWithColours(const char* term) {
    int error = 0;
    if (setupterm(term, STDOUT_FILENO, &error) != OK) return false;
    bool colours = tigetnum("colors") >= 8 && tigetnum("pairs") >= 64 &&
                   ((!capability("setaf").empty() && !capability("setab").empty()) ||
                    (!capability("setf").empty() && !capability("setb").empty()) || !capability("scp").empty());
    // The description is at hand, so the signal handlers' restore sequence is built from it now: they
    // can give the terminal back from the moment newterm returns.
    if (colours) buildRestoreSequence();
    del_curterm(cur_term);
    return colours;
}

bool setUpColours() {
    TerminalState& s = state();
    if (!has_colors() || start_color() == ERR) return false;
    int colours = COLORS;
    int pairs = COLOR_PAIRS;
    s.fullColour = colours >= 16 && pairs >= 129;
    int effectiveColours = s.fullColour ? colours : 8;
    int effectivePairs = s.fullColour ? pairs : (pairs >= 64 ? 64 : pairs);
    if (colours < 8 || effectivePairs < 64) return false;
    // Every cell names its own pair, so with 16 or more colours pair 0 is never drawn; leaving it as
    // the terminal's default shortens the reset ncurses appends to every update (10 bytes a key).
    // With 8 colours pair 0 is light grey on black, a drawn colour, and stays as it is.
    if (s.fullColour) use_default_colors();
    for (int background = 0; background < 8; ++background) {
        for (int foreground = 0; foreground < 16; ++foreground) {
            int pair = colourPair(background, foreground, effectiveColours, effectivePairs);
            s.pairs[background * 16 + foreground] = static_cast<short>(pair);
            if (pair == 0) continue;  // fixed: white on black
            init_extended_pair(pair, terminalColour(foreground, effectiveColours),
                               terminalColour(background, effectiveColours));
        }
    }
    return true;
}

void resolveKeys() {
    TerminalState& s = state();
    s.resolvedKeys.clear();
    for (const auto& named : termkeys::namedKeys()) {
        std::string sequence = capability(named.capability);
        if (sequence.empty()) continue;
        int code = key_defined(sequence.c_str());
        if (code > 0) s.resolvedKeys[code] = named.privateCode;
    }
    for (int code = KEY_MIN; code <= KEY_MAX; ++code) {
        char* sequence = keybound(code, 0);
        if (sequence == nullptr) continue;
        if (int control = termkeys::controlByteKey(sequence); control != 0) s.resolvedKeys[code] = control;
        std::free(sequence);
    }
    for (const auto& fallback : termkeys::fallbackSequences()) {
        if (key_defined(fallback.bytes.c_str()) == 0) define_key(fallback.bytes.c_str(), fallback.privateCode);
    }
}

void findTitleCapabilities() {
    TerminalState& s = state();
    s.titleStart.clear();
    s.titleEnd.clear();
    std::string toStatusLine = capability("tsl");
    std::string fromStatusLine = capability("fsl");
    if (!toStatusLine.empty() && !fromStatusLine.empty()) {
        const char* start = tiparm(toStatusLine.c_str(), 0);
        if (start != nullptr) {
            s.titleStart = start;
            s.titleEnd = fromStatusLine;
            return;
        }
    }
    if (tigetflag("XT") > 0) {
        s.titleStart = "\x1b]2;";
        s.titleEnd = "\a";
    }
}

// Gives the terminal back on signals that end the program: only async-signal-safe calls here,
// then the signal is raised again so the exit status (and a core dump) stays what it would be.
extern "C" void restoreAndReraise(int signalNumber) {
    if (restoreOnSignal) {
        restoreOnSignal = 0;
        if (restoreLength > 0) {
            ssize_t written = write(STDOUT_FILENO, restoreSequence, restoreLength);
            (void)written;
        }
        if (haveSavedTermios) tcsetattr(STDIN_FILENO, TCSANOW, &savedTermios);
    }
    // SA_RESETHAND restored the default action; the raised signal is delivered on return.
    raise(signalNumber);
}

void installSignalHandlers() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    for (int signalNumber : {SIGHUP, SIGQUIT, SIGTERM, SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT}) {
        struct sigaction current {};
        if (sigaction(signalNumber, nullptr, &current) != 0) continue;
        // Leave alone what someone else chose (an ignored SIGHUP under nohup, a sanitizer's handler).
        if (current.sa_handler != SIG_DFL || (current.sa_flags & SA_SIGINFO) != 0) continue;
        struct sigaction action {};
        action.sa_handler = restoreAndReraise;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESETHAND;
        sigaction(signalNumber, &action, nullptr);
    }
}

// ---- operations --------------------------------------------------------------------------------

int termInit() {
    TerminalState& s = state();
    if (s.screen != nullptr) {
        // Back from running the game: ncurses repaints everything from its own copy, which first takes
        // in any cell written while the screen was handed back.
        if (!s.active) {
            s.active = true;
            for (int y = 0; y < screenHeight && y < LINES; ++y)
                for (int x = 0; x < screenWidth && x < COLS; ++x) drawCell(x, y);
            refresh();
            restoreOnSignal = 1;
        }
        return 1;
    }
    if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) return 0;
    if (terminalTooSmall()) return 0;  // checked before newterm, so no alternate screen flashes
    if (!ensureUtf8Locale()) return 0;
    haveSavedTermios = tcgetattr(STDIN_FILENO, &savedTermios) == 0;
    // Installed before newterm so ncurses leaves SIGTERM to these handlers; they act only while the
    // screen is ours.
    installSignalHandlers();

    use_tioctl(TRUE);                // the real window size wins over exported LINES and COLUMNS
    const char* termName = nullptr;  // TERM
    int error = 0;
    if (setupterm(nullptr, STDOUT_FILENO, &error) == OK) {
        del_curterm(cur_term);
    } else {
        const char* term = std::getenv("TERM");
        if (term == nullptr || std::strncmp(term, "xterm-", 6) != 0) return 0;
        termName = "xterm-256color";  // e.g. xterm-kitty over SSH, where the host lacks its entry
    }
    if (!describedWithColours(termName)) return 0;
    SCREEN* screen = newterm(termName, stdout, stdin);
    if (screen == nullptr) return 0;
    set_term(screen);
    restoreOnSignal = 1;
    if (COLS < screenWidth || LINES < screenHeight || !setUpColours()) {
        restoreOnSignal = 0;
        endwin();
        delscreen(screen);
        return 0;
    }
    raw();  // Ctrl+C, Ctrl+S, Ctrl+Q, Ctrl+Z and Ctrl+Y arrive as keys
    noecho();
    nonl();
    keypad(stdscr, TRUE);
    if (std::getenv("ESCDELAY") == nullptr) set_escdelay(25);
    curs_set(1);
    resolveKeys();
    findTitleCapabilities();

    s.screen = screen;
    s.active = true;
    s.chars.fill(' ');
    s.colours.fill(0x07);
    s.titleWritten = false;
    return 1;
}

void termEnd() {
    TerminalState& s = state();
    if (!s.active) return;
    restoreOnSignal = 0;
    refresh();
    endwin();
    s.active = false;
}

[[noreturn]] void terminalLost() {
    termEnd();
    std::exit(1);
}

void termPutch(int x, int y, int character, int colour) {
    if (x < 0 || x >= screenWidth || y < 0 || y >= screenHeight) return;
    TerminalState& s = state();
    int offset = y * screenWidth + x;
    s.chars[offset] = static_cast<uint8_t>(character);
    s.colours[offset] = static_cast<uint8_t>(colour);
    if (s.active) drawCell(x, y);  // sent on the next refresh, with only the cells that changed
}

void termPrint(int x, int y, int colour, const char* text) {
    // Linear addressing: text past column 79 goes on at the start of the next row.
    for (int i = 0; text[i] != '\0'; ++i) {
        int offset = y * screenWidth + x + i;
        if (offset < 0 || offset >= screenWidth * screenHeight) continue;
        termPutch(offset % screenWidth, offset / screenWidth, static_cast<unsigned char>(text[i]), colour);
    }
}

void termGotoxy(int x, int y) {
    // Every cell write moves the ncurses cursor; the visible cursor is placed when a key is awaited.
    state().cursorX = x;
    state().cursorY = y;
}

// The window size when it differs from the one ncurses draws for, else {0, 0}.
std::pair<int, int> changedSize() {
    struct winsize size {};
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) != 0 || size.ws_row == 0 || size.ws_col == 0) return {0, 0};
    if (size.ws_row == LINES && size.ws_col == COLS) return {0, 0};
    return {size.ws_row, size.ws_col};
}

// Waits until input arrives or the window changes size; true when it changed. ncurses reports a resize
// only when its signal interrupts a read, so one that came while the screen was being drawn would go
// unseen until the next key: the size is compared with SIGWINCH held back, and the wait lets the signal
// in only while it waits.
bool waitForInputOrResize() {
    sigset_t winch, previous;
    sigemptyset(&winch);
    sigaddset(&winch, SIGWINCH);
    sigprocmask(SIG_BLOCK, &winch, &previous);
    auto [rows, columns] = changedSize();
    if (rows == 0) {
        pollfd input = {STDIN_FILENO, POLLIN, 0};
        ppoll(&input, 1, nullptr, &previous);  // a signal ends it early; the size is checked again
        std::tie(rows, columns) = changedSize();
    }
    sigprocmask(SIG_SETMASK, &previous, nullptr);
    if (rows == 0) return false;
    resize_term(rows, columns);
    return true;
}

// How long a UTF-8 character's later bytes may lag behind its first. Terminals write a character
// whole, so the wait only runs out on a byte that begins no complete character; the user's next
// key ends it at once.
constexpr int continuationWaitMs = 250;

// One read as ncurses gives it: a key code, or a single byte (ncursesw's wide read would take every
// later byte into an invalid UTF-8 sequence and wait for more, deaf to the keyboard). `waitMs` < 0
// waits for input, drawing everything first; otherwise the read gives up after that long.
termkeys::RawKey readInput(int waitMs) {
    TerminalState& s = state();
    if (s.unreadInput.kind != termkeys::RawKey::Nothing) {
        termkeys::RawKey input = s.unreadInput;
        s.unreadInput = {};
        return input;
    }
    for (;;) {
        if (waitMs < 0) {
            if (s.cursorX >= 0 && s.cursorX < COLS && s.cursorY >= 0 && s.cursorY < LINES) move(s.cursorY, s.cursorX);
            refresh();
            if (waitForInputOrResize()) {
                repaintFromShadow();
                continue;
            }
        }
        wtimeout(stdscr, waitMs);
        errno = 0;
        int result = wgetch(stdscr);
        wtimeout(stdscr, -1);
        if (result == ERR) {
            if (waitMs >= 0) return {};  // nothing in time (or the terminal is gone: the next wait sees it)
            if (errno == EINTR) continue;
            terminalLost();  // end of input or a hang-up: never spin on a dead terminal
        }
        if (result == KEY_RESIZE && waitMs < 0) {
            repaintFromShadow();
            continue;
        }
        if (result >= 0 && result <= 0xFF) return termkeys::character(result);
        return termkeys::keyCode(result);
    }
}

// A read decoded: a byte of 0x80 or more starts a UTF-8 character whose later bytes are read here.
termkeys::RawKey decodeInput(termkeys::RawKey input) {
    if (input.kind != termkeys::RawKey::Character || input.value < 0x80) return input;
    termkeys::RawKey leftover;
    termkeys::RawKey decoded = termkeys::decodeUtf8(
        input.value, [] { return readInput(continuationWaitMs); }, leftover);
    state().unreadInput = leftover;  // what cut the character short is the start of the next key
    return decoded;
}

// One key that waits.
termkeys::RawKey waitForKey() { return decodeInput(readInput(-1)); }

// A read that does not wait: whatever already arrived right behind an Esc.
termkeys::RawKey peekKey() { return decodeInput(readInput(0)); }

int termGetch() {
    TerminalState& s = state();
    if (!s.active) terminalLost();  // no terminal to read from: never block and never spin
    std::vector<int> codes;
    while (s.pending.empty()) {
        termkeys::RawKey key = s.heldRead;
        s.heldRead = {};
        if (key.kind == termkeys::RawKey::Nothing) key = waitForKey();
        if (key.kind == termkeys::RawKey::KeyCode && key.value == KEY_RESIZE) {
            repaintFromShadow();
            continue;
        }
        codes.clear();
        if (key.kind == termkeys::RawKey::Character && key.value == 27) {
            s.heldRead = termkeys::translateEsc(peekKey, s.resolvedKeys, codes);
        } else {
            termkeys::translateKey(key, s.resolvedKeys, codes);
        }
        s.pending.insert(s.pending.end(), codes.begin(), codes.end());
    }
    int code = s.pending.front();
    s.pending.pop_front();
    return code;
}

void termTitlebar(const char* text) {
    TerminalState& s = state();
    if (!s.active) return;
    std::string title = titleText(text);
    if (s.titleWritten && title == s.lastTitle) return;  // the panel sets it on every update
    s.lastTitle = title;
    s.titleWritten = true;
    if (s.titleStart.empty()) return;
    std::string sequence = s.titleStart + title + s.titleEnd;
    std::fwrite(sequence.data(), 1, sequence.size(), stdout);
    std::fflush(stdout);
}

}  // namespace

const DisplayMethod method = {
    nullptr,     "Terminal Display Method", "1.0", termInit, termEnd, termPutch, termGetch, termGotoxy, termPrint,
    termTitlebar};

}  // namespace termdisplay
