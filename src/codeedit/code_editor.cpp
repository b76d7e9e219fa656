/*
 * An editor for object code held as a LineList of lines with a current line. codeToLines splits
 * code bytes into lines at carriage returns, editLines runs the key loop, and linesToCode joins
 * the lines back with a carriage return after each. lineEditorKey sends extended keys to
 * afterZeroKey and everything else to ordinaryKey; edits set flags for three bands (lines above
 * the cursor row, the cursor row, lines below), which drawMarkedBands redraws and clears before
 * the next key is read. Every edit that makes the code longer first checks codeSize, each line
 * plus its carriage return, against kMaxCodeLength; editObjectCode loads an element's code and
 * stores the result back.
 */
#include "codeedit/code_editor.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "codeedit/syntax.h"
#include "codeedit/word_wrap.h"
#include "screen/dialogs.h"
#include "screen/screen_layout.h"

namespace {

// The cursor line is always drawn on row 13, with up to kBandLines lines above and below it.
constexpr int kTextColumn = 9;
constexpr int kCursorRow = 13;
constexpr int kBandLines = 7;
constexpr int kTitleColumn = 23;
constexpr int kTitleRow = 4;
constexpr uint8_t kTitleColour = 0x0a;
constexpr uint8_t kEndMarkerColour = 0x0a;
constexpr uint8_t kPanelValueColour = 0x1e;
constexpr int kPanelTop = 3;
constexpr int kPanelRows = 17;
constexpr int kLongestLine = kObjectLineLength + 1;  // what fits between the window's borders
constexpr uint8_t kCarriageReturn = 13;

struct PanelCell {
    uint8_t character;
    uint8_t colour;
};
using PanelTemplate = std::array<std::array<PanelCell, kPanelWidth>, kPanelRows>;

struct PanelLine {
    int row;
    std::string_view text;
    int labelFrom;  // the key label's cells, -1 for none
    int labelTo;
    uint8_t labelColour;
};

// Each entry puts its text on one panel row and colours the cells labelFrom to labelTo, both
// included, as a key label.
constexpr PanelLine panelLines[] = {
    {1, "  ESC", 1, 5, kBrownCap},      {2, "   Exit OOP editor", -1, -1, 0}, {4, "  INS", 1, 5, kRedCap},
    {5, "   Insert mode:", -1, -1, 0},  {7, "  alt +/-", 1, 9, kBrownCap},    {8, "   Wordwrap at:", -1, -1, 0},
    {10, "  ctrl-y", 1, 8, kRedCap},    {11, "   Delete line", -1, -1, 0},    {13, "  ctrl-a", 1, 8, kBrownCap},
    {14, "   Insert ascii", -1, -1, 0},
};

// Built at compile time: blank cells in the panel colour, then the text of each line and its label
// colour.
constexpr PanelTemplate makeOopPanelTemplate() {
    PanelTemplate panel{};
    for (auto& row : panel) row.fill(PanelCell{' ', kPanelColour});
    for (const PanelLine& line : panelLines) {
        for (std::size_t c = 0; c < line.text.size(); ++c)
            panel[line.row][c].character = static_cast<uint8_t>(line.text[c]);
        for (int c = line.labelFrom; c >= 0 && c <= line.labelTo; ++c) panel[line.row][c].colour = line.labelColour;
    }
    return panel;
}

constexpr PanelTemplate oopPanelTemplate = makeOopPanelTemplate();

// The template is drawn whole, then the insert mode and the wrap column are printed over fixed
// cells of it.
void drawSidePanel(const DisplayMethod& display, const LineEditor& editor) {
    for (int r = 0; r < kPanelRows; ++r)
        for (int c = 0; c < kPanelWidth; ++c)
            display.putch(kPanelLeft + c, kPanelTop + r, oopPanelTemplate[r][c].character,
                          oopPanelTemplate[r][c].colour);
    display.print(76, 8, kPanelValueColour, editor.insertMode ? "on" : "off");
    if (editor.wrapColumn == 0) {
        display.print(72, 11, kPanelValueColour, "off");  // over the "at:" of "Wordwrap at:"
    } else {
        display.print(76, 11, kPanelValueColour, std::to_string(editor.wrapColumn).c_str());
    }
}

void markAll(LineEditor& editor) { editor.redrawUpper = editor.redrawCursorRow = editor.redrawLower = true; }

LineNode*& cursorLine(LineEditor& editor) { return editor.list->current; }

int lineLength(const LineNode* node) { return static_cast<int>(node->text.size()); }

// Typing and Tab fill a line up to the wrap column, or up to the longest line with wrap off.
int lineLimit(const LineEditor& editor) { return editor.wrapColumn != 0 ? editor.wrapColumn : editor.maxLength; }

// True when the code, grown by `extraBytes`, stays within kMaxCodeLength; deletions never call it.
bool roomFor(const LineEditor& editor, long extraBytes) {
    return codeSize(*editor.list) + extraBytes <= kMaxCodeLength;
}

// Runs a wrap on the cursor line and redraws the window; a refused wrap leaves the lines as they were.
void wrapInsert(LineEditor& editor, const std::string& text) {
    // With wrap off nothing happens, so a line at its limit refuses further characters.
    if (editor.wrapColumn == 0) return;
    markAll(editor);
    std::optional<int> column =
        wordWrapInsertChecked(editor.list, text, editor.column, editor.column, editor.wrapColumn, editor.maxLength);
    if (column) editor.column = *column;
}

// Overwriting inside the line keeps the size, so it needs no room check; at the end of the line,
// or in insert mode, the character is inserted.
void typeCharacter(LineEditor& editor, uint8_t c) {
    std::string& text = cursorLine(editor)->text;
    const char ch = static_cast<char>(c);
    if (!editor.insertMode && editor.column < lineLength(cursorLine(editor))) {
        text[editor.column++] = ch;
        editor.redrawCursorRow = true;
        return;
    }
    if (!roomFor(editor, 1)) return;
    // Below the limit the character goes in place; at it, e.g. a 40-character line with wrap at
    // 40, the wrap carries text to the next line.
    if (lineLength(cursorLine(editor)) < lineLimit(editor)) {
        text.insert(text.begin() + editor.column, ch);
        ++editor.column;
        editor.redrawCursorRow = true;
        return;
    }
    wrapInsert(editor, std::string(1, ch));
}

// A Tab is four spaces, with the same room and limit rules as typing.
void insertTab(LineEditor& editor) {
    if (!roomFor(editor, 4)) return;
    LineNode* line = cursorLine(editor);
    if (lineLength(line) + 4 <= lineLimit(editor)) {
        line->text.insert(editor.column, 4, ' ');
        editor.column += 4;
        editor.redrawCursorRow = true;
        return;
    }
    markAll(editor);  // Tab that does not fit redraws the window, also with word wrap off
    wrapInsert(editor, "    ");
}

// The text after the cursor becomes a new line after this one; the only byte added is the new
// carriage return, hence room for 1.
void splitLine(LineEditor& editor) {
    if (!roomFor(editor, 1)) return;
    LineNode* line = cursorLine(editor);
    std::string rest = line->text.substr(editor.column);
    line->text.erase(editor.column);
    lineListInsertAfter(editor.list, std::move(rest));
    cursorLine(editor) = line->next.get();
    editor.column = 0;
    markAll(editor);
}

// The cursor goes to column 0 in every case.
void deleteLine(LineEditor& editor) {
    LineNode* line = cursorLine(editor);
    editor.column = 0;
    if (line->next) {
        lineListDelete(editor.list);  // the following line becomes current
        editor.redrawCursorRow = editor.redrawLower = true;
    } else if (line->prev) {
        lineListDelete(editor.list);  // the last line: the one before it becomes current
        editor.redrawUpper = editor.redrawCursorRow = true;
    } else {
        line->text.clear();  // the only line is emptied, never removed
        editor.redrawCursorRow = true;
    }
}

// At column 0 the line merges with the one before: an empty line is removed, an empty line before
// is removed, and otherwise the two are joined through the wrap.
void backspace(LineEditor& editor) {
    LineNode* line = cursorLine(editor);
    if (editor.column > 0) {
        line->text.erase(--editor.column, 1);
        editor.redrawCursorRow = true;
        return;
    }
    LineNode* before = line->prev;
    if (!before) return;
    if (line->text.empty()) {
        lineListDelete(editor.list);
        cursorLine(editor) = before;
        editor.column = lineLength(before);
        editor.redrawUpper = editor.redrawCursorRow = true;
        return;
    }
    if (before->text.empty()) {
        cursorLine(editor) = before;
        lineListDelete(editor.list);  // the cursor line, after it, becomes current again
        editor.redrawUpper = true;
        return;
    }
    // The join needs wrap on and the line before plus a space to stay under the wrap column: with
    // wrap at 40, 38 characters join and 39 do not.
    if (editor.wrapColumn == 0 || lineLength(before) + 1 >= editor.wrapColumn) return;

    // Join: the line before goes in front of this one through the wrap, with a space between. It is
    // only removed once the wrap has taken its text.
    std::string joined = before->text;
    // `before` is not empty here, so back() is valid.
    if (joined.back() != ' ') joined += ' ';
    std::optional<int> column = wordWrapInsertChecked(editor.list, joined, 0, 0, editor.wrapColumn, editor.maxLength);
    if (!column) return;
    // The wrap may change the current line, so it is saved, `before` is made current to be
    // deleted, and the saved line is made current again.
    LineNode* cursorAfter = cursorLine(editor);
    cursorLine(editor) = before;
    lineListDelete(editor.list);
    cursorLine(editor) = cursorAfter;
    editor.column = *column;
    markAll(editor);
}

// True when the first five bytes read "#char" in any case of the letters.
bool startsWithCharCommand(const std::string& text) {
    if (text.size() < 5) return false;
    std::string head = text.substr(0, 5);
    for (char& c : head) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return head == "#char";
}

void insertAscii(const DisplayMethod& display, LineEditor& editor) {
    LineNode* line = cursorLine(editor);
    if (startsWithCharCommand(line->text)) {
        int code = selectCharacter(display);
        std::string text = line->text.substr(0, 5) + ' ' + std::to_string(code);
        // The line becomes its first five characters as written, a space and the chosen code; the
        // size change may be negative, and a line that would overflow the code is left unchanged.
        if (roomFor(editor, static_cast<long>(text.size()) - lineLength(line))) {
            line->text = std::move(text);
            editor.column = lineLength(line);
        }
    } else {
        typeCharacter(editor, static_cast<uint8_t>(selectCharacter(display)));
    }
    markAll(editor);  // also clears the picker from the window
}

void moveToLine(LineEditor& editor, LineNode* line) {
    cursorLine(editor) = line;
    // The column is kept unless the new line is shorter, then put at its end.
    editor.column = std::min(editor.column, lineLength(line));
    markAll(editor);
}

// Extended keys of the editor's own; false for the others, which act as the ordinary key of their code.
bool afterZeroKey(const DisplayMethod& display, LineEditor& editor, int code) {
    LineNode* line = cursorLine(editor);
    switch (code) {
    case key::Up:
        if (line->prev) moveToLine(editor, line->prev);
        return true;
    case key::Down:
        if (line->next) moveToLine(editor, line->next.get());
        return true;
    case key::PgUp:
        // PgUp and PgDn move up to kBandLines lines and stop at the first or last line.
        for (int i = 0; i < kBandLines && line->prev; ++i) line = line->prev;
        moveToLine(editor, line);
        return true;
    case key::PgDn:
        for (int i = 0; i < kBandLines && line->next; ++i) line = line->next.get();
        moveToLine(editor, line);
        return true;
    case key::Home: editor.column = 0; return true;
    case key::End: editor.column = lineLength(line); return true;
    // Left at column 0 goes to the end of the line before; on the first line it goes to the end of
    // that same line.
    case key::Left:
        if (editor.column > 0) {
            --editor.column;
        } else {
            if (line->prev) {
                cursorLine(editor) = line->prev;
                markAll(editor);
            }
            editor.column = lineLength(cursorLine(editor));
        }
        return true;
    // Right at the end of the line goes to column 0 of the next; on the last line to column 0 of
    // that same line.
    case key::Right:
        if (editor.column < lineLength(line)) {
            ++editor.column;
        } else {
            if (line->next) {
                cursorLine(editor) = line->next.get();
                markAll(editor);
            }
            editor.column = 0;
        }
        return true;
    case key::Insert:
        editor.insertMode = editor.insertMode ? 0 : 1;
        drawSidePanel(display, editor);
        return true;
    case key::Delete:
        if (editor.column < lineLength(line)) {
            line->text.erase(editor.column, 1);
            editor.redrawCursorRow = true;
        }
        return true;
    case key::AltMinus:
        // Alt-minus steps the wrap column down, from off to maxLength and from 1 to off;
        // Alt-equals steps up, from maxLength to off and from off to 1.
        editor.wrapColumn = editor.wrapColumn == 0 ? editor.maxLength : editor.wrapColumn - 1;
        drawSidePanel(display, editor);
        return true;
    case key::AltEquals:
        editor.wrapColumn = editor.wrapColumn == editor.maxLength ? 0 : editor.wrapColumn + 1;
        drawSidePanel(display, editor);
        return true;
    default: return false;
    }
}

void ordinaryKey(const DisplayMethod& display, LineEditor& editor, int code) {
    switch (code) {
    case key::Esc: editor.leave = true; break;
    case key::Enter: splitLine(editor); break;
    case key::Backspace: backspace(editor); break;
    case key::Tab: insertTab(editor); break;
    case key::CtrlY: deleteLine(editor); break;
    case key::CtrlA: insertAscii(display, editor); break;
    default: typeCharacter(editor, static_cast<uint8_t>(code)); break;
    }
}

// Text past kLongestLine is not drawn; the first line of the list is marked as such for
// drawCodeLine.
void drawLine(const DisplayMethod& display, int row, const LineEditor& editor, const LineNode* line) {
    std::string_view text = line->text;
    drawCodeLine(display, kTextColumn, row, text.substr(0, kLongestLine), line == editor.list->first.get());
}

}  // namespace

// Clears `list`, then splits at carriage returns; a run of kLongestLine bytes without one is also
// cut into a line of its own. "A\rB\r" gives "A" and "B", and no code at all gives one empty line.
void codeToLines(const uint8_t* code, std::size_t length, LineList& list) {
    lineListFree(&list);
    std::string line;
    for (std::size_t i = 0; i < length; ++i) {
        if (code[i] == kCarriageReturn) {
            lineListAppend(&list, std::move(line));
            line.clear();
            continue;
        }
        line += static_cast<char>(code[i]);
        if (static_cast<int>(line.size()) == kLongestLine) {
            lineListAppend(&list, std::move(line));
            line.clear();
        }
    }
    // The carriage return that ends the last line adds no empty line after it.
    if (!line.empty() || !list.first) lineListAppend(&list, std::move(line));
}

// Every line, the last too, gets a carriage return, so code ending in one comes back byte for
// byte.
std::vector<uint8_t> linesToCode(const LineList& list) {
    std::vector<uint8_t> code;
    code.reserve(static_cast<std::size_t>(codeSize(list)));
    for (const LineNode* node = list.first.get(); node; node = node->next.get()) {
        code.insert(code.end(), node->text.begin(), node->text.end());
        code.push_back(kCarriageReturn);
    }
    return code;
}

long codeSize(const LineList& list) {
    long size = 0;
    for (const LineNode* node = list.first.get(); node; node = node->next.get())
        size += static_cast<long>(node->text.size()) + 1;
    return size;
}

// maxLength is held between 2 and kObjectLineLength, and the wrap starts on at that column.
LineEditor startLineEditor(LineList* list, int maxLength) {
    LineEditor editor;
    editor.list = list;
    // Lines are drawn between the window's borders, which hold maxLength + 1 characters at most.
    editor.maxLength = std::clamp(maxLength, 2, kObjectLineLength);
    editor.wrapColumn = editor.maxLength;
    markAll(editor);
    return editor;
}

void lineEditorKey(const DisplayMethod& display, LineEditor& editor, int code, bool afterZero) {
    if (afterZero && afterZeroKey(display, editor, code)) return;
    ordinaryKey(display, editor, code);
}

// The upper band runs upward from row 12 to row 6 and the lower one from row 14 to row 20; a band
// that runs out of lines first gets a '~' where the next line would be.
void drawMarkedBands(const DisplayMethod& display, LineEditor& editor) {
    const LineNode* cursor = editor.list->current;
    if (editor.redrawUpper) {
        drawWindowFrame(3, 9, display);
        int row = kCursorRow - 1;
        const LineNode* line = cursor->prev;
        for (; line && row >= kCursorRow - kBandLines; line = line->prev, --row) drawLine(display, row, editor, line);
        if (row >= kCursorRow - kBandLines) display.putch(kTextColumn, row, '~', kEndMarkerColour);
    }
    if (editor.redrawCursorRow) {
        drawWindowFrame(10, 8, display);
        drawLine(display, kCursorRow, editor, cursor);
    }
    if (editor.redrawLower) {
        drawWindowFrame(11, 1, display);
        int row = kCursorRow + 1;
        const LineNode* line = cursor->next.get();
        for (; line && row <= kCursorRow + kBandLines; line = line->next.get(), ++row)
            drawLine(display, row, editor, line);
        if (row <= kCursorRow + kBandLines) display.putch(kTextColumn, row, '~', kEndMarkerColour);
    }
    editor.redrawUpper = editor.redrawCursorRow = editor.redrawLower = false;
}

void editLines(const DisplayMethod& display, const std::string& title, LineList* list, int maxLength) {
    // Nothing is drawn or edited without a list that has a current line.
    if (!list || !list->current) return;
    LineEditor editor = startLineEditor(list, maxLength);
    drawWindowFrame(0, 0, display);
    display.print(kTitleColumn, kTitleRow, kTitleColour, title.c_str());
    drawSidePanel(display, editor);

    while (!editor.leave) {
        drawMarkedBands(display, editor);
        display.gotoxy(kTextColumn + editor.column, kCursorRow);
        const KeyPress pressed = readKey(display);
        lineEditorKey(display, editor, pressed.code, pressed.afterZero);
    }
}

// The element's code becomes lines, is edited, and is written back only when its size fits
// kMaxCodeLength.
void editObjectCode(const DisplayMethod& display, StatusElement& element) {
    LineList list;
    // A negative length is a binding: the element holds no code of its own.
    const std::size_t length =
        element.codeLength > 0 ? std::min(static_cast<std::size_t>(element.codeLength), element.code.size()) : 0;
    codeToLines(element.code.data(), length, list);
    editLines(display, "Object Editor", &list, kObjectLineLength);

    const long size = codeSize(list);
    // A size of 1 is a single empty line, stored as no code at all.
    if (size == 1) {
        element.code.clear();
        element.codeLength = 0;
    } else if (size <= kMaxCodeLength) {
        element.code = linesToCode(list);
        element.codeLength = static_cast<int16_t>(size);
    }
    // Otherwise the code opened past what a length field holds (its long runs were broken into
    // lines) and was not brought back under it: the element keeps the code it had, byte for byte.
    lineListFree(&list);
}
