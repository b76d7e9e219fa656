/*
 * Models in ordinary memory the PC services that the DOS display method calls: one megabyte of
 * conventional memory, BIOS video state, a DOS keyboard queue, an environment and a DOS-box window
 * title, all held in one process-wide Machine. realModeInterrupt logs each call with its registers
 * and dispatches on the interrupt number to the video, DOS or multiplex handler, each of which
 * reads and answers through the registers. Video memory writes go through selectors from
 * mapSegment, which writeByte turns back into linear addresses. The standin functions reset this
 * state, queue keys and environment values, and read the state back for tests.
 */
#include "screen/display/pc_layer.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <map>

#include "screen/display/key_codes.h"

namespace pc {
namespace {

// Every linear address, whether from writeByte, copyToConventional or a title read, must fall
// below this bound.
constexpr uint32_t conventionalSize = 0x100000;  // the first megabyte, video memory included
// Segment B800h times 16.
constexpr uint32_t videoLinear = 0xB8000;
constexpr uint32_t transferLinear = 0x9F000;  // where an extender typically keeps its buffer
// A selector covers 64 KB from its segment's base. Offsets at or past this limit are dropped as
// faulting writes.
constexpr uint32_t selectorLimit = 0x10000;
// Selectors are handed out from here in steps of 8: 0x00A7 for the first segment mapped, 0x00AF
// for the second.
constexpr int firstSelector = 0x00A7;

struct Machine {
    std::vector<uint8_t> memory = std::vector<uint8_t>(conventionalSize, 0);
    std::map<int, uint16_t> selectors;  // selector -> segment
    std::vector<standin::InterruptCall> calls;
    std::deque<uint8_t> keyboard;
    std::map<std::string, std::string> environment;
    int videoMode = -1;
    // The line count of the current mode. It changes only when setTextMode copies pendingScanLines
    // in.
    int scanLines = 400;
    int pendingScanLines = 400;  // takes effect at the next mode set, as on a VGA
    uint16_t cursorShape = 0x0607;
    int cursorColumn = 0;
    int cursorRow = 0;
    std::string windowTitle;
    int windowTitleCalls = 0;
    int faultingWrites = 0;
};

Machine& machine() {
    static Machine m;
    return m;
}

uint8_t high(uint16_t value) { return static_cast<uint8_t>(value >> 8); }
uint8_t low(uint16_t value) { return static_cast<uint8_t>(value & 0xFF); }

void setTextMode(Machine& m, int mode) {
    m.videoMode = mode;
    // A scan-line choice made through function 12h applies here, so dosInit's 350-line request
    // takes effect at the mode 3 set that follows it.
    m.scanLines = m.pendingScanLines;
    // A mode set clears the screen to blanks in light grey and resets the cursor.
    for (uint32_t i = 0; i < 80 * 25; ++i) {
        m.memory[videoLinear + i * 2] = ' ';
        m.memory[videoLinear + i * 2 + 1] = 0x07;
    }
    m.cursorShape = 0x0607;
    m.cursorColumn = 0;
    m.cursorRow = 0;
}

void videoInterrupt(Machine& m, Registers& regs) {
    // AH picks the function. 00h sets a mode from AL, 01h stores the cursor shape from CX, 02h
    // takes the row from DH and the column from DL, and 12h with BL = 30h selects scan lines; any
    // other function is only logged.
    switch (high(regs.ax)) {
    case 0x00: setTextMode(m, low(regs.ax)); break;
    case 0x01: m.cursorShape = regs.cx; break;
    case 0x02:
        m.cursorRow = high(regs.dx);
        m.cursorColumn = low(regs.dx);
        break;
    case 0x12:
        if (low(regs.bx) == 0x30) {
            static const int lines[] = {200, 350, 400};
            // AL 0, 1 or 2 picks 200, 350 or 400 lines. A larger AL leaves both the pending count
            // and AX untouched.
            if (low(regs.ax) <= 2) {
                m.pendingScanLines = lines[low(regs.ax)];
                regs.ax = 0x1212;  // the BIOS's "supported" answer
            }
        }
        break;
    default: break;
    }
}

void dosInterrupt(Machine& m, Registers& regs) {
    // Only function 07h, key input without echo, is served. Other DOS calls are logged and leave
    // the registers as they were.
    if (high(regs.ax) != 0x07) return;
    if (m.keyboard.empty()) {
        // On a PC this waits for a key; here nobody can press one, so a test that gets here is wrong.
        std::fprintf(stderr, "PC stand-in: key read with no key queued\n");
        std::abort();
    }
    // AH is kept and AL is replaced with the key byte. An extended key arrives as two reads: 0,
    // then its code.
    regs.ax = static_cast<uint16_t>((regs.ax & 0xFF00) | m.keyboard.front());
    m.keyboard.pop_front();
}

void multiplexInterrupt(Machine& m, Registers& regs) {
    if (regs.ax != 0x168E || regs.dx != 0) return;
    // A real-mode segment:offset pair. dosTitlebar passes the buffer at 9F000h as ES = 9F00h, DI =
    // 0.
    uint32_t linear = static_cast<uint32_t>(regs.es) * 16 + regs.di;
    std::string title;
    // Reads at most 80 bytes, stopping at a NUL or at the end of conventional memory.
    for (uint32_t i = 0; i < 80 && linear + i < conventionalSize && m.memory[linear + i] != 0; ++i) {
        title += static_cast<char>(m.memory[linear + i]);
    }
    m.windowTitle = title;
    ++m.windowTitleCalls;
    regs.ax = 1;
}

}  // namespace

void realModeInterrupt(int number, Registers& regs) {
    Machine& m = machine();
    // Logged before the handler runs, so the record keeps the registers as they were passed in.
    m.calls.push_back({number, regs});
    switch (number) {
    case 0x10: videoInterrupt(m, regs); break;
    case 0x21: dosInterrupt(m, regs); break;
    case 0x2F: multiplexInterrupt(m, regs); break;
    default: break;
    }
}

int mapSegment(uint16_t segment) {
    Machine& m = machine();
    // Asking again for a segment already mapped returns its existing selector, so one segment
    // never gets two selectors.
    for (const auto& [selector, mapped] : m.selectors)
        if (mapped == segment) return selector;  // the extender hands out one selector per segment
    // The next selector follows from the map's size, since entries are only removed by reset.
    int selector = firstSelector + static_cast<int>(m.selectors.size()) * 8;
    m.selectors[selector] = segment;
    return selector;
}

void writeByte(int selector, long offset, uint8_t value) {
    Machine& m = machine();
    auto found = m.selectors.find(selector);
    if (found == m.selectors.end() || offset < 0 || offset >= static_cast<long>(selectorLimit)) {
        ++m.faultingWrites;
        return;
    }
    // Maps the selector back to its segment, then takes segment times 16 plus offset. Offset 2
    // through the video selector lands on B8002h, the character byte of the first row's second
    // cell.
    uint32_t linear = static_cast<uint32_t>(found->second) * 16 + static_cast<uint32_t>(offset);
    if (linear >= conventionalSize) {
        ++m.faultingWrites;
        return;
    }
    m.memory[linear] = value;
}

uint32_t transferBuffer() { return transferLinear; }

void copyToConventional(uint32_t linear, const void* data, std::size_t size) {
    Machine& m = machine();
    // Written as a subtraction so that a large size cannot wrap the sum past the bound. A copy
    // that would not fit in full writes nothing.
    if (linear >= conventionalSize || size > conventionalSize - linear) {
        ++m.faultingWrites;
        return;
    }
    std::memcpy(m.memory.data() + linear, data, size);
}

const char* environmentVariable(const char* name) {
    const Machine& m = machine();
    auto found = m.environment.find(name);
    // The pointer refers to the stored string and stays valid until that variable is set again or
    // the state is reset.
    return found == m.environment.end() ? nullptr : found->second.c_str();
}

void consoleGotoxy(int column, int row) {
    Registers regs;
    regs.ax = 0x0200;
    regs.bx = 0;  // text page 0
    // Converts to the BIOS's 0-based DH row and DL column. dosGotoxy(5, 2) calls this with (6, 3),
    // giving DX = 0205h.
    regs.dx = static_cast<uint16_t>(((row - 1) & 0xFF) << 8 | ((column - 1) & 0xFF));
    realModeInterrupt(0x10, regs);
}

namespace standin {

// Replaces the whole Machine, so selector numbering starts over at 0x00A7 and the video mode
// returns to -1.
void reset() { machine() = Machine{}; }

void setEnvironment(const std::string& name, const std::string& value) { machine().environment[name] = value; }

void pressKey(uint8_t code) { machine().keyboard.push_back(code); }

void pressExtended(uint8_t code) {
    machine().keyboard.push_back(key::Prefix);
    machine().keyboard.push_back(code);
}

const std::vector<InterruptCall>& calls() { return machine().calls; }
void clearCalls() { machine().calls.clear(); }

uint8_t videoByte(long offset) {
    if (offset < 0 || offset >= static_cast<long>(selectorLimit)) return 0;
    // Offsets are relative to B8000h, and anything outside the 64 KB window reads as 0.
    return machine().memory[videoLinear + static_cast<uint32_t>(offset)];
}
int videoMode() { return machine().videoMode; }
int scanLines() { return machine().scanLines; }
uint16_t cursorShape() { return machine().cursorShape; }
int cursorColumn() { return machine().cursorColumn; }
int cursorRow() { return machine().cursorRow; }
const std::string& windowTitle() { return machine().windowTitle; }
int windowTitleCalls() { return machine().windowTitleCalls; }
int faultingWrites() { return machine().faultingWrites; }

}  // namespace standin
}  // namespace pc
