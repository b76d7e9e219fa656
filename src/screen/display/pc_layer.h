// The PC services the DOS display method reaches through the DOS extender: real-mode interrupt
// calls, a selector for a real-mode segment, the conventional-memory transfer buffer, the
// environment and the console library's cursor positioning.
//
// This build has no PC underneath, so the layer is an in-memory stand-in: video memory, BIOS video
// state, a keyboard queue, the environment and the window title live in ordinary storage, and every
// interrupt call is recorded for inspection.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace pc {

struct Registers {
    uint16_t ax = 0, bx = 0, cx = 0, dx = 0, di = 0, es = 0;
};

// Calls real-mode interrupt `number` with `regs`; the registers come back as the handler left them.
void realModeInterrupt(int number, Registers& regs);

// A protected-mode selector for a real-mode segment (a 64 KB window onto it).
int mapSegment(uint16_t segment);

// Writes a byte at `offset` within the memory of `selector`.
void writeByte(int selector, long offset, uint8_t value);

// The linear address of the extender's conventional-memory transfer buffer, and a copy into
// conventional memory.
uint32_t transferBuffer();
void copyToConventional(uint32_t linear, const void* data, std::size_t size);

// An environment variable's value, or null when it is not set.
const char* environmentVariable(const char* name);

// The console library's cursor positioning: column and row counted from 1.
void consoleGotoxy(int column, int row);

// ---- inspection and set-up of the stand-in --------------------------------------------------------
namespace standin {

struct InterruptCall {
    int number;
    Registers regs;  // as passed in
};

void reset();  // power-on state: empty screen memory, no calls, no keys, empty environment
void setEnvironment(const std::string& name, const std::string& value);

void pressKey(uint8_t code);       // a key with a character
void pressExtended(uint8_t code);  // DOS reports 0, then the scan code

const std::vector<InterruptCall>& calls();
void clearCalls();

uint8_t videoByte(long offset);  // within the colour text memory at B800h
int videoMode();                 // -1 before any mode was set
int scanLines();                 // 200, 350 or 400
uint16_t cursorShape();          // CH:CL start and end scan line
int cursorColumn();
int cursorRow();
const std::string& windowTitle();  // last title set through the DOS box service
int windowTitleCalls();
int faultingWrites();  // writes outside a mapped segment (a protection fault on a real PC)

}  // namespace standin
}  // namespace pc
