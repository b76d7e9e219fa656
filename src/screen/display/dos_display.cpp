#include "screen/display/dos_display.h"

#include <cstring>

#include "screen/display/pc_layer.h"

namespace dosdisplay {
namespace {

constexpr uint16_t colourTextSegment = 0xB800;

int videoSelector = 0;
int currentHostKind = 0;

void video(uint16_t ax, uint16_t bx = 0, uint16_t cx = 0) {
    pc::Registers regs;
    regs.ax = ax;
    regs.bx = bx;
    regs.cx = cx;
    pc::realModeInterrupt(0x10, regs);
}

int dosInit() {
    video(0x1201, 0x0030);  // 350 scan lines for text modes: 8x14 cells
    video(0x0003);          // 80x25 colour text, which also clears the screen
    videoSelector = pc::mapSegment(colourTextSegment);
    video(0x0100, 0, 0x0007);  // block cursor, scan lines 0 to 7

    currentHostKind = 0;
    if (pc::environmentVariable("winbootdir") != nullptr) currentHostKind = 1;
    // Tested last so that Windows NT wins when both are set.
    const char* os = pc::environmentVariable("OS");
    if (os != nullptr && std::strcmp(os, "Windows_NT") == 0) currentHostKind = 2;
    return -1;
}

void dosEnd() {
    video(0x1202, 0x0030);     // back to 400 scan lines
    video(0x0003);             // the usual 8x16 text mode
    video(0x0100, 0, 0x0607);  // underline cursor
}

void dosPutch(int x, int y, int character, int colour) {
    long offset = (static_cast<long>(y) * 80 + x) * 2;
    pc::writeByte(videoSelector, offset, static_cast<uint8_t>(character));
    pc::writeByte(videoSelector, offset + 1, static_cast<uint8_t>(colour));
}

int dosGetch() {
    pc::Registers regs;
    regs.ax = 0x0700;  // direct character input without echo
    pc::realModeInterrupt(0x21, regs);
    return regs.ax & 0xFF;
}

void dosGotoxy(int x, int y) { pc::consoleGotoxy(x + 1, y + 1); }

void dosPrint(int x, int y, int colour, const char* text) {
    std::size_t length = std::strlen(text);
    for (std::size_t i = 0; i < length; ++i) {
        // Linear offsets: text that passes column 79 continues on the next row.
        long offset = (static_cast<long>(y) * 80 + x + static_cast<long>(i)) * 2;
        pc::writeByte(videoSelector, offset, static_cast<uint8_t>(text[i]));
        pc::writeByte(videoSelector, offset + 1, static_cast<uint8_t>(colour));
    }
}

void dosTitlebar(const char* text) {
    if (currentHostKind != 1) return;  // only a Windows 95/98 DOS box has this service
    char title[80] = {};
    std::size_t length = std::strlen(text);
    std::memcpy(title, text, length < 80 ? length : 79);
    uint32_t linear = pc::transferBuffer();
    pc::copyToConventional(linear, title, sizeof title);
    pc::Registers regs;
    regs.ax = 0x168E;
    regs.dx = 0x0000;
    regs.es = static_cast<uint16_t>(linear / 16);
    regs.di = static_cast<uint16_t>(linear % 16);
    pc::realModeInterrupt(0x2F, regs);
}

}  // namespace

const DisplayMethod method = {nullptr,  "DOS Display Method", "1.0", dosInit, dosEnd, dosPutch, dosGetch, dosGotoxy,
                              dosPrint, dosTitlebar};

int hostKind() { return currentHostKind; }

}  // namespace dosdisplay
