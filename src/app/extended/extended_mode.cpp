#include "app/extended/extended_mode.h"

#include <algorithm>
#include <string>

#include "app/board_ops.h"
#include "app/commands.h"
#include "app/extended/every_element.h"
#include "app/extended/extended_state.h"
#include "app/extended/settings_commands.h"
#include "app/extended/text_entry.h"
#include "screen/board_view.h"
#include "world/world_file.h"

namespace {

constexpr int kUndoKey = 26;  // Ctrl+Z
constexpr int kRedoKey = 25;  // Ctrl+Y
constexpr int kPanelColour = 0x1F;
constexpr int kOverColour = 0x1C;
constexpr int kSizeRow = 2;
constexpr const char* kNotSaved = "Not saved!";

bool cursorOnPlayer(const EditorState& state) {
    return state.cursorX == state.playerX && state.cursorY == state.playerY;
}

// How a key left the world, as far as the undo history is concerned.
enum class KeyEffect { Edit, WorldReplaced, HistoryMoved, Saved };

// Loading asks first when the world holds changes that were never written.
KeyEffect loadWorldKey(Editor& editor) {
    if (worldUnsaved(editor.extended->history) && !askQuestion(*editor.display, "Not saved! Load?")) {
        drawSidebar(*editor.display);
        updatePanel(*editor.display, editor.state, *editor.world, editor.patterns);
        return KeyEffect::Edit;
    }
    return loadCommand(editor) ? KeyEffect::WorldReplaced : KeyEffect::Edit;
}

// The keys extended mode adds or changes; `handled` false for a key the specified key table carries out.
KeyEffect dispatchAddedKey(Editor& editor, int code, bool extended, bool& handled) {
    ExtendedState& state = *editor.extended;
    const char* note = worldUnsaved(state.history) ? kNotSaved : nullptr;
    handled = true;
    if (state.textEntry && textEntryKey(editor, code, extended)) return KeyEffect::Edit;
    if (code == 'L' || code == 'l') return loadWorldKey(editor);  // Load either way, as specified
    if (extended) {
        switch (code) {
        case key::F4: toggleTextEntry(editor); return KeyEffect::Edit;
        case key::F1:
            if (!cursorOnPlayer(editor.state)) extendedItemsCommand(editor);
            return KeyEffect::Edit;
        case key::F2:
            if (!cursorOnPlayer(editor.state)) extendedCreaturesCommand(editor);
            return KeyEffect::Edit;
        case key::F3:
            if (!cursorOnPlayer(editor.state)) extendedTerrainsCommand(editor);
            return KeyEffect::Edit;
        default: handled = false; return KeyEffect::Edit;
        }
    }
    switch (code) {
    case 'I':
    case 'i': boardSettingsCommand(editor); return KeyEffect::Edit;
    case 'W':
    case 'w': worldSettingsCommand(editor); return KeyEffect::Edit;
    case 'E':
    case 'e': elementSettingsCommand(editor); return KeyEffect::Edit;
    case kUndoKey: undoStep(editor); return KeyEffect::HistoryMoved;
    case kRedoKey: redoStep(editor); return KeyEffect::HistoryMoved;
    case 'Q':
    case 'q': quitCommand(editor, note); return KeyEffect::Edit;
    case 'N':
    case 'n': return newWorldCommand(editor, note) ? KeyEffect::WorldReplaced : KeyEffect::Edit;
    case 'S':
    case 's': saveAsCommand(editor); return KeyEffect::Saved;
    default: handled = false; return KeyEffect::Edit;
    }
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

void dispatchExtendedKey(Editor& editor, int code, bool extended) {
    ExtendedState& state = *editor.extended;
    const int board = editor.state.board;
    // A typed character continues the run whose step is the newest of the history.
    const bool continuesRun = state.typingRun && state.runStepOpen && state.runBoard == board;

    beginStep(editor);
    bool handled = false;
    KeyEffect effect = dispatchAddedKey(editor, code, extended, handled);
    if (!handled) dispatchKey(editor, code, extended);

    switch (effect) {
    case KeyEffect::WorldReplaced:
        resetHistory(state.history);
        state.runStepOpen = false;
        break;
    case KeyEffect::HistoryMoved:
        cancelStep(editor);
        state.runStepOpen = false;
        break;
    case KeyEffect::Saved:  // saving is not a step, and what the save did to the header stays
        cancelStep(editor);
        break;
    case KeyEffect::Edit:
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
