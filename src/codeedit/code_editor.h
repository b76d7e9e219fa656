// The full-screen editor for the code of objects and scrolls.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "codeedit/line_list.h"
#include "screen/display/display.h"
#include "world/world.h"

constexpr int kObjectLineLength = 42;  // the maxLength of object code; a line opened from code holds up to 43

// Opens the element's code as lines, runs the editor until ESC and stores the lines back as code.
void editObjectCode(const DisplayMethod& display, StatusElement& element);

// Edits the lines from the list's current line on until ESC. The lines' text, each line counted with
// its carriage return, never grows past kMaxCodeLength bytes: a key that would pass it does nothing.
void editLines(const DisplayMethod& display, const std::string& title, LineList* list, int maxLength);

// Code to lines: a carriage return ends a line, and a run without one is broken after every 43rd
// byte; every other byte (0 and 10 included) is a character of its line. Empty code gives one
// empty line.
void codeToLines(const uint8_t* code, std::size_t length, LineList& list);
// Lines to code: every line followed by a carriage return.
std::vector<uint8_t> linesToCode(const LineList& list);
// The bytes the lines take as code: each line's length plus one.
long codeSize(const LineList& list);

// The editor's state between two keys, for driving it one key at a time.
struct LineEditor {
    LineList* list = nullptr;
    int maxLength = kObjectLineLength;
    int column = 0;                      // 0 to the cursor line's length
    int insertMode = 1;                  // 0 for overwrite
    int wrapColumn = kObjectLineLength;  // 0 for word wrap off
    bool redrawUpper = false;
    bool redrawCursorRow = false;
    bool redrawLower = false;
    bool leave = false;  // ESC was pressed
};

// The state the editor starts in; the list's current line becomes the cursor line.
LineEditor startLineEditor(LineList* list, int maxLength);
// Carries out one key (afterZero: it was read after the 0 prefix). Draws the side panel when a key changes it and
// shows the character picker for ctrl-a; the bands it marks are drawn by drawMarkedBands.
void lineEditorKey(const DisplayMethod& display, LineEditor& editor, int code, bool afterZero);
void drawMarkedBands(const DisplayMethod& display, LineEditor& editor);
