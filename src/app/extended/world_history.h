// Extended mode's undo history: one for the whole world, newest last. A step holds everything one
// action changed, on any boards and in the world header, so undo and redo always move the world as
// a whole from one state the user saw to the next.
//
// Any action becomes one step by standing between beginStep and endStep:
//
//     beginStep(editor);
//     noteBoardChange(editor, other);  // before changing a board that is not the current one
//     ... change the world ...
//     endStep(editor);
//
// The key loop wraps every key so; an action inside a key that must be a step of its own (one move
// in a list dialog) wraps itself again: what the key changed before it, the action, and what the key
// changes after it become three steps.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <utility>
#include <vector>

struct Editor;

// Steps each board keeps at least: the oldest step goes only when every board it changed (and the
// header, when it changed that) keeps this many newer ones.
constexpr std::size_t kUndoLimit = 1000;
// Past this much memory the oldest steps go all the same; a session reaches it only after some
// hundred thousand changes.
constexpr std::size_t kHistoryByteCeiling = std::size_t{64} << 20;

// One byte of the world header that a step changed.
struct HeaderChange {
    uint16_t offset;
    uint8_t before;
    uint8_t after;
};

// One board's stored record on one side of a step (before it on the undo list, after it on the redo
// list), kept as the bytes by which it differs from the record on the other side, which is the board's
// record whenever the step is taken. Most changes touch a few bytes of a record of thousands, so a long
// history stays small. The other side's size and hash check that it is indeed the one current.
struct BoardSide {
    int board = 0;
    std::size_t prefix = 0;       // leading bytes this side shares with the other
    std::size_t suffix = 0;       // trailing bytes it shares with the other
    std::vector<uint8_t> middle;  // this side's bytes between them
    std::size_t otherSize = 0;
    uint64_t otherHash = 0;
};

struct HistoryStep {
    uint64_t id = 0;                   // names the state of the world after the step
    int enterBoard = -1;               // the board undo and redo enter first; -1 when no board changed
    std::vector<BoardSide> boards;     // the board the step began on first
    std::vector<HeaderChange> header;  // only these bytes are put back, so what saving did to the
                                       // header (its name) is not taken back with an older step
};

// The world as the open step found it.
struct StepStart {
    int board = 0;                                             // current when the step began
    std::vector<std::pair<int, std::vector<uint8_t>>> boards;  // records before; empty: cannot be stored
    std::vector<uint8_t> header;
    std::size_t boardCount = 0;
};

struct WorldHistory {
    std::deque<HistoryStep> undo;           // oldest first
    std::deque<HistoryStep> redo;           // next to redo last
    std::vector<std::size_t> stepsOfBoard;  // steps on the undo list that changed each board
    std::size_t headerSteps = 0;            // and that changed the header
    std::size_t bytes = 0;                  // memory the steps hold
    uint64_t nextId = 1;
    uint64_t baseId = 0;          // the state before the oldest step on the undo list
    uint64_t savedId = 0;         // the state last written or loaded
    bool changedOutside = false;  // changed since written or loaded in a way no step holds (a board added)
    int openDepth = 0;
    StepStart start;
};

void beginStep(Editor& editor);
// Before an open step changes board `board` when it may not be the board the step began on.
void noteBoardChange(Editor& editor, int board);
// Keeps what changed since the step began as one step (with `joinTop`, a change of the same single
// board as the newest step is folded into that step instead), drops what could be redone, and drops
// the oldest steps the limits let go. True when the world changed.
bool endStep(Editor& editor, bool joinTop = false);
// Closes the open step keeping nothing: what changed since it began was no edit (an undo, a save).
void cancelStep(Editor& editor);

// Ctrl+Z and Ctrl+Y: enter the board the step changed (when it is not the current one), then move the
// world to the other side of the step. False when there was nothing to move.
bool undoStep(Editor& editor);
bool redoStep(Editor& editor);

// A world was loaded or made: the history starts afresh with nothing unsaved.
void resetHistory(WorldHistory& history);
// The world was written: its state now is the one on disk.
void noteHistorySaved(WorldHistory& history);
// The world differs from the file last written or loaded.
bool worldUnsaved(const WorldHistory& history);
// The bytes the history's steps hold, for the benchmarks.
std::size_t historyBytes(const WorldHistory& history);
