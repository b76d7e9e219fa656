// The rows of the three element menus, one per entry: what the row shows, the key that picks it, the
// element it picks and the colour that element takes. The menus draw their samples from these rows
// and placement colours the tile it places from the same row.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "app/editor_state.h"
#include "world/element.h"

constexpr int kMenuRows = 17;

// How an element's colour follows the editor state.
enum class ColourRule : uint8_t {
    None,              // a row that picks nothing
    Fixed,             // always `colour`, whatever the flags
    DefaultOrCurrent,  // `colour` with default colours on, the current colour otherwise
    Current,           // the current colour, blink included
    Door,              // white on the dark variant of the foreground with default colours on, else current
};

struct MenuRow {
    std::string_view text;  // 20 cells
    uint8_t cap = 0;        // key cap colour of an entry row; 0 for headings and blanks
    int headingEnd = 0;     // last yellow column of a heading row; 0 elsewhere
    char key = 0;           // the accepted key; letters in either case, 0 when the entry selects nothing
    Element element = Element::Empty;  // what an entry row picks
    uint8_t sample = 0;  // the sample's character
    ColourRule colourRule = ColourRule::None;
    uint8_t colour = 0;     // for the Fixed and DefaultOrCurrent rules
    int sampleColour = -1;  // a fixed sample colour unlike the placed tile's, or -1
    // An entry the specified menus show but do not act on (no sample, its key ignored); the menus of
    // extended mode (-x) accept its key and place its element.
    bool extendedOnly = false;
};

using Menu = std::array<MenuRow, kMenuRows>;

extern const Menu itemsMenuTemplate;
extern const Menu creaturesMenuTemplate;
extern const Menu terrainsMenuTemplate;

// The row that picks `element` in any of the menus, or null when none does.
const MenuRow* findMenuRow(Element element);

// The colour the row's element takes when placed in this state.
int elementColour(const MenuRow& row, const EditorState& state);
