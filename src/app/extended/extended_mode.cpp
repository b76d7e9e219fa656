#include "app/extended/extended_mode.h"

#include <algorithm>
#include <string>

#include "app/board_ops.h"
#include "app/commands.h"
#include "app/extended/block_commands.h"
#include "app/extended/every_element.h"
#include "app/extended/extended_state.h"
#include "app/extended/settings_commands.h"
#include "app/extended/status_list_command.h"
#include "app/extended/text_entry.h"
#include "app/key_table.h"
#include "screen/board_view.h"
#include "screen/screen_layout.h"
#include "world/world_file.h"

namespace {

constexpr int kOverColour = 0x1C;
constexpr int kSizeRow = 2;
constexpr const char* kNotSaved = "Not saved!";

// Header bytes that are bookkeeping rather than the user's world: the board count follows the
// boards (adding one is not undone) and the current board is set by every save.
bool bookkeepingOffset(std::size_t offset) { return offset == 2 || offset == 3 || offset == 17 || offset == 18; }

BoardHistory& historyOf(ExtendedState& extended, int board) {
    if (extended.histories.size() <= static_cast<std::size_t>(board))
        extended.histories.resize(static_cast<std::size_t>(board) + 1);
    return extended.histories[static_cast<std::size_t>(board)];
}

std::vector<HeaderChange> headerChanges(const std::vector<uint8_t>& before, const std::vector<uint8_t>& after) {
    std::vector<HeaderChange> changes;
    std::size_t length = std::min(before.size(), after.size());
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

// A step that turns the record `other` into `side`.
UndoStep makeStep(const std::vector<uint8_t>& side, const std::vector<uint8_t>& other) {
    UndoStep step;
    std::size_t shorter = std::min(side.size(), other.size());
    while (step.prefix < shorter && side[step.prefix] == other[step.prefix]) ++step.prefix;
    while (step.suffix < shorter - step.prefix &&
           side[side.size() - 1 - step.suffix] == other[other.size() - 1 - step.suffix])
        ++step.suffix;
    step.middle.assign(side.begin() + static_cast<std::ptrdiff_t>(step.prefix),
                       side.end() - static_cast<std::ptrdiff_t>(step.suffix));
    step.otherSize = other.size();
    step.otherHash = recordHash(other);
    return step;
}

// The record on the step's side, made from the current one; false when the current record is not the
// one the step was made against.
bool stepSide(const UndoStep& step, const std::vector<uint8_t>& current, std::vector<uint8_t>& side) {
    if (current.size() != step.otherSize || step.prefix + step.suffix > current.size() ||
        recordHash(current) != step.otherHash)
        return false;
    side.assign(current.begin(), current.begin() + static_cast<std::ptrdiff_t>(step.prefix));
    side.insert(side.end(), step.middle.begin(), step.middle.end());
    side.insert(side.end(), current.end() - static_cast<std::ptrdiff_t>(step.suffix), current.end());
    return true;
}

// Puts the current board (and the header bytes) back as `record` and `step` hold them: the step's
// `before` bytes when undoing, its `after` bytes when redoing. False, changing nothing, when the
// record cannot be read.
bool applyStep(Editor& editor, const std::vector<uint8_t>& record, const UndoStep& step, bool undoing) {
    std::unique_ptr<Board> board = deserializeBoard(record.data(), record.size());
    if (!board) return false;
    World& world = *editor.world;
    world.boards[static_cast<std::size_t>(editor.state.board)] = std::move(board);
    if (!step.header.empty()) {
        std::vector<uint8_t> bytes;
        serializeHeader(world.header, bytes);
        bool renamed = false;
        for (const HeaderChange& change : step.header) {
            if (change.offset >= bytes.size()) continue;
            bytes[change.offset] = undoing ? change.before : change.after;
            renamed = renamed || (change.offset >= 29 && change.offset < 50);
        }
        WorldHeader header;
        if (deserializeHeader(bytes.data(), bytes.size(), header)) {
            world.header = header;
            if (renamed) editor.state.worldTitle = worldName(header);
        }
    }
    enterBoard(editor);
    redrawScreen(editor);
    return true;
}

// Moves one step from `from` to `to` of the current board's history. A history that no longer fits
// the board (which nothing should allow) is dropped rather than laid over it.
void moveThroughHistory(Editor& editor, bool undoing) {
    ExtendedState& extended = *editor.extended;
    BoardHistory& history = historyOf(extended, editor.state.board);
    std::deque<UndoStep>& from = undoing ? history.undo : history.redo;
    std::deque<UndoStep>& to = undoing ? history.redo : history.undo;
    if (from.empty()) return;
    storeBoard(editor);
    std::vector<uint8_t> current;
    std::vector<uint8_t> restored;
    if (!serializeBoard(currentBoard(editor), current) || !stepSide(from.back(), current, restored)) {
        history = BoardHistory{};
        return;
    }
    UndoStep other = makeStep(current, restored);
    other.header = from.back().header;
    if (!applyStep(editor, restored, from.back(), undoing)) return;
    from.pop_back();
    to.push_back(std::move(other));
    extended.unsaved = true;
    extended.runStepOpen = false;
}

const char* unsavedNote(const Editor& editor) { return editor.extended->unsaved ? kNotSaved : nullptr; }

// Loading asks first when the world holds changes that were never written.
void loadWorldKey(Editor& editor, int) {
    if (editor.extended->unsaved && !askQuestion(*editor.display, "Not saved! Load?")) {
        drawSidebar(*editor.display);
        showPanel(editor);
        return;
    }
    editor.extended->worldReplaced = loadCommand(editor);
}

void newWorldKey(Editor& editor, int) { editor.extended->worldReplaced = newWorldCommand(editor, unsavedNote(editor)); }
void quitKey(Editor& editor, int) { quitCommand(editor, unsavedNote(editor)); }

// The keys extended mode adds or changes, looked up before the board editor's. They act only as plain
// keys, but for the menus after 0 (F1 to F3 offer more) and Load, which answers either way as before.
constexpr KeyRow kExtendedKeys[] = {
    {'L', KeyForm::Either, loadWorldKey, HistoryEffect::WorldReplaced},
    {'l', KeyForm::Either, loadWorldKey, HistoryEffect::WorldReplaced},
    {key::F4, KeyForm::AfterZero, commandKey<toggleTextEntry>},
    {key::F1, KeyForm::AfterZero, offPlayerKey<extendedItemsCommand>},
    {key::F2, KeyForm::AfterZero, offPlayerKey<extendedCreaturesCommand>},
    {key::F3, KeyForm::AfterZero, offPlayerKey<extendedTerrainsCommand>},
    {'I', KeyForm::Plain, commandKey<boardSettingsCommand>},
    {'i', KeyForm::Plain, commandKey<boardSettingsCommand>},
    {'W', KeyForm::Plain, commandKey<worldSettingsCommand>},
    {'w', KeyForm::Plain, commandKey<worldSettingsCommand>},
    {'E', KeyForm::Plain, commandKey<elementSettingsCommand>},
    {'e', KeyForm::Plain, commandKey<elementSettingsCommand>},
    {key::CtrlZ, KeyForm::Plain, commandKey<undoCommand>, HistoryEffect::HistoryMoved},
    {key::CtrlY, KeyForm::Plain, commandKey<redoCommand>, HistoryEffect::HistoryMoved},
    {'Q', KeyForm::Plain, quitKey},
    {'q', KeyForm::Plain, quitKey},
    {'N', KeyForm::Plain, newWorldKey, HistoryEffect::WorldReplaced},
    {'n', KeyForm::Plain, newWorldKey, HistoryEffect::WorldReplaced},
    {'S', KeyForm::Plain, commandKey<saveAsCommand>, HistoryEffect::Saved},
    {'s', KeyForm::Plain, commandKey<saveAsCommand>, HistoryEffect::Saved},
    {'X', KeyForm::Plain, commandKey<startBlockCommand>},
    {'x', KeyForm::Plain, commandKey<startBlockCommand>},
    {key::CtrlV, KeyForm::Plain, commandKey<pasteCommand>},
    {'T', KeyForm::Plain, commandKey<statusListCommand>, HistoryEffect::Recorded},
    {'t', KeyForm::Plain, commandKey<statusListCommand>, HistoryEffect::Recorded},
};

// The mode holding the keyboard: its table (empty when none is on), and whether a key missing from it is
// ignored (block marking) or goes on to the other tables (text entry).
struct HeldKeys {
    KeyRows rows;
    bool ignoresOthers = false;
};

HeldKeys heldKeys(const Editor& editor) {
    if (editor.extended->blockMode) return {blockKeyRows(), true};
    if (editor.extended->textEntry) return {textEntryKeyRows(), false};
    return {};
}

void drawSizeLine(Editor& editor) {
    const DisplayMethod& display = *editor.display;
    std::size_t size = storedBoardSize(currentBoard(editor));
    std::string number = std::to_string(size);
    display.print(61, kSizeRow, kPanelColour, "Size ");
    display.print(66, kSizeRow, size > kGameBoardLimit ? kOverColour : kPanelColour, number.c_str());
    for (int x = 66 + static_cast<int>(number.size()); x < 80; ++x) display.putch(x, kSizeRow, ' ', kPanelColour);
}

}  // namespace

std::size_t storedBoardSize(const Board& board) {
    std::vector<uint8_t> bytes;
    return serializeBoard(board, bytes) ? bytes.size() : 0;
}

EditSnapshot takeEditSnapshot(Editor& editor) {
    EditSnapshot snapshot;
    snapshot.board = editor.state.board;
    storeBoard(editor);
    serializeBoard(currentBoard(editor), snapshot.boardBytes);
    serializeHeader(editor.world->header, snapshot.header);
    return snapshot;
}

bool recordEdit(Editor& editor, const EditSnapshot& before, bool joinOpenStep) {
    ExtendedState& extended = *editor.extended;
    World& world = *editor.world;
    if (before.board < 0 || static_cast<std::size_t>(before.board) >= world.boards.size()) return false;
    // The board the key started on; a key that switched boards has stored it already.
    if (editor.state.board == before.board) storeBoard(editor);
    std::vector<uint8_t> board;
    serializeBoard(*world.boards[static_cast<std::size_t>(before.board)], board);
    std::vector<uint8_t> header;
    serializeHeader(world.header, header);
    std::vector<HeaderChange> changes = headerChanges(before.header, header);
    if (board == before.boardBytes && changes.empty()) return false;

    extended.unsaved = true;
    BoardHistory& history = historyOf(extended, before.board);
    history.redo.clear();
    if (before.boardBytes.empty()) return true;  // a board that cannot be stored cannot be put back
    if (joinOpenStep && changes.empty() && !history.undo.empty()) {
        // The open step goes from the start of the run to the board as it is now.
        std::vector<uint8_t> runStart;
        if (stepSide(history.undo.back(), before.boardBytes, runStart)) {
            UndoStep joined = makeStep(runStart, board);
            joined.header = std::move(history.undo.back().header);
            history.undo.back() = std::move(joined);
            return true;
        }
    }
    UndoStep step = makeStep(before.boardBytes, board);
    step.header = std::move(changes);
    history.undo.push_back(std::move(step));
    if (history.undo.size() > kUndoLimit) history.undo.pop_front();
    return true;
}

void undoCommand(Editor& editor) { moveThroughHistory(editor, true); }
void redoCommand(Editor& editor) { moveThroughHistory(editor, false); }

const KeyRow* runHeldKey(Editor& editor, int code, bool afterZero) {
    const KeyRows held = heldKeys(editor).rows;
    if (held.empty()) return nullptr;
    const KeyRow* row = lookupKey({held}, code, afterZero);
    if (row == nullptr) {
        editor.extended->typingRun = false;  // any other key is a change of its own
        return nullptr;
    }
    row->action(editor, code);
    return row;
}

void dispatchExtendedKey(Editor& editor, int code, bool afterZero) {
    ExtendedState& state = *editor.extended;
    clearPromptNote(editor);
    EditSnapshot before = takeEditSnapshot(editor);
    // A typed character continues the run whose step is on top of this board's history.
    bool continuesRun = state.typingRun && state.runStepOpen && state.runBoard == before.board;
    state.worldReplaced = false;

    const bool heldWhole = heldKeys(editor).ignoresOthers;
    const KeyRow* row = runHeldKey(editor, code, afterZero);
    if (row == nullptr && !heldWhole) {
        row = lookupKey({kExtendedKeys, boardKeyRows()}, code, afterZero);
        if (row != nullptr) row->action(editor, code);
    }
    HistoryEffect effect = row != nullptr ? row->history : HistoryEffect::Edit;
    // Load or New world refused, or a load that failed, left the world in place: an edit like any other.
    if (effect == HistoryEffect::WorldReplaced && !state.worldReplaced) effect = HistoryEffect::Edit;

    switch (effect) {
    case HistoryEffect::WorldReplaced:
        state.histories.clear();
        state.unsaved = false;
        state.runStepOpen = false;
        break;
    case HistoryEffect::Recorded: state.runStepOpen = false; break;
    case HistoryEffect::HistoryMoved:
    case HistoryEffect::Saved: break;
    case HistoryEffect::Edit:
        if (recordEdit(editor, before, continuesRun && state.typingRun)) {
            state.runStepOpen = state.typingRun;
            state.runBoard = before.board;
        } else if (!state.typingRun) {
            state.runStepOpen = false;
        }
        break;
    }
    if (!editor.quitRequested) drawExtendedPanel(editor);
}

void drawExtendedPanel(Editor& editor) {
    drawSizeLine(editor);
    drawTextEntryMark(editor);
}

void noteWorldWritten(Editor& editor) {
    editor.extended->unsaved = false;
    int over = 0;
    for (const auto& board : editor.world->boards)
        if (board && storedBoardSize(*board) > kGameBoardLimit) ++over;
    if (over == 0) return;
    std::string text = std::to_string(over) + (over == 1 ? " board > 20000" : " boards > 20000");
    editor.display->print(61, 8, kOverColour, text.c_str());
}
