// The table of display operations through which every screen write and key read goes.
#pragma once

#include "screen/display/key_codes.h"

struct DisplayMethod {
    DisplayMethod* next;
    const char* name;
    const char* version;
    int (*init)();  // non-zero on success
    void (*end)();
    void (*putch)(int x, int y, int character, int colour);
    int (*getch)();  // 0 then the PC extended code for keys without a character
    void (*gotoxy)(int x, int y);
    void (*print)(int x, int y, int colour, const char* text);
    void (*titlebar)(const char* text);
};

// One key as the editor reads it: the code getch gives, or for a key without a character the code
// that follows the prefix, with `afterZero` set.
struct KeyPress {
    int code;
    bool afterZero;
};
KeyPress readKey(const DisplayMethod& display);

// The registry: its head is the first method, further ones follow through `next`.
extern DisplayMethod displayMethods;

// Fills the registry with the methods of this build (the terminal method on Unix).
void registerDisplayMethods();
