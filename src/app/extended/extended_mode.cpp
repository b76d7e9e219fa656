#include "app/extended/extended_mode.h"

#include <algorithm>
#include <string>

#include "app/board_ops.h"
#include "app/commands.h"
#include "app/extended/block_commands.h"
#include "app/extended/colour_command.h"
#include "app/extended/every_element.h"
#include "app/extended/extended_state.h"
#include "app/extended/settings_commands.h"
#include "app/extended/status_list_command.h"
#include "app/extended/test_play.h"
#include "app/extended/text_entry.h"
#include "app/key_table.h"
#include "screen/board_view.h"
#include "screen/screen_layout.h"
#include "world/world_file.h"

namespace {

constexpr int kOverColour = 0x1C;
constexpr int kSizeRow = 2;
constexpr const char* kNotSaved = "Not saved!";

const char* unsavedNote(const Editor& editor) { return worldUnsaved(editor.extended->history) ? kNotSaved : nullptr; }

// Loading asks first when the world holds changes that were never written.
void loadWorldKey(Editor& editor, int) {
    if (worldUnsaved(editor.extended->history) && !askQuestion(*editor.display, "Not saved! Load?")) {
        drawSidebar(*editor.display);
        showPanel(editor);
        return;
    }
    editor.extended->worldReplaced = loadCommand(editor);
}

void newWorldKey(Editor& editor, int) { editor.extended->worldReplaced = newWorldCommand(editor, unsavedNote(editor)); }
void quitKey(Editor& editor, int) { quitCommand(editor, unsavedNote(editor)); }
void undoKey(Editor& editor, int) { undoStep(editor); }
void redoKey(Editor& editor, int) { redoStep(editor); }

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
    {key::CtrlZ, KeyForm::Plain, undoKey, HistoryEffect::HistoryMoved},
    {key::CtrlY, KeyForm::Plain, redoKey, HistoryEffect::HistoryMoved},
    {'Q', KeyForm::Plain, quitKey},
    {'q', KeyForm::Plain, quitKey},
    {'N', KeyForm::Plain, newWorldKey, HistoryEffect::WorldReplaced},
    {'n', KeyForm::Plain, newWorldKey, HistoryEffect::WorldReplaced},
    {'S', KeyForm::Plain, commandKey<saveAsCommand>, HistoryEffect::Saved},
    {'s', KeyForm::Plain, commandKey<saveAsCommand>, HistoryEffect::Saved},
    {'R', KeyForm::Plain, commandKey<testPlayCommand>, HistoryEffect::Saved},  // it may save first
    {'r', KeyForm::Plain, commandKey<testPlayCommand>, HistoryEffect::Saved},
    {'K', KeyForm::Plain, commandKey<chooseDrawingColour>},
    {'k', KeyForm::Plain, commandKey<chooseDrawingColour>},
    {'X', KeyForm::Plain, commandKey<startBlockCommand>},
    {'x', KeyForm::Plain, commandKey<startBlockCommand>},
    {key::CtrlV, KeyForm::Plain, commandKey<pasteCommand>},
    {'T', KeyForm::Plain, commandKey<statusListCommand>},  // each change in the list is a step of its own
    {'t', KeyForm::Plain, commandKey<statusListCommand>},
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
    const int board = editor.state.board;
    // A typed character continues the run whose step is the newest of the history.
    const bool continuesRun = state.typingRun && state.runStepOpen && state.runBoard == board;
    state.worldReplaced = false;

    beginStep(editor);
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
        resetHistory(state.history);
        state.runStepOpen = false;
        break;
    case HistoryEffect::HistoryMoved:
        cancelStep(editor);
        state.runStepOpen = false;
        break;
    case HistoryEffect::Saved:  // saving is not a step, and what the save did to the header stays
        cancelStep(editor);
        break;
    case HistoryEffect::Edit:
        if (endStep(editor, continuesRun && state.typingRun)) {
            state.runStepOpen = state.typingRun;
            state.runBoard = board;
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

std::string offeredSaveName(const Editor& editor) {
    const std::string name = worldName(editor.world->header);
    // A new world's own placeholder name is no name the user chose.
    if (editor.state.fileName == "untitled.zzt" && !name.empty() && name != "UNTITLED") return name + ".zzt";
    return editor.state.fileName;
}

void noteWorldWritten(Editor& editor) {
    noteHistorySaved(editor.extended->history);
    editor.extended->runStepOpen = false;  // typing on is a new step, so the saved state stays reachable
    int over = 0;
    for (const auto& board : editor.world->boards)
        if (board && storedBoardSize(*board) > kGameBoardLimit) ++over;
    if (over == 0) return;
    std::string text = std::to_string(over) + (over == 1 ? " board > 20000" : " boards > 20000");
    editor.display->print(61, 8, kOverColour, text.c_str());
}
