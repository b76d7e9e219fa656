// The key table as data: rows naming a key code, the form it answers to and its action. The main loop
// looks a key up in the tables in force, first to last: a mode holding the keyboard (text entry),
// extended mode's overlay, the board editor's own table.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>

#include "app/editor.h"

// How a row's code must have been read: directly, after the 0 prefix of a key without a character, or
// either way.
enum class KeyForm : std::uint8_t { Plain, AfterZero, Either };

// What a key does to extended mode's undo history.
enum class HistoryEffect : std::uint8_t {
    Edit,           // whatever it changed of the boards or the header is one step (steps a command keeps
                    // of its own inside, as the status element list does, stay apart)
    WorldReplaced,  // when its action reports another world put in place, the history starts afresh;
                    // refused, it is an edit
    HistoryMoved,   // undo or redo: the history moved itself
    Saved,          // saving is not a step, and what the save wrote into the header stays
};

// The code comes along so one action can serve many keys (a typed character).
using KeyAction = void (*)(Editor& editor, int code);

struct KeyRow {
    int code;  // a named key code, or kAnyCharacter
    KeyForm form;
    KeyAction action;
    HistoryEffect history = HistoryEffect::Edit;  // read in extended mode only
};
using KeyRows = std::span<const KeyRow>;

// A row code standing for every character code read without the prefix, 1 to 255, but those below 32
// that act as keys (so "§", 21, is a character and Esc is not).
constexpr int kAnyCharacter = -1;

// The first row, searching the tables in order, that answers to `code` read in this form; null when
// none does.
const KeyRow* lookupKey(std::initializer_list<KeyRows> tables, int code, bool afterZero);

// The board editor's keys.
KeyRows boardKeyRows();

// A command as a row's action.
template <void (*command)(Editor&)>
void commandKey(Editor& editor, int) {
    command(editor);
}

// A command that is refused at the player's cell (the menus of F1 to F3).
template <void (*command)(Editor&)>
void offPlayerKey(Editor& editor, int) {
    if (!cursorOnPlayer(editor.state)) command(editor);
}
