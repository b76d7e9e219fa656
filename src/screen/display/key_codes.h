// The key codes of a PC keyboard as the editor reads them from getch: the extended codes that follow a 0
// for keys without a character, and the character codes of the control keys.
#pragma once

namespace key {
// getch gives this first for a key without a character; the key's own code follows it.
constexpr int Prefix = 0;
// Extended codes (the code that follows a 0 from getch).
constexpr int F1 = 59, F2 = 60, F3 = 61, F4 = 62, F5 = 63, F10 = 68, F11 = 133, F12 = 134;
constexpr int Home = 71, Up = 72, PgUp = 73, Left = 75, Right = 77, End = 79, Down = 80, PgDn = 81, Insert = 82,
              Delete = 83;
constexpr int ShiftTab = 15, CtrlSpace = 3;  // Ctrl+Space gives the code of Ctrl+2
constexpr int AltF1 = 104, AltMinus = 130, AltEquals = 131, AltUp = 152, AltLeft = 155, AltRight = 157, AltDown = 160;
// Character codes.
constexpr int Backspace = 8, Tab = 9, Enter = 13, Esc = 27, Space = 32, CtrlA = 1, CtrlV = 22, CtrlY = 25,
              CtrlZ = 26;

// A code a text field takes as a character: a space or any glyph above it.
constexpr bool isPrintable(int code) { return code >= Space && code <= 255; }

// The codes below 32 that act as a key somewhere in the editor (Ctrl+V and Ctrl+Z among them). A
// typed glyph with such a code is dropped, so "↓" never acts as Ctrl+Y; the other glyphs ("§" is 21,
// "¶" 20) type as characters.
constexpr bool isControlKeyCode(int code) {
    return code == CtrlA || code == Backspace || code == Tab || code == Enter || code == CtrlV || code == CtrlY ||
           code == CtrlZ || code == Esc;
}
}  // namespace key
