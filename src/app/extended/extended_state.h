// What extended mode (morvane -x) keeps besides the specified editor's state. Absent without -x.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

#include "app/extended/clipboard.h"

struct Editor;

// One byte of the world header that a step changed.
struct HeaderChange {
    uint16_t offset;
    uint8_t before;
    uint8_t after;
};

// One undoable change of one board, seen from one side: the board's stored record on that side (before
// the change on the undo list, after it on the redo list), kept as the bytes by which it differs from
// the record on the other side, which is the board's record whenever the step is taken. Most changes
// touch a few bytes of a record of thousands, so a history of a thousand steps stays small. The other
// side's size and hash are kept to check that it is indeed current. The header bytes the change
// altered are kept on their own: only they are put back, so what saving later did to the header (its
// name, its current board) is not taken back with an older step.
struct UndoStep {
    std::size_t prefix = 0;       // leading bytes this side shares with the other
    std::size_t suffix = 0;       // trailing bytes it shares with the other
    std::vector<uint8_t> middle;  // this side's bytes between them
    std::size_t otherSize = 0;
    uint64_t otherHash = 0;
    std::vector<HeaderChange> header;  // empty when the change left the header alone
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
    // Set by the key being carried out when it put another world in place (Load, New world).
    bool worldReplaced = false;

    // Blocks (X): while marking, the corner the block was started at; the clipboard lasts the whole run.
    bool blockMode = false;
    int blockX = 0;
    int blockY = 0;
    Clipboard clipboard;
    // A note stands in the prompt area until the next key.
    bool promptNote = false;
};
