// What extended mode (morvane -x) keeps besides the specified editor's state. Absent without -x.
#pragma once

#include <cstdint>
#include <deque>
#include <vector>

struct Editor;

// One undoable change of one board: the board (and world header) as they were on one side of it.
struct UndoStep {
    std::vector<uint8_t> board;   // the board's stored record
    std::vector<uint8_t> header;  // the world header's stored bytes, empty when the step left it alone
};

struct BoardHistory {
    std::deque<UndoStep> undo;  // oldest first
    std::deque<UndoStep> redo;  // next to redo last
};

struct ExtendedState {
    // Text entry (F4).
    bool textEntry = false;
    int textReturnColumn = 0;  // where Enter goes back to
    bool typingRun = false;    // the last key typed text, so the next one joins its undo step

    // Undo and redo, one history per board index.
    std::vector<BoardHistory> histories;
    bool unsaved = false;  // changed since last written or loaded
};
