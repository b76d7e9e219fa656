#include "app/extended/block_commands.h"

#include <algorithm>
#include <array>
#include <string>

#include "app/extended/block_ops.h"
#include "app/extended/extended_mode.h"
#include "screen/board_view.h"
#include "screen/screen_layout.h"

namespace {

constexpr uint8_t kKeyColour = 0x1E;
constexpr int kPromptLeft = 61;
constexpr int kSizeRow = 3;
constexpr int kFirstKeyRow = 5;
constexpr int kLastPromptRow = 11;  // the keys end here; the panel below stays

struct BlockKeyHelp {
    const char* key;
    const char* action;
};
constexpr std::array<BlockKeyHelp, 7> kBlockKeys = {{
    {"C", "Copy"},
    {"X", "Cut"},
    {"Del", "Erase"},
    {"F", "Fill"},
    {"H", "Flip left-right"},
    {"V", "Flip top-bottom"},
    {"Esc", "Cancel"},
}};

BlockRect markedBlock(const Editor& editor) {
    const ExtendedState& extended = *editor.extended;
    return blockBetween(extended.blockX, extended.blockY, editor.state.cursorX, editor.state.cursorY);
}

void clearPromptRows(const DisplayMethod& display, int first, int last) {
    for (int y = first; y <= last; ++y)
        for (int x = kPanelLeft; x < kScreenWidth; ++x) display.putch(x, y, ' ', kPanelColour);
}

void drawBlockPrompt(Editor& editor) {
    const DisplayMethod& display = *editor.display;
    const BlockRect block = markedBlock(editor);
    clearPromptRows(display, kSizeRow, kLastPromptRow);
    const std::string size = "Block " + std::to_string(block.width()) + "x" + std::to_string(block.height());
    display.print(kPromptLeft, kSizeRow, kPanelColour, size.c_str());
    for (std::size_t i = 0; i < kBlockKeys.size(); ++i) {
        const int y = kFirstKeyRow + static_cast<int>(i);
        display.print(kPromptLeft, y, kKeyColour, kBlockKeys[i].key);
        display.print(kPromptLeft + 4, y, kPanelColour, kBlockKeys[i].action);
    }
}

void drawBlockCells(Editor& editor) {
    const BlockRect block = markedBlock(editor);
    for (int y = block.top; y <= block.bottom; ++y)
        for (int x = block.left; x <= block.right; ++x)
            drawHighlightedCell(*editor.display, *editor.world, editor.state, editor.grid, editor.map, x, y);
}

// The board without the block's highlight, and the panel as it was before the marking.
void endBlock(Editor& editor) {
    editor.extended->blockMode = false;
    redrawScreen(editor);
    drawExtendedPanel(editor);
}

void moveCursor(Editor& editor, int dx, int dy) {
    EditorState& state = editor.state;
    state.cursorX = std::clamp(state.cursorX + dx, 0, kBoardWidth - 1);
    state.cursorY = std::clamp(state.cursorY + dy, 0, kBoardHeight - 1);
    drawBoard(*editor.display, *editor.world, state, editor.grid, editor.map);
    updatePanel(*editor.display, state, *editor.world, editor.patterns);
    drawBlockMarks(editor);
}

}  // namespace

void startBlockCommand(Editor& editor) {
    ExtendedState& extended = *editor.extended;
    extended.blockMode = true;
    extended.blockX = editor.state.cursorX;
    extended.blockY = editor.state.cursorY;
    drawBlockMarks(editor);
}

void blockModeKey(Editor& editor, int code, bool extended) {
    ExtendedState& state = *editor.extended;
    if (extended) {
        switch (code) {
        case key::Up: moveCursor(editor, 0, -1); return;
        case key::Down: moveCursor(editor, 0, 1); return;
        case key::Left: moveCursor(editor, -1, 0); return;
        case key::Right: moveCursor(editor, 1, 0); return;
        case key::AltUp: moveCursor(editor, 0, -5); return;
        case key::AltDown: moveCursor(editor, 0, 5); return;
        case key::AltLeft: moveCursor(editor, -10, 0); return;
        case key::AltRight: moveCursor(editor, 10, 0); return;
        case key::Delete:
            eraseBlock(editor, markedBlock(editor));
            endBlock(editor);
            return;
        default: return;
        }
    }
    const BlockRect block = markedBlock(editor);
    switch (code) {
    case 'C':
    case 'c': copyBlock(editor, block, state.clipboard); break;
    case 'X':
    case 'x':
        copyBlock(editor, block, state.clipboard);
        eraseBlock(editor, block);
        break;
    case 'F':
    case 'f': fillBlock(editor, block); break;
    case 'H':
    case 'h': flipBlock(editor, block, true); break;
    case 'V':
    case 'v': flipBlock(editor, block, false); break;
    case key::Esc: break;
    default: return;  // the block stays
    }
    endBlock(editor);
}

void pasteCommand(Editor& editor) {
    ExtendedState& extended = *editor.extended;
    if (extended.clipboard.empty()) return;
    const int notPlaced = pasteClipboard(editor, extended.clipboard, editor.state.cursorX, editor.state.cursorY);
    redrawScreen(editor);
    if (notPlaced == 0) return;
    const std::string note = std::to_string(notPlaced) + " not placed: " + std::to_string(kStatusLimit);
    clearPromptRows(*editor.display, kSizeRow, kSizeRow + 1);
    editor.display->print(kPromptLeft, kSizeRow, kKeyColour, note.c_str());
    extended.promptNote = true;
}

void drawBlockMarks(Editor& editor) {
    if (!editor.extended->blockMode) return;
    drawBlockCells(editor);
    drawBlockPrompt(editor);
    editor.display->gotoxy(editor.state.cursorX, editor.state.cursorY);
}

void clearPromptNote(Editor& editor) {
    if (!editor.extended->promptNote) return;
    editor.extended->promptNote = false;
    drawSidebar(*editor.display);
    updatePanel(*editor.display, editor.state, *editor.world, editor.patterns);
    drawExtendedPanel(editor);
}
