#include "screen/menus.h"

#include <array>
#include <cstdint>
#include <string_view>

#include "screen/screen_layout.h"
#include "world/elements.h"

namespace {

constexpr int kMenuTop = 3;
constexpr int kMenuRows = 17;
constexpr int kSampleColumn = 78;
constexpr int kHeadingColumn = 65;
constexpr uint8_t kHeadingColour = 0x1E;

// How a sample's colour follows the editor state.
enum class SampleColour {
    None,              // no sample
    Fixed,             // always `colour`
    DefaultOrCurrent,  // `colour` with default colours on, the current colour otherwise
    Current,
    Door,
};

struct MenuRow {
    std::string_view text;  // 20 cells
    uint8_t cap = 0;        // key cap colour of an entry row; 0 for headings and blanks
    int headingEnd = 0;     // last yellow column of a heading row; 0 elsewhere
    char key = 0;           // the accepted key; letters in either case, 0 when the entry selects nothing
    int element = -1;
    uint8_t sample = 0;
    SampleColour sampleColour = SampleColour::None;
    uint8_t colour = 0;
};

using Menu = std::array<MenuRow, kMenuRows>;

constexpr MenuRow blank{"                    "};

constexpr MenuRow heading(std::string_view text, int extraCells = 0) {
    std::size_t wordEnd = text.find_last_not_of(' ');
    return MenuRow{text, 0, static_cast<int>(wordEnd) + kPanelLeft + extraCells};
}

constexpr MenuRow entry(std::string_view text, uint8_t cap, char key, int element, uint8_t sample,
                        SampleColour sampleColour, uint8_t colour = 0) {
    return MenuRow{text, cap, 0, key, element, sample, sampleColour, colour};
}

constexpr MenuRow inert(std::string_view text, uint8_t cap) { return MenuRow{text, cap}; }

using enum SampleColour;

constexpr Menu itemsMenuTemplate = {
    heading("     Items:         "),
    entry("  Z  Player         ", kBrownCap, 'Z', element::Player, 0x02, Fixed, 0x1F),
    entry("  A  Ammo           ", kRedCap, 'A', element::Ammo, 0x84, DefaultOrCurrent, 0x03),
    entry("  T  Torch          ", kBrownCap, 'T', element::Torch, 0x9D, DefaultOrCurrent, 0x06),
    entry("  G  Gem            ", kRedCap, 'G', element::Gem, 0x04, Current),
    entry("  K  Key            ", kBrownCap, 'K', element::Key, 0x0C, Current),
    entry("  D  Door           ", kRedCap, 'D', element::Door, 0x0A, Door),
    entry("  S  Scroll         ", kBrownCap, 'S', element::Scroll, 0xE8, Fixed, 0x0F),
    entry("  P  Passage        ", kRedCap, 'P', element::Passage, 0xF0, Door),
    entry("  U  Duplicator     ", kBrownCap, 'U', element::Duplicator, 0xFA, DefaultOrCurrent, 0x0F),
    entry("  B  Bomb           ", kRedCap, 'B', element::Bomb, 0x0B, Current),
    entry("  E  Energizer      ", kBrownCap, 'E', element::Energizer, 0x7F, DefaultOrCurrent, 0x05),
    blank,
    heading("     Conveyors:     "),
    entry("  1  Clockwise      ", kRedCap, '1', element::Clockwise, '/', Current),
    entry("  2  Counter        ", kBrownCap, '2', element::Counter, '\\', Current),
    blank,
};

constexpr Menu creaturesMenuTemplate = {
    heading("     Creatures:     "),
    inert("  B  Bear           ", kBrownCap),
    inert("  R  Ruffian        ", kRedCap),
    entry("  O  Object         ", kBrownCap, 'O', element::Object, 0x01, Current),
    inert("  V  Slime          ", kRedCap),
    inert("  Y  Shark          ", kBrownCap),
    inert("  G  Spinning gun   ", kRedCap),
    inert("  P  Pusher         ", kBrownCap),
    inert("  L  Lion           ", kRedCap),
    inert("  T  Tiger          ", kBrownCap),
    heading("     Projectiles:   "),
    inert("  U  Bullet         ", kRedCap),
    inert("  A  Star           ", kBrownCap),
    heading("     Centipedes:    "),
    inert("  H  Head           ", kRedCap),
    inert("  S  Segment        ", kBrownCap),
    blank,
};

constexpr Menu terrainsMenuTemplate = {
    heading("     Terrains:      ", 1),  // yellow runs one cell past the colon here
    entry("  W  Water          ", kBrownCap, 'W', element::Water, 0xB0, DefaultOrCurrent, 0x9F),
    entry("  F  Forest         ", kRedCap, 'F', element::Forest, 0xB0, DefaultOrCurrent, 0x20),
    entry("  S  Solid          ", kBrownCap, 'S', element::Solid, 0xDB, Current),
    entry("  N  Normal         ", kRedCap, 'N', element::Normal, 0xB2, Current),
    entry("  B  Breakable      ", kBrownCap, 'B', element::Breakable, 0xB1, Current),
    entry("  O  Boulder        ", kRedCap, 'O', element::Boulder, 0xFE, Current),
    entry("  1  Slider (NS)    ", kBrownCap, '1', element::SliderNS, 0x12, Current),
    entry("  2  Slider (EW)    ", kRedCap, '2', element::SliderEW, 0x1D, Current),
    entry("  A  Fake           ", kBrownCap, 'A', element::Fake, 0xB2, Current),
    entry("  I  Invisible      ", kRedCap, 'I', element::Invisible, 0xB0, Current),
    inert("  L  Blink wall     ", kBrownCap),
    inert("  T  Transporter    ", kRedCap),
    entry("  R  Ricochet       ", kBrownCap, 'R', element::Ricochet, '*', DefaultOrCurrent, 0x0A),
    heading("     Special:       "),
    entry("  E  Board \"edge\"   ", kRedCap, 'E', element::BoardEdge, 'E', Fixed, 0x4C),
    blank,
};

constexpr bool rowsAreFullWidth(const Menu& menu) {
    for (const MenuRow& row : menu) {
        if (row.text.size() != kPanelWidth) return false;
    }
    return true;
}
static_assert(rowsAreFullWidth(itemsMenuTemplate) && rowsAreFullWidth(creaturesMenuTemplate) &&
              rowsAreFullWidth(terrainsMenuTemplate));

uint8_t cellColour(const MenuRow& row, int x) {
    if (row.cap != 0 && x >= 61 && x <= 63) return row.cap;
    if (row.headingEnd != 0 && x >= kHeadingColumn && x <= row.headingEnd) return kHeadingColour;
    return kPanelColour;
}

int sampleColour(const MenuRow& row, const EditorState& state) {
    const int current = currentColour(state) & 0xFF;
    switch (row.sampleColour) {
    case Fixed:
        return row.colour;
    case DefaultOrCurrent:
        return state.defaultColours ? row.colour : current;
    case Current:
        return current;
    case Door:
        // White on the dark variant of the foreground with default colours, else the current colour unblinking.
        return (state.defaultColours ? (state.foreground % 8) * 16 + 0x0F : state.background * 16 + state.foreground) &
               0xFF;
    case None:
        break;
    }
    return kPanelColour;
}

bool matchesKey(char key, int code) {
    if (key == 0) return false;
    if (key >= 'A' && key <= 'Z') return code == key || code == key - 'A' + 'a';
    return code == key;
}

// Draws the menu and waits for a listed key. Codes are matched singly as getch returns them, so the
// second code of an extended key is taken as a character (Down, 0 then 80, picks the P entry).
int runMenu(const Menu& menu, const DisplayMethod& display, const EditorState& state) {
    for (int r = 0; r < kMenuRows; ++r) {
        for (int c = 0; c < kPanelWidth; ++c) {
            const int x = kPanelLeft + c;
            display.putch(x, kMenuTop + r, static_cast<unsigned char>(menu[r].text[c]), cellColour(menu[r], x));
        }
    }
    for (int r = 0; r < kMenuRows; ++r) {
        if (menu[r].sampleColour != None)
            display.putch(kSampleColumn, kMenuTop + r, menu[r].sample, sampleColour(menu[r], state));
    }
    for (;;) {
        const int code = display.getch();
        if (code == key::Enter || code == key::Esc) return -1;
        for (const MenuRow& row : menu) {
            if (matchesKey(row.key, code)) return row.element;
        }
    }
}

}  // namespace

int itemsMenu(const DisplayMethod& display, const EditorState& state) {
    return runMenu(itemsMenuTemplate, display, state);
}

int creaturesMenu(const DisplayMethod& display, const EditorState& state) {
    return runMenu(creaturesMenuTemplate, display, state);
}

int terrainsMenu(const DisplayMethod& display, const EditorState& state) {
    return runMenu(terrainsMenuTemplate, display, state);
}
