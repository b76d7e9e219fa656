// A dialog of named settings in the window frame: one row per setting, shown as a list dialog shows
// its entries. Up, Down, PgUp, PgDn, Home and End choose a row, Enter acts on it, Esc closes.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "screen/display/display.h"

enum class RowKind {
    YesNo,      // Enter toggles
    Number,     // Enter opens a field of digits
    Text,       // Enter opens a one-line field
    List,       // Enter opens a list of the choices in the window frame
    Cycle,      // Enter steps to the next choice
    Character,  // Enter opens the character picker
    Colour,     // Enter opens the colour chooser
    Action,     // Enter runs the row's action
    Shown,      // a value to read, not to change
};

struct SettingsRow;
// Called with the row after the user changed its value: puts the value where it belongs.
using ApplyRow = std::function<void(const SettingsRow&)>;

struct SettingsRow {
    std::string label;
    RowKind kind = RowKind::Shown;
    bool yes = false;                   // YesNo
    int number = 0;                     // Number, Character (the code), Colour (the colour byte)
    int low = 0, high = 0;              // Number: the range a typed value is held to
    std::string text;                   // Text; Shown: the value shown
    std::size_t maxLength = 0;          // Text
    int (*accept)(int code) = nullptr;  // Text: the character stored for a typed code, -1 to refuse
    bool keepWhenEmpty = false;         // Text: Enter on an empty field keeps the old text
    std::vector<std::string> choices;   // List, Cycle
    int chosen = -1;                    // List, Cycle: index into choices, -1 when none fits
    std::string other;                  // List, Cycle: shown when no choice fits
    ApplyRow apply;                     // every kind that changes
    std::function<void()> action;       // Action
};

SettingsRow yesNoRow(std::string label, bool yes, ApplyRow apply);
SettingsRow numberRow(std::string label, int value, int low, int high, ApplyRow apply);
SettingsRow textRow(std::string label, std::string text, std::size_t maxLength, int (*accept)(int code),
                    ApplyRow apply);
SettingsRow listRow(std::string label, std::vector<std::string> choices, int chosen, std::string other, ApplyRow apply);
SettingsRow cycleRow(std::string label, std::vector<std::string> choices, int chosen, std::string other,
                     ApplyRow apply);
SettingsRow characterRow(std::string label, int code, ApplyRow apply);
SettingsRow colourRow(std::string label, int colour, ApplyRow apply);
SettingsRow actionRow(std::string label, std::function<void()> action);
SettingsRow shownRow(std::string label, std::string value);

// Runs the dialog until Esc. `heading` stands on the frame's title line.
void settingsDialog(const std::string& heading, std::vector<SettingsRow>& rows, const DisplayMethod& display);

// The value a row shows (for a Character row, the number; for a Colour row, its numbers; the glyph or
// a sample in the colour is drawn beside it).
std::string rowValueText(const SettingsRow& row);
