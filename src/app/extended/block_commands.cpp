/*
 * Carries out block marking and pasting in extended mode. startBlockCommand keeps the cursor's
 * cell as the anchor and sets blockMode; while it is set, the keys of kBlockKeys move the cursor,
 * redrawing the board with the rectangle between anchor and cursor highlighted and its size and
 * keys in the prompt area. A block key runs its action on that rectangle, then endBlock clears
 * blockMode and redraws. Paste puts the clipboard at the cursor and, when some elements found no
 * room, leaves a note that clearPromptNote later removes.
 */
#include "app/extended/block_commands.h"

#include <algorithm>
#include <array>
#include <string>

#include "app/extended/block_ops.h"
#include "app/extended/extended_mode.h"
#include "screen/board_view.h"
#include "screen/screen_layout.h"

namespace {

constexpr int kPromptLeft = 61;
constexpr int kSizeRow = 3;
// The seven help rows take rows 5 to 11, ending exactly at kLastPromptRow.
constexpr int kFirstKeyRow = 5;
constexpr int kLastPromptRow = 11;  // the keys end here; the panel below stays

struct BlockKeyHelp {
    const char* key;
    const char* action;
};
constexpr std::array<BlockKeyHelp, 7> kBlockKeyHelp = {{
    {"C", "Copy"},
    {"X", "Cut"},
    {"Del", "Erase"},
    {"F", "Fill"},
    {"H", "Flip left-right"},
    {"V", "Flip top-bottom"},
    {"Esc", "Cancel"},
}};

// Recomputed from the anchor and the current cursor each time, so it follows every cursor move.
BlockRect markedBlock(const Editor& editor) {
    const ExtendedState& extended = *editor.extended;
    return blockBetween(extended.blockX, extended.blockY, editor.state.cursorX, editor.state.cursorY);
}

void drawBlockPrompt(Editor& editor) {
    const DisplayMethod& display = *editor.display;
    const BlockRect block = markedBlock(editor);
    clearPanelRows(display, kSizeRow, kLastPromptRow);
    // Anchor (3,4) and cursor (7,5) give left 3, right 7, top 4, bottom 5, shown as "Block 5x2".
    const std::string size = "Block " + std::to_string(block.width()) + "x" + std::to_string(block.height());
    display.print(kPromptLeft, kSizeRow, kPanelColour, size.c_str());
    for (std::size_t i = 0; i < kBlockKeyHelp.size(); ++i) {
        const int y = kFirstKeyRow + static_cast<int>(i);
        display.print(kPromptLeft, y, kLitColour, kBlockKeyHelp[i].key);
        // Key names stand at column 61 and their actions four columns further right.
        display.print(kPromptLeft + 4, y, kPanelColour, kBlockKeyHelp[i].action);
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
    // Cleared first, so that drawBlockMarks, which returns early without blockMode, highlights
    // nothing from now on.
    editor.extended->blockMode = false;
    redrawScreen(editor);
    drawExtendedPanel(editor);
}

void moveCursor(Editor& editor, int dx, int dy) {
    EditorState& state = editor.state;
    // Clamped to the board: Alt+Left from column 4 stops at column 0.
    state.cursorX = std::clamp(state.cursorX + dx, 0, kBoardWidth - 1);
    state.cursorY = std::clamp(state.cursorY + dy, 0, kBoardHeight - 1);
    // The whole board is redrawn, not just the cursor's area, so that cells dropping out of a
    // shrinking block lose their highlight before drawBlockMarks highlights the new rectangle.
    drawBoard(*editor.display, *editor.world, state, editor.grid, editor.map);
    showPanel(editor);
    drawBlockMarks(editor);
}

template <int dx, int dy>
void cursorKey(Editor& editor, int) {
    moveCursor(editor, dx, dy);
}

// Acts on the marked block, then ends the marking.
template <void (*action)(Editor&, const BlockRect&)>
void blockKey(Editor& editor, int) {
    action(editor, markedBlock(editor));
    endBlock(editor);
}

void copyTo(Editor& editor, const BlockRect& block) { copyBlock(editor, block, editor.extended->clipboard); }
void cut(Editor& editor, const BlockRect& block) {
    // The copy is taken before erasing, while the cells and their elements are still on the board.
    copyTo(editor, block);
    eraseBlock(editor, block);
}
void flipLeftRight(Editor& editor, const BlockRect& block) { flipBlock(editor, block, true); }
void flipTopBottom(Editor& editor, const BlockRect& block) { flipBlock(editor, block, false); }
// Doing nothing lets Esc still end the marking through blockKey.
void cancel(Editor&, const BlockRect&) {}

// Letters come in both cases; arrows and Delete match only when read after the 0 prefix.
constexpr KeyRow kBlockKeys[] = {
    {key::Up, KeyForm::AfterZero, cursorKey<0, -1>},
    {key::Down, KeyForm::AfterZero, cursorKey<0, 1>},
    {key::Left, KeyForm::AfterZero, cursorKey<-1, 0>},
    {key::Right, KeyForm::AfterZero, cursorKey<1, 0>},
    {key::AltUp, KeyForm::AfterZero, cursorKey<0, -5>},
    {key::AltDown, KeyForm::AfterZero, cursorKey<0, 5>},
    {key::AltLeft, KeyForm::AfterZero, cursorKey<-10, 0>},
    {key::AltRight, KeyForm::AfterZero, cursorKey<10, 0>},
    {'C', KeyForm::Plain, blockKey<copyTo>},
    {'c', KeyForm::Plain, blockKey<copyTo>},
    {'X', KeyForm::Plain, blockKey<cut>},
    {'x', KeyForm::Plain, blockKey<cut>},
    {key::Delete, KeyForm::AfterZero, blockKey<eraseBlock>},
    {'F', KeyForm::Plain, blockKey<fillBlock>},
    {'f', KeyForm::Plain, blockKey<fillBlock>},
    {'H', KeyForm::Plain, blockKey<flipLeftRight>},
    {'h', KeyForm::Plain, blockKey<flipLeftRight>},
    {'V', KeyForm::Plain, blockKey<flipTopBottom>},
    {'v', KeyForm::Plain, blockKey<flipTopBottom>},
    {key::Esc, KeyForm::Plain, blockKey<cancel>},
};

}  // namespace

KeyRows blockKeyRows() { return kBlockKeys; }

void startBlockCommand(Editor& editor) {
    ExtendedState& extended = *editor.extended;
    extended.blockMode = true;
    extended.blockX = editor.state.cursorX;
    extended.blockY = editor.state.cursorY;
    drawBlockMarks(editor);
}

void pasteCommand(Editor& editor) {
    ExtendedState& extended = *editor.extended;
    // While text is typed, a control code places nothing.
    if (extended.clipboard.empty() || extended.textEntry) return;
    // The clipboard's top-left cell lands on the cursor's cell.
    const int notPlaced = pasteClipboard(editor, extended.clipboard, editor.state.cursorX, editor.state.cursorY);
    // The screen is redrawn before the note, so the redraw cannot wipe it out.
    redrawScreen(editor);
    if (notPlaced == 0) return;
    const std::string note = std::to_string(notPlaced) + " not placed: " + std::to_string(kStatusLimit);
    clearPanelRows(*editor.display, kSizeRow, kSizeRow + 1);
    editor.display->print(kPromptLeft, kSizeRow, kLitColour, note.c_str());
    // Marks the note so that clearPromptNote restores the panel on the next key.
    extended.promptNote = true;
}

void drawBlockMarks(Editor& editor) {
    if (!editor.extended->blockMode) return;
    drawBlockCells(editor);
    drawBlockPrompt(editor);
    // The cursor is put back on its cell after the prompt was drawn in the side panel.
    editor.display->gotoxy(editor.state.cursorX, editor.state.cursorY);
}

void clearPromptNote(Editor& editor) {
    if (!editor.extended->promptNote) return;
    editor.extended->promptNote = false;
    // Sidebar, panel and extended panel are all drawn again so that nothing of the note remains.
    drawSidebar(*editor.display);
    showPanel(editor);
    drawExtendedPanel(editor);
}
