// The table of display operations through which every screen write and key read goes.
#pragma once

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

// The registry: its head is the first method, further ones follow through `next`.
extern DisplayMethod displayMethods;

// Fills the registry with the methods of this build (the terminal method on Unix).
void registerDisplayMethods();

// PC extended key codes (the code that follows a 0 from getch).
namespace key {
constexpr int F1 = 59, F2 = 60, F3 = 61, F4 = 62, F10 = 68, Home = 71, Up = 72, PgUp = 73, Left = 75,
              Right = 77, End = 79, Down = 80, PgDn = 81, Insert = 82, Delete = 83, AltF1 = 104,
              AltMinus = 130, AltEquals = 131, AltUp = 152, AltLeft = 155, AltRight = 157, AltDown = 160;
constexpr int Backspace = 8, Tab = 9, Enter = 13, Esc = 27, CtrlA = 1, CtrlY = 25;
}  // namespace key
