/*
 * Provides the full-window dialogs: a scrolling list used by Load World, Switch Boards and
 * chooseFromList, a title entry box and a character picker. Each dialog draws a fixed template
 * built at compile time, then loops on keys until Enter or Esc decides its result. scrollListPass
 * redraws the list around the selection on every key and hands arrow codes to moveListSelection.
 * Two pieces of state outlive a call: loadWorldDialog fills loadWorldNames, whose index it
 * returns, and the picker's last position stays in pickerColumn and pickerRow until
 * resetCharacterPicker.
 */
#include "screen/dialogs.h"

#include <dirent.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "screen/screen_layout.h"

// Filled by loadWorldDialog with the matching names in sorted order. The index that
// loadWorldDialog returns refers into this vector.
std::vector<std::string> loadWorldNames;

namespace {

struct Cell {
    uint8_t character;
    uint8_t colour;
};

// ---------------------------------------------------------------------------------------------
// The window frame: 19 rows of 51 cells at columns 4..54 of screen rows 3..21.

constexpr int kFrameLeft = 4;
constexpr int kFrameTop = 3;
constexpr int kFrameWidth = 51;
constexpr int kFrameRows = 19;

using FrameTemplate = std::array<std::array<Cell, kFrameWidth>, kFrameRows>;

// Highlights and shadows of the frame, by template row and screen column (inclusive).
struct ColourSpan {
    int row;
    int fromColumn;
    int toColumn;
    uint8_t colour;
};

// Each span sets the colour of columns fromColumn..toColumn (screen columns, inclusive) in one
// template row, after the characters have been placed in 0x07.
constexpr ColourSpan kFrameColours[] = {
    {0, 4, 13, 0x0F},   {0, 16, 17, 0x0F},  {0, 19, 19, 0x0F},  {0, 44, 44, 0x08},  {0, 46, 47, 0x08},
    {0, 50, 54, 0x08},  {1, 4, 4, 0x0F},    {1, 6, 6, 0x0F},    {1, 52, 52, 0x08},  {1, 54, 54, 0x08},
    {2, 4, 4, 0x0F},    {2, 6, 17, 0x0F},   {2, 20, 21, 0x0F},  {2, 23, 23, 0x0F},  {2, 48, 48, 0x08},
    {2, 50, 52, 0x08},  {3, 4, 4, 0x0F},    {3, 6, 6, 0x0F},    {3, 54, 54, 0x08},  {4, 4, 4, 0x0F},
    {4, 6, 7, 0x0F},    {5, 6, 6, 0x0F},    {6, 4, 4, 0x0F},    {7, 6, 6, 0x0F},    {10, 7, 7, 0x02},
    {10, 51, 51, 0x02}, {10, 52, 52, 0x0F}, {11, 52, 52, 0x0F}, {13, 52, 52, 0x0F}, {12, 52, 52, 0x0F},
    {12, 54, 54, 0x0F}, {14, 52, 52, 0x0F}, {14, 54, 54, 0x0F}, {16, 52, 52, 0x0F}, {16, 54, 54, 0x0F},
    {15, 4, 4, 0x08},   {15, 52, 52, 0x0F}, {15, 54, 54, 0x0F}, {17, 4, 4, 0x08},   {17, 52, 52, 0x0F},
    {17, 54, 54, 0x0F}, {18, 4, 8, 0x08},   {18, 11, 12, 0x08}, {18, 14, 14, 0x08}, {18, 39, 39, 0x0F},
    {18, 41, 42, 0x0F}, {18, 45, 54, 0x0F},
};

// One frame row from its five parts: outer edge, gap, inner edge, 45 fill cells, and mirrored.
constexpr std::array<uint8_t, kFrameWidth> frameRowCharacters(uint8_t outerLeft, uint8_t gap, uint8_t innerLeft,
                                                              uint8_t fill, uint8_t innerRight, uint8_t outerRight) {
    // Cells 3..47 (45 cells) take the fill. The gap character is mirrored at index 49, so the row
    // is symmetric apart from its edges.
    std::array<uint8_t, kFrameWidth> row{};
    row[0] = outerLeft;
    row[1] = gap;
    row[2] = innerLeft;
    for (int c = 3; c < kFrameWidth - 3; ++c) row[c] = fill;
    row[kFrameWidth - 3] = innerRight;
    row[kFrameWidth - 2] = gap;
    row[kFrameWidth - 1] = outerRight;
    return row;
}

constexpr FrameTemplate makeWindowFrameTemplate() {
    FrameTemplate frame{};
    for (int r = 0; r < kFrameRows; ++r) {
        std::array<uint8_t, kFrameWidth> characters{};
        if (r == 0) {
            characters = frameRowCharacters(0xC9, 0xCD, 0xD1, 0xCD, 0xD1, 0xBB);
        } else if (r == 2) {
            characters = frameRowCharacters(0xBA, ' ', 0xC6, 0xCD, 0xB5, 0xBA);
        } else if (r == 18) {
            characters = frameRowCharacters(0xC8, 0xCD, 0xCF, 0xCD, 0xCF, 0xBC);
        } else {
            characters = frameRowCharacters(0xBA, ' ', 0xB3, ' ', 0xB3, 0xBA);
            // Row 10 is the marked row, and its mark characters sit inside the inner edges at
            // indices 3 and 47.
            if (r == 10) {  // the marked row of the selected entry
                characters[3] = 0xAF;
                characters[kFrameWidth - 4] = 0xAE;
            }
        }
        for (int c = 0; c < kFrameWidth; ++c) frame[r][c] = {characters[c], 0x07};
    }
    for (const ColourSpan& span : kFrameColours) {
        // Screen columns are turned into template indices by subtracting kFrameLeft (4).
        for (int x = span.fromColumn; x <= span.toColumn; ++x) frame[span.row][x - kFrameLeft].colour = span.colour;
    }
    return frame;
}

constexpr FrameTemplate windowFrameTemplate = makeWindowFrameTemplate();

// ---------------------------------------------------------------------------------------------
// The scrolling list shared by Load World and Switch Boards.

constexpr int kListColumn = 9;
constexpr int kFrameInnerBorderColumn = 51;  // the last interior column of the frame's panel
constexpr int kLastScreenColumn = kScreenWidth - 1;

// Entries are printed as text, so a board title ends at a 0 byte in it; nothing passes `lastColumn`.
void printEntry(const DisplayMethod& display, int x, int y, uint8_t colour, std::string_view text, int lastColumn) {
    std::string shown(text.substr(0, text.find('\0')));
    if (lastColumn < x) return;
    const auto room = static_cast<std::size_t>(lastColumn - x + 1);
    if (shown.size() > room) shown.resize(room);
    display.print(x, y, colour, shown.c_str());
}

enum class ListKey { None, Enter, Esc };

// One pass of the list: redraw the entries around `selected`, read a key, move the selection.
ListKey scrollListPass(const std::vector<std::string>& entries, int& selected, int lastColumn,
                       const DisplayMethod& display) {
    // Frame rows 3 onwards are repainted so old entries are wiped, while the heading on the rows
    // above stays.
    const int count = static_cast<int>(entries.size());
    drawWindowFrame(3, 0, display);
    for (int row = kListFirstRow; row <= kListLastRow; ++row) {
        // The selected entry always falls on kListMarkedRow, and its neighbours fill the rows
        // above and below. Indices outside the list leave their rows blank.
        const int i = selected + row - kListMarkedRow;
        if (i >= 0 && i < count) printEntry(display, kListColumn, row, kListColour, entries[i], lastColumn);
    }
    const auto [code, afterZero] = readKey(display);
    // Extended codes only move the selection and keep the loop going. Of the plain codes, only
    // Enter and Esc end a pass with a result.
    if (afterZero) {
        moveListSelection(code, selected, count);
        return ListKey::None;
    }
    if (code == key::Enter) return ListKey::Enter;
    if (code == key::Esc) return ListKey::Esc;
    return ListKey::None;
}

// A world file name: at least four characters, a dot fourth from the end, and the extension
// after it in any case of letters.
bool isWorldFileName(std::string_view name, std::string_view extension) {
    // The name's last three characters are lowered and compared with extension byte by byte, so a
    // match needs the extension given in lower case. Callers must pass at least three characters;
    // loadWorldDialog checks this.
    if (name.size() < 4 || name[name.size() - 4] != '.') return false;
    for (int i = 0; i < 3; ++i) {
        const unsigned char c = static_cast<unsigned char>(name[name.size() - 3 + i]);
        if (std::tolower(c) != static_cast<unsigned char>(extension[i])) return false;
    }
    return true;
}

// Directory reading stops once this many names have matched, so later matches are never listed.
constexpr std::size_t kMaxWorldNames = 500;

// ---------------------------------------------------------------------------------------------
// The title box, 3 rows of 39 cells at columns 10..48 of screen rows 12..14.

constexpr int kTitleBoxLeft = 10;
constexpr int kTitleBoxTop = 12;
constexpr int kTitleBoxWidth = 39;
constexpr int kTitleFieldColumn = 12;
constexpr int kTitleFieldRow = 13;
constexpr std::size_t kMaxEnteredTitle = 34;

using TitleBoxTemplate = std::array<std::array<Cell, kTitleBoxWidth>, 3>;

constexpr TitleBoxTemplate makeTitleBoxTemplate() {
    TitleBoxTemplate box{};
    constexpr std::string_view heading = "Enter Title";
    for (int c = 0; c < kTitleBoxWidth; ++c) {
        const int x = kTitleBoxLeft + c;
        const bool left = c == 0;
        const bool right = c == kTitleBoxWidth - 1;

        uint8_t top = left ? 0xDA : right ? 0xBF : 0xC4;
        // The heading's 11 characters replace the top edge from index 14, at screen columns
        // 24..34.
        if (c >= 14 && c < 14 + static_cast<int>(heading.size())) top = static_cast<uint8_t>(heading[c - 14]);
        const uint8_t topColour = (x <= 13 || (x >= 24 && x <= 34)) ? 0x2F : 0x2A;
        box[0][c] = {top, topColour};

        const uint8_t middle = (left || right) ? 0xB3 : ' ';
        // The white field covers columns 12..46, wide enough for the 34 characters
        // enterTitleDialog accepts from column 12.
        const uint8_t middleColour = (x >= 12 && x <= 46) ? 0x0F : 0x2A;
        box[1][c] = {middle, middleColour};

        const uint8_t bottom = left ? 0xC0 : right ? 0xD9 : 0xC4;
        box[2][c] = {bottom, static_cast<uint8_t>(x >= 45 ? 0x2F : 0x2A)};
    }
    return box;
}

constexpr TitleBoxTemplate titleBoxTemplate = makeTitleBoxTemplate();

// ---------------------------------------------------------------------------------------------
// The character picker, 10 rows of 34 cells at columns 13..46 of screen rows 8..17.

constexpr int kPickerLeft = 13;
constexpr int kPickerTop = 8;
constexpr int kPickerWidth = 34;
constexpr int kPickerRows = 10;
constexpr int kPickerColumns = 32;
constexpr int kPickerCharacterRows = 8;
constexpr uint8_t kPickerHighlight = 0x0F;
constexpr uint8_t kPickerPlain = 0x0A;

using CharSelectTemplate = std::array<std::array<Cell, kPickerWidth>, kPickerRows>;

constexpr CharSelectTemplate makeCharSelectTemplate() {
    CharSelectTemplate picker{};
    constexpr std::string_view heading = "Select A Character";
    for (int c = 0; c < kPickerWidth; ++c) {
        const int x = kPickerLeft + c;
        const bool left = c == 0;
        const bool right = c == kPickerWidth - 1;

        uint8_t top = left ? 0xDA : right ? 0xBF : 0xC4;
        if (c >= 8 && c < 8 + static_cast<int>(heading.size())) top = static_cast<uint8_t>(heading[c - 8]);
        const uint8_t topColour = (x <= 17 || (x >= 21 && x <= 38)) ? 0x2F : 0x2A;
        picker[0][c] = {top, topColour};

        for (int r = 0; r < kPickerCharacterRows; ++r) {
            const int screenRow = kPickerTop + 1 + r;
            if (left) {
                picker[1 + r][c] = {0xB3, static_cast<uint8_t>(screenRow == 9 ? 0x2F : 0x2A)};
            } else if (right) {
                picker[1 + r][c] = {0xB3, static_cast<uint8_t>(screenRow == 16 ? 0x2F : 0x2A)};
            } else {
                // Interior cell c of character row r shows code 32r + c - 1, so the 8 rows of 32
                // show codes 0..255. For example, r = 2 and c = 5 show 68.
                picker[1 + r][c] = {static_cast<uint8_t>(kPickerColumns * r + c - 1), kPickerPlain};
            }
        }

        const uint8_t bottom = left ? 0xC0 : right ? 0xD9 : 0xC4;
        picker[kPickerRows - 1][c] = {bottom, static_cast<uint8_t>(x >= 42 ? 0x2F : 0x2A)};
    }
    return picker;
}

constexpr CharSelectTemplate charSelectTemplate = makeCharSelectTemplate();

// Where the picker reopens: column and row of the last highlighted character.
int pickerColumn = 0;
int pickerRow = 0;

template <std::size_t Width, std::size_t Rows>
void drawTemplate(const std::array<std::array<Cell, Width>, Rows>& cells, int left, int top,
                  const DisplayMethod& display) {
    for (std::size_t r = 0; r < Rows; ++r) {
        for (std::size_t c = 0; c < Width; ++c) {
            display.putch(left + static_cast<int>(c), top + static_cast<int>(r), cells[r][c].character,
                          cells[r][c].colour);
        }
    }
}

}  // namespace

void drawWindowFrame(int firstRow, int rowsCut, const DisplayMethod& display) {
    // Draws template rows from max(firstRow, 0) to kFrameRows - 1 - rowsCut. A negative rowsCut is
    // limited to the last row.
    const int first = std::max(firstRow, 0);
    const int last = std::min(kFrameRows - 1 - rowsCut, kFrameRows - 1);
    for (int r = first; r <= last; ++r) {
        for (int c = 0; c < kFrameWidth; ++c) {
            const Cell& cell = windowFrameTemplate[r][c];
            display.putch(kFrameLeft + c, kFrameTop + r, cell.character, cell.colour);
        }
    }
}

int loadWorldDialog(const char* extension, const DisplayMethod& display) {
    DIR* directory = opendir(".");
    // The directory is opened before the extension is checked, so the bad-extension path must
    // close it before returning -1.
    if (directory == nullptr) return -1;
    if (extension == nullptr || std::strlen(extension) != 3) {
        closedir(directory);
        return -1;
    }

    drawWindowFrame(0, 0, display);
    display.print(25, 4, kListColour, "Load World");

    loadWorldNames.clear();
    while (loadWorldNames.size() < kMaxWorldNames) {
        const dirent* entry = readdir(directory);
        if (entry == nullptr) break;
        // Unix names may be longer than a DOS name; they are kept whole so they can be opened.
        if (isWorldFileName(entry->d_name, extension)) loadWorldNames.emplace_back(entry->d_name);
    }
    closedir(directory);
    // Sorting happens after the 500-name cap, so the names shown are the first ones read in
    // directory order, then sorted.
    std::sort(loadWorldNames.begin(), loadWorldNames.end());  // std::string compares bytes as unsigned

    display.gotoxy(kListColumn, kListMarkedRow);
    int selected = 0;
    for (;;) {
        // Long names are cut at the frame's inner border on screen only.
        switch (scrollListPass(loadWorldNames, selected, kFrameInnerBorderColumn, display)) {
        // Enter on an empty list returns -1, the same as Esc; otherwise it returns an index into
        // loadWorldNames.
        case ListKey::Enter: return loadWorldNames.empty() ? -1 : selected;
        case ListKey::Esc: return -1;
        case ListKey::None: break;
        }
    }
}

int switchBoardsDialog(World& world, const EditorState& state, const DisplayMethod& display) {
    drawWindowFrame(0, 0, display);
    display.print(23, 4, kListColour, "Switch Boards");

    const int lastBoard = world.header.lastBoard;
    std::vector<std::string> entries;
    entries.reserve(static_cast<std::size_t>(lastBoard) + 2);
    // A board slot with no board shows as an empty line, so entry indices stay equal to board
    // numbers.
    for (int i = 0; i <= lastBoard; ++i) {
        const bool present = i < static_cast<int>(world.boards.size()) && world.boards[i] != nullptr;
        entries.push_back(present ? world.boards[i]->title : std::string());
    }
    entries.emplace_back("Add new board");
    const int addEntry = lastBoard + 1;

    // The list opens on the current board, clamped so that an out-of-range state.board lands on
    // the first board or on the add entry.
    int selected = std::clamp(state.board, 0, addEntry);
    display.gotoxy(kListColumn, kListMarkedRow);
    for (;;) {
        // Titles run over the frame's right border, but never off the screen.
        switch (scrollListPass(entries, selected, kLastScreenColumn, display)) {
        case ListKey::Esc: return -1;
        case ListKey::None: break;
        case ListKey::Enter:
            if (selected != addEntry) return selected;
            // On the add entry with no room, Enter is ignored and the loop continues.
            if (addEntry >= kMaxBoards) break;  // the world already has 256 boards
            {
                // The title is read before the world changes. lastBoard is raised and the board
                // vector grown only if it is too short, then the new board is placed at addEntry.
                const std::string title = enterTitleDialog(display);
                world.header.lastBoard = static_cast<uint16_t>(addEntry);
                if (static_cast<int>(world.boards.size()) <= addEntry) world.boards.resize(addEntry + 1);
                world.boards[addEntry] = newBoard(title);
                return addEntry;
            }
        }
    }
}

int chooseFromList(const std::string& heading, const std::vector<std::string>& entries, int selected,
                   const DisplayMethod& display) {
    drawWindowFrame(0, 0, display);
    // The heading is centred on column 29 but never starts left of the list column.
    display.print(std::max(29 - static_cast<int>(heading.size() / 2), kListColumn), 4, kListColour, heading.c_str());
    if (entries.empty()) selected = 0;
    // The selection is clamped to an existing entry, or to 0 for an empty list, on which Enter
    // then returns -1.
    selected = std::clamp(selected, 0, std::max(static_cast<int>(entries.size()) - 1, 0));
    display.gotoxy(kListColumn, kListMarkedRow);
    for (;;) {
        switch (scrollListPass(entries, selected, kLastScreenColumn, display)) {
        case ListKey::Enter: return entries.empty() ? -1 : selected;
        case ListKey::Esc: return -1;
        case ListKey::None: break;
        }
    }
}

// The box returns only on Enter with at least one character, so the result is never empty. x
// always equals 12 plus the title's length.
std::string enterTitleDialog(const DisplayMethod& display) {
    std::string title;
    drawTemplate(titleBoxTemplate, kTitleBoxLeft, kTitleBoxTop, display);
    int x = kTitleFieldColumn;
    for (;;) {
        display.gotoxy(x, kTitleFieldRow);
        const int code = display.getch();
        if (code == key::Backspace) {
            if (!title.empty()) {
                title.pop_back();
                --x;
                display.putch(x, kTitleFieldRow, ' ', 0x0F);
            }
        } else if (code == key::Enter) {
            if (!title.empty()) return title;
        } else if (title.size() < kMaxEnteredTitle && key::isPrintable(code)) {
            // The second code of a key without a character arrives here as a character, as the box reads codes singly.
            title.push_back(static_cast<char>(code));
            display.putch(x, kTitleFieldRow, code, 0x0F);
            ++x;
            display.gotoxy(x, kTitleFieldRow);
        }
    }
}

int selectCharacter(const DisplayMethod& display) {
    drawTemplate(charSelectTemplate, kPickerLeft, kPickerTop, display);
    for (;;) {
        // The screen cell and the character code come from the same row and column, matching the
        // template's 32r + c layout.
        const int x = kPickerLeft + 1 + pickerColumn;
        const int y = kPickerTop + 1 + pickerRow;
        const int character = kPickerColumns * pickerRow + pickerColumn;
        display.gotoxy(x, y);
        display.putch(x, y, character, kPickerHighlight);
        // The cell goes plain as soon as a key starts, before the code after the prefix is read.
        const int code = display.getch();
        display.putch(x, y, character, kPickerPlain);
        // Arrow keys are read as the prefix code followed by a second getch. Any other key, other
        // than Enter, leaves the position and loop unchanged.
        if (code == key::Prefix) {
            switch (display.getch()) {
            // Adding count - 1 before the modulo makes the moves wrap without going negative; for
            // example, Up from row 0 goes to row 7.
            case key::Up: pickerRow = (pickerRow + kPickerCharacterRows - 1) % kPickerCharacterRows; break;
            case key::Down: pickerRow = (pickerRow + 1) % kPickerCharacterRows; break;
            case key::Left: pickerColumn = (pickerColumn + kPickerColumns - 1) % kPickerColumns; break;
            case key::Right: pickerColumn = (pickerColumn + 1) % kPickerColumns; break;
            default: break;
            }
        } else if (code == key::Enter) {
            return character;
        }
    }
}

void resetCharacterPicker() {
    pickerColumn = 0;
    pickerRow = 0;
}

// Up and Down stop at the ends, and PgUp and PgDn jump 7. With count 0, PgDn gives min(selected +
// 7, -1) = -1, which the outer max raises to 0.
void moveListSelection(int extendedCode, int& selected, int count) {
    switch (extendedCode) {
    case key::Up:
        if (selected > 0) --selected;
        break;
    case key::Down:
        if (selected < count - 1) ++selected;
        break;
    case key::PgUp: selected = std::max(selected - 7, 0); break;
    case key::PgDn: selected = std::max(std::min(selected + 7, count - 1), 0); break;
    default: break;
    }
}
