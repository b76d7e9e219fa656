/*
 * Draws the editor screen: a side panel built at compile time from a text table and colour spans,
 * the live panel fields written over it, and board cells in their plain and highlighted looks.
 * drawSidebar paints the whole template and updatePanel then overwrites only the fields that
 * change, so the template has to be on screen before updatePanel's output makes sense. Board cells
 * take character and colour from cellAppearance for the board that state.board selects. Output
 * goes only through the DisplayMethod, and nothing is kept between calls.
 */
#include "screen/board_view.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "screen/screen_layout.h"
#include "world/elements.h"

namespace {

constexpr uint8_t kMarker = 0x17;      // light grey on blue
constexpr uint8_t kStatusText = 0x1C;  // light red on blue
constexpr uint8_t kDim = 0x18;         // dark grey on blue
constexpr uint8_t kBoardTitle = 0x70;

// One template cell: the character code and colour byte that putch is later given unchanged.
struct TemplateCell {
    uint8_t character;
    uint8_t colour;
};
using PanelRow = std::array<TemplateCell, kPanelWidth>;

// The texts of the panel rows; every row is exactly 20 characters wide.
constexpr std::array<std::string_view, kScreenHeight> kPanelText = {
    "                    ", " Morvane -          ",
    "                    ", "  L  Load  H  Help  ",
    "  S  Save  Q  Quit  ", "                    ",
    "  I  Info  W  World ", "  B  Switch Boards  ",
    "                    ", "   F1    Item       ",
    "   F2    Creature   ", "   F3    Terrain    ",
    "   F4    Enter Text ", "                    ",
    "  Space  Plot       ", "   Tab   Draw       ",
    "                    ", "  P  Pattern        ",
    "  C  Color          ", "  V  Blink          ",
    "                    ", " \xDB\xB2\xB1\xB0 \xCE\xB3            ",
    "                    ", " \xDF\xDF\xDF\xDF\xDF\xDF\xDF\xDF\xDF\xDF\xDF\xDF\xDF\xDF\xDF\xDF   ",
    "                    ",
};

// Paints panel columns [from, to] (screen columns) of one row.
constexpr void paint(PanelRow& row, int from, int to, uint8_t colour) {
    // Callers give screen columns and the index subtracts kPanelLeft, so the painted span is
    // from..to inclusive in screen terms.
    for (int x = from; x <= to; ++x) row[x - kPanelLeft].colour = colour;
}

// The static_assert below uses this to fail the build when a text row is not exactly kPanelWidth
// characters, which buildSidebarTemplate relies on when it indexes every row up to kPanelWidth.
constexpr bool allRowsFullWidth() {
    for (std::string_view row : kPanelText)
        if (row.size() != kPanelWidth) return false;
    return true;
}
static_assert(allRowsFullWidth());

constexpr std::array<PanelRow, kScreenHeight> buildSidebarTemplate() {
    std::array<PanelRow, kScreenHeight> rows{};
    for (int y = 0; y < kScreenHeight; ++y) {
        // Every cell starts in kPanelColour. The cast keeps bytes above 127 as codes 128-255
        // rather than negative chars.
        for (int i = 0; i < kPanelWidth; ++i) rows[y][i] = {static_cast<uint8_t>(kPanelText[y][i]), kPanelColour};
    }
    // Key names stand on coloured caps.
    paint(rows[3], 61, 63, kBrownCap), paint(rows[3], 70, 72, kBrownCap);
    paint(rows[4], 61, 63, kRedCap), paint(rows[4], 70, 72, kRedCap);
    paint(rows[6], 61, 63, kBrownCap), paint(rows[6], 70, 72, kBrownCap);
    paint(rows[7], 61, 63, kRedCap);
    paint(rows[9], 61, 67, kBrownCap);
    paint(rows[10], 61, 67, kRedCap);
    paint(rows[11], 61, 67, kBrownCap);
    paint(rows[12], 61, 67, kRedCap);
    paint(rows[14], 61, 67, kBrownCap);
    paint(rows[15], 61, 67, kRedCap);
    paint(rows[17], 61, 63, kBrownCap);
    paint(rows[18], 61, 63, kRedCap);
    paint(rows[19], 61, 63, kBrownCap);
    // The pattern row: fixed tiles in white on black, a blue separator, room for the backbuffer.
    paint(rows[21], 61, 66, 0x0F);
    paint(rows[21], 67, 67, 0x01);
    paint(rows[21], 68, 72, 0x0F);
    // The colour bar: foregrounds 0-15 in the upper halves, backgrounds 0-7 in the lower halves of 69-76.
    constexpr std::array<uint8_t, 16> kBar = {0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07,
                                              0x08, 0x19, 0x2A, 0x3B, 0x4C, 0x5D, 0x6E, 0x7F};
    // The 16 cells after the first in row 23 keep their text characters and take kBar's colours in
    // order.
    for (int i = 0; i < 16; ++i) rows[23][1 + i].colour = kBar[i];
    return rows;
}

// Evaluated once at compile time; drawSidebar only copies it out.
constexpr std::array<PanelRow, kScreenHeight> sidebarTemplate = buildSidebarTemplate();


// x advances even for clipped characters, so text starting left of the panel loses only its
// leading part and text past the last column is dropped.
void putPanelText(const DisplayMethod& display, int x, int y, std::string_view text, int colour) {
    for (char c : text) {
        if (x >= kPanelLeft && x < kScreenWidth) display.putch(x, y, static_cast<unsigned char>(c), colour);
        ++x;
    }
}

}  // namespace

// Rows are inclusive at both ends, and every column from kPanelLeft to the screen edge is
// overwritten.
void clearPanelRows(const DisplayMethod& display, int first, int last) {
    for (int y = first; y <= last; ++y)
        for (int x = kPanelLeft; x < kScreenWidth; ++x) display.putch(x, y, ' ', kPanelColour);
}

void drawSidebar(const DisplayMethod& display) {
    for (int y = 0; y < kScreenHeight; ++y) {
        for (int i = 0; i < kPanelWidth; ++i) {
            const TemplateCell& cell = sidebarTemplate[y][i];
            display.putch(kPanelLeft + i, y, cell.character, cell.colour);
        }
    }
}

// Overwrites only the changing fields of the panel that drawSidebar painted: status, mode labels,
// colour and pattern markers, the default-colour flag, the world title and the pattern backbuffer.
void updatePanel(const DisplayMethod& display, const EditorState& state, const World& world,
                 const PatternBuffer& patterns) {
    // The status is re-centred on every call. A wider status from an earlier call may have reached
    // these outer columns, so they are blanked first.
    for (int x : {62, 63, 76, 77}) display.putch(x, 0, ' ', kPanelColour);

    const Board* board = findBoard(world, state.board);
    // With no board for state.board, the count shows as 0.
    const unsigned lastStatus = board != nullptr ? board->info.lastStatus : 0;
    char status[64];
    const int written =
        std::snprintf(status, sizeof status, "(%d, %d) %u/150", state.cursorX + 1, state.cursorY + 1, lastStatus);
    // A failed snprintf (negative result) gives an empty string_view instead of a huge size.
    const std::string_view statusText(status, written > 0 ? static_cast<std::size_t>(written) : 0);
    // Centred on column 70. For example "(1, 1) 0/150" has 12 characters and starts at 64,
    // covering 64..75, while a 16-character status would cover 62..77.
    putPanelText(display, 70 - static_cast<int>(statusText.size() / 2), 0, statusText, kStatusText);

    putPanelText(display, 69, 15, "Draw", state.drawMode ? kLitColour : kPanelColour);
    putPanelText(display, 65, 19, "Blink", state.blink ? kLitColour : kPanelColour);

    // Each marker row is cleared over its full width first, so only the marker for the current
    // choice remains.
    for (int x = 61; x <= 76; ++x) display.putch(x, 22, ' ', kPanelColour);
    for (int x = 61; x <= 76; ++x) display.putch(x, 24, ' ', kPanelColour);
    for (int x = 61; x <= 77; ++x) display.putch(x, 20, ' ', kPanelColour);

    // Out-of-range choices are not drawn rather than drawn outside the panel.
    if (state.foreground >= 0 && state.foreground <= 15) display.putch(61 + state.foreground, 22, 0x1F, kMarker);
    if (state.background >= 0 && state.background <= 7) display.putch(69 + state.background, 24, 0x1E, kMarker);
    // The backbuffer markers sit one column further on, past the separator.
    const int p = state.pattern;
    // Slots 0-5 sit under columns 61-66. Later slots skip column 67, the separator, so slot 6 is
    // marked at 68.
    if (p >= 0 && p < kPatternSlots) display.putch(p <= 5 ? 61 + p : 62 + p, 20, 0x1F, kMarker);

    // Only the value 1 gives the lit 'D'; any other value gives the dim 'd'.
    if (state.defaultColours == 1)
        display.putch(78, 23, 'D', kLitColour);
    else
        display.putch(78, 23, 'd', kDim);

    const std::string& title = state.worldTitle;
    // At most 8 columns are used starting at 71: either the whole title, or its first five
    // characters followed by "..." at 76-78.
    if (title.size() <= 8) {
        display.print(71, 1, kMarker, title.c_str());
    } else {
        putPanelText(display, 71, 1, std::string_view(title).substr(0, 5), kMarker);
        putPanelText(display, 76, 1, "...", kPanelColour);
    }

    // substr caps the window title at 244 characters of the world title. A shorter title is taken
    // whole.
    const std::string windowTitle = "Morvane - " + title.substr(0, 244);
    display.titlebar(windowTitle.c_str());

    // Slot kFixedPatterns + k is paired with templates[k], so the template index starts at zero
    // while the slot index starts after the fixed patterns. Cell k lands at column 68 + k of row
    // 21.
    for (int k = 0; k < kPatternSlots - kFixedPatterns; ++k) {
        const PatternSlot& slot = patterns.slots[kFixedPatterns + k];
        const StatusElement* element = patterns.templates[k].get();
        const int colour = tileColour(slot.element, slot.colour, element);
        const int character = tileCharacter(slot.element, slot.colour, element, nullptr, 0, 0);
        display.putch(68 + k, 21, character, colour);
    }
}

// Cells off the board are ignored, so callers may pass neighbours of an edge cell.
void drawBoardCell(const DisplayMethod& display, const World& world, const EditorState& state, const TileGrid& grid,
                   const StatusMap& map, int x, int y) {
    if (!onBoard(x, y)) return;
    const CellLook look = cellAppearance(findBoard(world, state.board), grid, map, x, y);
    display.putch(x, y, look.character, look.colour);
}

void drawBoard(const DisplayMethod& display, const World& world, const EditorState& state, const TileGrid& grid,
               const StatusMap& map) {
    for (int y = 0; y < kBoardHeight; ++y)
        for (int x = 0; x < kBoardWidth; ++x) drawBoardCell(display, world, state, grid, map, x, y);
}

void drawCursorCell(const DisplayMethod& display, const World& world, const EditorState& state, const TileGrid& grid,
                    const StatusMap& map) {
    // The cursor cell is drawn highlighted at the cursor position stored in the editor state.
    drawHighlightedCell(display, world, state, grid, map, state.cursorX, state.cursorY);
}

// Draws a board cell with its foreground intensity flipped. When the flipped foreground would
// equal the upper nibble, grey 0x07 is used instead.
void drawHighlightedCell(const DisplayMethod& display, const World& world, const EditorState& state,
                         const TileGrid& grid, const StatusMap& map, int x, int y) {
    if (!onBoard(x, y)) return;
    const CellLook look = cellAppearance(findBoard(world, state.board), grid, map, x, y);
    const int plain = look.colour;
    const int character = look.character;

    // Flip the foreground's intensity; when that makes it vanish into the background, fall back to grey.
    const int foreground = plain & 0x0F;
    const int upper = (plain >> 4) & 0x0F;
    const int flipped = foreground <= 7 ? foreground + 8 : foreground - 8;
    // Example: 0x1E gives foreground 14, upper 1 and flipped 6, so 0x16. For 0x19, flipped 1
    // equals upper 1, so the cell is drawn in 0x07.
    const int highlight = flipped == upper ? 0x07 : upper * 16 + flipped;
    display.putch(x, y, character, highlight);
}

void redrawCursorArea(const DisplayMethod& display, const World& world, const EditorState& state, const TileGrid& grid,
                      const StatusMap& map) {
    // The 3x3 block around the cursor is redrawn in plain looks, which removes a highlight left
    // next to the cursor after it moves. Neighbours off the board are skipped inside
    // drawBoardCell.
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            drawBoardCell(display, world, state, grid, map, state.cursorX + dx, state.cursorY + dy);
}

void drawBoardTitle(const DisplayMethod& display, const World& world, const EditorState& state) {
    const Board* board = findBoard(world, state.board);
    // Nothing is drawn when state.board names no board.
    if (board == nullptr) return;
    // The title is printed as text: a 0 byte in it ends what is shown, and the centring.
    std::string shown = board->title.substr(0, board->title.find('\0'));
    // Centred on column 30. For example, a 20-character title starts at 20.
    int x = 30 - static_cast<int>(shown.size() / 2);
    // Only a title longer than any file holds can reach past the screen's edges; it is cut there.
    if (x < 0) {
        shown.erase(0, static_cast<std::size_t>(-x));
        x = 0;
    }
    // After any cut on the left, the title is trimmed so that x plus its length does not pass
    // kScreenWidth.
    const auto room = static_cast<std::size_t>(kScreenWidth - x);
    if (shown.size() > room) shown.resize(room);
    display.print(x, 0, kBoardTitle, shown.c_str());
}
