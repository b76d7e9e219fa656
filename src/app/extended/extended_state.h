// What extended mode (morvane -x) keeps besides the specified editor's state. Absent without -x.
#pragma once

#include <cstdint>
#include <deque>
#include <vector>

struct Editor;

// One byte of the world header that a step changed.
struct HeaderChange {
    uint16_t offset;
    uint8_t before;
    uint8_t after;
};

// One undoable change of one board: the board's stored record on the far side of the change (before
// it on the undo list, after it on the redo list), and the header bytes the change altered. Only
// those bytes are put back, so what saving later did to the header (its name, its current board)
// is not taken back with an older step.
struct UndoStep {
    std::vector<uint8_t> board;         // the board's record after its size field
    std::vector<HeaderChange> header;   // empty when the step left the header alone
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
    // The step on top of the undo list of board `runBoard` was opened by the typed run still going on.
    bool runStepOpen = false;
    int runBoard = -1;
};
