#include "app/extended/world_history.h"

#include <algorithm>
#include <memory>

#include "app/board_ops.h"
#include "app/editor.h"
#include "screen/board_view.h"
#include "world/world_file.h"

namespace {

// Header bytes that are bookkeeping rather than the user's world: the board count follows the
// boards (adding one is not undone). The start board after it is the user's, set in world settings.
bool bookkeepingOffset(std::size_t offset) { return offset == 2 || offset == 3; }

// The world name's length and characters.
bool nameOffset(std::size_t offset) { return offset >= 29 && offset < 50; }

WorldHistory& historyOf(Editor& editor) { return editor.extended->history; }

std::vector<uint8_t> headerBytes(const WorldHeader& header) {
    std::vector<uint8_t> bytes;
    serializeHeader(header, bytes);
    return bytes;
}

// The board's record as stored; empty when it cannot be stored. The current board is stored first.
std::vector<uint8_t> boardRecord(Editor& editor, int board) {
    std::vector<uint8_t> bytes;
    if (board == editor.state.board) storeBoard(editor);
    if (!serializeBoard(*editor.world->boards[static_cast<std::size_t>(board)], bytes)) bytes.clear();
    return bytes;
}

bool boardExists(const Editor& editor, int board) {
    return board >= 0 && static_cast<std::size_t>(board) < editor.world->boards.size() &&
           editor.world->boards[static_cast<std::size_t>(board)] != nullptr;
}

std::vector<HeaderChange> headerChanges(const std::vector<uint8_t>& before, const std::vector<uint8_t>& after) {
    std::vector<HeaderChange> changes;
    const std::size_t length = std::min(before.size(), after.size());
    for (std::size_t i = 0; i < length; ++i)
        if (before[i] != after[i] && !bookkeepingOffset(i))
            changes.push_back({static_cast<uint16_t>(i), before[i], after[i]});
    return changes;
}

uint64_t recordHash(const std::vector<uint8_t>& bytes) {
    uint64_t hash = 14695981039346656037ull;  // FNV-1a
    for (uint8_t byte : bytes) hash = (hash ^ byte) * 1099511628211ull;
    return hash;
}

// The side that turns record `other` of board `board` into `side`.
BoardSide makeSide(int board, const std::vector<uint8_t>& side, const std::vector<uint8_t>& other) {
    BoardSide made;
    made.board = board;
    const std::size_t shorter = std::min(side.size(), other.size());
    while (made.prefix < shorter && side[made.prefix] == other[made.prefix]) ++made.prefix;
    while (made.suffix < shorter - made.prefix &&
           side[side.size() - 1 - made.suffix] == other[other.size() - 1 - made.suffix])
        ++made.suffix;
    made.middle.assign(side.begin() + static_cast<std::ptrdiff_t>(made.prefix),
                       side.end() - static_cast<std::ptrdiff_t>(made.suffix));
    made.otherSize = other.size();
    made.otherHash = recordHash(other);
    return made;
}

// The record on the side's side, made from the current one; false when the current record is not the
// one the side was made against.
bool sideRecord(const BoardSide& side, const std::vector<uint8_t>& current, std::vector<uint8_t>& record) {
    if (current.size() != side.otherSize || side.prefix + side.suffix > current.size() ||
        recordHash(current) != side.otherHash)
        return false;
    record.assign(current.begin(), current.begin() + static_cast<std::ptrdiff_t>(side.prefix));
    record.insert(record.end(), side.middle.begin(), side.middle.end());
    record.insert(record.end(), current.end() - static_cast<std::ptrdiff_t>(side.suffix), current.end());
    return true;
}

std::size_t stepBytes(const HistoryStep& step) {
    std::size_t bytes = sizeof(HistoryStep) + step.boards.capacity() * sizeof(BoardSide) +
                        step.header.capacity() * sizeof(HeaderChange);
    for (const BoardSide& side : step.boards) bytes += side.middle.capacity();
    return bytes;
}

// Counts a step in or out of the undo list.
void countStep(WorldHistory& history, const HistoryStep& step, bool in) {
    for (const BoardSide& side : step.boards) {
        const auto board = static_cast<std::size_t>(side.board);
        if (history.stepsOfBoard.size() <= board) history.stepsOfBoard.resize(board + 1, 0);
        if (in)
            ++history.stepsOfBoard[board];
        else
            --history.stepsOfBoard[board];
    }
    if (!step.header.empty()) {
        if (in)
            ++history.headerSteps;
        else
            --history.headerSteps;
    }
}

uint64_t currentId(const WorldHistory& history) {
    return history.undo.empty() ? history.baseId : history.undo.back().id;
}

// Every board the oldest step changed, and the header, keep their newest steps without it.
bool oldestMayGo(const WorldHistory& history) {
    if (history.undo.size() < 2) return false;
    if (history.bytes > kHistoryByteCeiling) return true;
    const HistoryStep& oldest = history.undo.front();
    for (const BoardSide& side : oldest.boards)
        if (history.stepsOfBoard[static_cast<std::size_t>(side.board)] <= kUndoLimit) return false;
    return oldest.header.empty() || history.headerSteps > kUndoLimit;
}

void dropOldSteps(WorldHistory& history) {
    while (oldestMayGo(history)) {
        HistoryStep& oldest = history.undo.front();
        countStep(history, oldest, false);
        history.bytes -= stepBytes(oldest);
        history.baseId = oldest.id;
        history.undo.pop_front();
    }
}

void clearRedo(WorldHistory& history) {
    for (const HistoryStep& step : history.redo) history.bytes -= stepBytes(step);
    history.redo.clear();
}

// Forgets every step, keeping what the world's present state is known to be.
void forgetSteps(WorldHistory& history) {
    history.baseId = currentId(history);
    history.undo.clear();
    history.redo.clear();
    history.stepsOfBoard.clear();
    history.headerSteps = 0;
    history.bytes = 0;
}

void takeStart(Editor& editor) {
    StepStart& start = historyOf(editor).start;
    start.board = editor.state.board;
    start.boards.clear();
    start.boards.emplace_back(start.board, boardRecord(editor, start.board));
    start.header = headerBytes(editor.world->header);
    start.boardCount = editor.world->boards.size();
}

// Folds `step`, a change of one board, into the newest step when that changed the same board alone:
// the newest step then goes from before both to after both.
bool joinNewest(WorldHistory& history, const HistoryStep& step, const std::vector<uint8_t>& before,
                const std::vector<uint8_t>& after) {
    if (history.undo.empty() || !step.header.empty() || step.boards.size() != 1) return false;
    HistoryStep& newest = history.undo.back();
    if (!newest.header.empty() || newest.boards.size() != 1 || newest.boards[0].board != step.boards[0].board)
        return false;
    std::vector<uint8_t> first;
    if (!sideRecord(newest.boards[0], before, first)) return false;
    history.bytes -= stepBytes(newest);
    newest.boards[0] = makeSide(step.boards[0].board, first, after);
    newest.id = history.nextId++;  // a state of the world not seen before
    history.bytes += stepBytes(newest);
    return true;
}

// Keeps what changed since the open step began as a step. True when the world changed.
bool commitOpenStep(Editor& editor, bool joinTop) {
    WorldHistory& history = historyOf(editor);
    World& world = *editor.world;
    const StepStart& start = history.start;
    bool changed = false;
    if (world.boards.size() != start.boardCount) {  // a board added: no step takes it away again
        history.changedOutside = true;
        changed = true;
    }

    HistoryStep step;
    step.header = headerChanges(start.header, headerBytes(world.header));
    bool unkept = false;
    std::vector<uint8_t> lastBefore;
    std::vector<uint8_t> lastAfter;
    for (const auto& [board, before] : start.boards) {
        if (!boardExists(editor, board)) continue;
        std::vector<uint8_t> after = boardRecord(editor, board);
        if (after == before) continue;
        if (before.empty() || after.empty()) {
            unkept = true;  // a board that cannot be stored cannot be put back
            continue;
        }
        step.boards.push_back(makeSide(board, before, after));
        lastBefore = before;
        lastAfter = std::move(after);
    }
    if (unkept) {
        // The history cannot hold this change, and older steps would not fit the world after it.
        forgetSteps(history);
        history.changedOutside = true;
        return true;
    }
    if (step.boards.empty() && step.header.empty()) return changed;

    clearRedo(history);
    if (joinTop && joinNewest(history, step, lastBefore, lastAfter)) return true;
    step.id = history.nextId++;
    step.enterBoard = step.boards.empty() ? -1 : step.boards.front().board;
    step.boards.shrink_to_fit();
    countStep(history, step, true);
    history.bytes += stepBytes(step);
    history.undo.push_back(std::move(step));
    dropOldSteps(history);
    return true;
}

// Enters `board` as Switch Boards does.
void enterForHistory(Editor& editor, int board) {
    storeBoard(editor);
    editor.state.board = board;
    enterBoard(editor);
}

// Puts back the header bytes of the step on the side wanted.
void applyHeader(Editor& editor, const std::vector<HeaderChange>& changes, bool undoing) {
    if (changes.empty()) return;
    std::vector<uint8_t> bytes = headerBytes(editor.world->header);
    bool renamed = false;
    for (const HeaderChange& change : changes) {
        if (change.offset >= bytes.size()) continue;
        bytes[change.offset] = undoing ? change.before : change.after;
        renamed = renamed || nameOffset(change.offset);
    }
    WorldHeader header;
    if (!deserializeHeader(bytes.data(), bytes.size(), header)) return;
    editor.world->header = header;
    if (renamed) editor.state.worldTitle = worldName(header);
}

// Moves the newest step of one list to the other, carrying the world to its other side. A step that
// no longer fits the world (which nothing should allow) ends the history rather than being laid over it.
bool moveThroughHistory(Editor& editor, bool undoing) {
    WorldHistory& history = historyOf(editor);
    std::deque<HistoryStep>& from = undoing ? history.undo : history.redo;
    std::deque<HistoryStep>& to = undoing ? history.redo : history.undo;
    if (from.empty()) return false;
    HistoryStep& step = from.back();

    const bool switching = step.enterBoard >= 0 && step.enterBoard != editor.state.board;
    if (switching && boardExists(editor, step.enterBoard)) enterForHistory(editor, step.enterBoard);

    // Every board is made ready before any is replaced, so a step is carried out whole or not at all.
    std::vector<std::unique_ptr<Board>> restored;
    std::vector<BoardSide> otherSides;
    for (const BoardSide& side : step.boards) {
        std::vector<uint8_t> current;
        std::vector<uint8_t> record;
        std::unique_ptr<Board> board;
        if (boardExists(editor, side.board)) {
            current = boardRecord(editor, side.board);
            if (sideRecord(side, current, record)) board = deserializeBoard(record.data(), record.size());
        }
        if (!board) {
            forgetSteps(history);
            redrawScreen(editor);
            return false;
        }
        restored.push_back(std::move(board));
        otherSides.push_back(makeSide(side.board, current, record));
    }
    for (std::size_t i = 0; i < restored.size(); ++i)
        editor.world->boards[static_cast<std::size_t>(step.boards[i].board)] = std::move(restored[i]);
    applyHeader(editor, step.header, undoing);
    enterBoard(editor);

    if (undoing) countStep(history, step, false);
    history.bytes -= stepBytes(step);
    step.boards = std::move(otherSides);
    step.boards.shrink_to_fit();
    history.bytes += stepBytes(step);
    if (!undoing) countStep(history, step, true);
    to.push_back(std::move(step));
    from.pop_back();

    redrawScreen(editor);
    if (switching) drawBoardTitle(*editor.display, *editor.world, editor.state);
    return true;
}

}  // namespace

void beginStep(Editor& editor) {
    WorldHistory& history = historyOf(editor);
    if (history.openDepth > 0) commitOpenStep(editor, false);  // what the enclosing action did so far
    ++history.openDepth;
    takeStart(editor);
}

void noteBoardChange(Editor& editor, int board) {
    if (!editor.extended) return;
    WorldHistory& history = historyOf(editor);
    if (history.openDepth == 0 || !boardExists(editor, board)) return;
    for (const auto& kept : history.start.boards)
        if (kept.first == board) return;
    history.start.boards.emplace_back(board, boardRecord(editor, board));
}

bool endStep(Editor& editor, bool joinTop) {
    WorldHistory& history = historyOf(editor);
    if (history.openDepth == 0) return false;
    --history.openDepth;
    const bool changed = commitOpenStep(editor, joinTop);
    if (history.openDepth > 0) takeStart(editor);  // the enclosing action goes on as a step of its own
    return changed;
}

void cancelStep(Editor& editor) {
    WorldHistory& history = historyOf(editor);
    if (history.openDepth == 0) return;
    --history.openDepth;
    if (history.openDepth > 0) takeStart(editor);
}

bool undoStep(Editor& editor) { return moveThroughHistory(editor, true); }
bool redoStep(Editor& editor) { return moveThroughHistory(editor, false); }

void resetHistory(WorldHistory& history) { history = WorldHistory{}; }

void noteHistorySaved(WorldHistory& history) {
    history.savedId = currentId(history);
    history.changedOutside = false;
}

bool worldUnsaved(const WorldHistory& history) {
    return history.changedOutside || currentId(history) != history.savedId;
}

std::size_t historyBytes(const WorldHistory& history) { return history.bytes; }
