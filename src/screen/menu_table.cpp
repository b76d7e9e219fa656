/*
 * Defines the three element menus as compile-time tables of 17 rows each, built by small helpers
 * for headings, blanks, plain entries and entries that only extended mode acts on. The menus take
 * their text, key caps, heading colour and samples from these rows. findMenuRow and elementColour
 * let placement find an element's row and work out the colour its tile takes under the current
 * flags. A static_assert keeps every row exactly one panel wide.
 */
#include "screen/menu_table.h"

#include "screen/screen_layout.h"
#include "world/elements.h"

namespace {

// Twenty spaces, the panel's width, with no key, element or colour rule, so it picks nothing and
// shows no sample.
constexpr MenuRow blank{"                    "};

constexpr MenuRow heading(std::string_view text, int extraCells = 0) {
    // The yellow of a heading ends at its last non-space byte, counted from panel column 60: in "
    // Items:         " the colon is byte 10, so headingEnd is 70, and Terrains gives 73 + 1 = 74.
    std::size_t wordEnd = text.find_last_not_of(' ');
    return MenuRow{text, 0, static_cast<int>(wordEnd) + kPanelLeft + extraCells};
}

constexpr MenuRow entry(std::string_view text, uint8_t cap, char key, Element element, uint8_t sample,
                        ColourRule colourRule, uint8_t colour = 0, int sampleColour = -1) {
    // headingEnd stays 0, so only the key cap and not the heading yellow is painted on an entry
    // row; a sampleColour of -1 lets the sample follow the placed colour.
    return MenuRow{text, cap, 0, key, element, sample, colourRule, colour, sampleColour};
}

// Shown by the specified menus as text only; picked in extended mode.
constexpr MenuRow extendedOnly(std::string_view text, uint8_t cap, char key, Element element, uint8_t sample,
                               ColourRule colourRule, uint8_t colour = 0) {
    return MenuRow{text, cap, 0, key, element, sample, colourRule, colour, -1, true};
}

// The menus read text[c] for every c below kPanelWidth, so a shorter text would be read past its
// end and a longer one cut; the static_assert below checks every row at compile time.
constexpr bool rowsAreFullWidth(const Menu& menu) {
    for (const MenuRow& row : menu) {
        if (row.text.size() != kPanelWidth) return false;
    }
    return true;
}

}  // namespace

using enum ColourRule;

// Each template fills all 17 rows, the caps alternate brown and red down the panel, and the letter
// shown in each text is its key.
constexpr Menu itemsMenuTemplate = {
    heading("     Items:         "),
    entry("  Z  Player         ", kBrownCap, 'Z', Element::Player, 0x02, Fixed, 0x1F),
    entry("  A  Ammo           ", kRedCap, 'A', Element::Ammo, 0x84, DefaultOrCurrent, 0x03),
    entry("  T  Torch          ", kBrownCap, 'T', Element::Torch, 0x9D, DefaultOrCurrent, 0x06),
    entry("  G  Gem            ", kRedCap, 'G', Element::Gem, 0x04, Current),
    entry("  K  Key            ", kBrownCap, 'K', Element::Key, 0x0C, Current),
    entry("  D  Door           ", kRedCap, 'D', Element::Door, 0x0A, Door),
    // A scroll is white whatever the flags, like its sample.
    entry("  S  Scroll         ", kBrownCap, 'S', Element::Scroll, 0xE8, Fixed, 0x0F),
    entry("  P  Passage        ", kRedCap, 'P', Element::Passage, 0xF0, Door),
    entry("  U  Duplicator     ", kBrownCap, 'U', Element::Duplicator, 0xFA, DefaultOrCurrent, 0x0F),
    entry("  B  Bomb           ", kRedCap, 'B', Element::Bomb, 0x0B, Current),
    entry("  E  Energizer      ", kBrownCap, 'E', Element::Energizer, 0x7F, DefaultOrCurrent, 0x05),
    blank,
    heading("     Conveyors:     "),
    entry("  1  Clockwise      ", kRedCap, '1', Element::Clockwise, '/', Current),
    entry("  2  Counter        ", kBrownCap, '2', Element::Counter, '\\', Current),
    blank,
};

// Most rows here are extendedOnly, so the specified menu shows them as text only; there, Object is
// the one entry with a live key and sample.
constexpr Menu creaturesMenuTemplate = {
    heading("     Creatures:     "),
    extendedOnly("  B  Bear           ", kBrownCap, 'B', Element::Bear, 0x99, DefaultOrCurrent, 0x06),
    extendedOnly("  R  Ruffian        ", kRedCap, 'R', Element::Ruffian, 0x05, DefaultOrCurrent, 0x0D),
    entry("  O  Object         ", kBrownCap, 'O', Element::Object, 0x01, Current),
    extendedOnly("  V  Slime          ", kRedCap, 'V', Element::Slime, '*', Current),
    extendedOnly("  Y  Shark          ", kBrownCap, 'Y', Element::Shark, '^', DefaultOrCurrent, 0x07),
    extendedOnly("  G  Spinning gun   ", kRedCap, 'G', Element::SpinningGun, 0x18, Current),
    extendedOnly("  P  Pusher         ", kBrownCap, 'P', Element::Pusher, 0x1E, Current),
    extendedOnly("  L  Lion           ", kRedCap, 'L', Element::Lion, 0xEA, DefaultOrCurrent, 0x0C),
    extendedOnly("  T  Tiger          ", kBrownCap, 'T', Element::Tiger, 0xE3, DefaultOrCurrent, 0x0B),
    heading("     Projectiles:   "),
    extendedOnly("  U  Bullet         ", kRedCap, 'U', Element::Bullet, 0xF8, DefaultOrCurrent, 0x0F),
    extendedOnly("  A  Star           ", kBrownCap, 'A', Element::Star, '*', DefaultOrCurrent, 0x0F),
    heading("     Centipedes:    "),
    extendedOnly("  H  Head           ", kRedCap, 'H', Element::Head, 0xE9, Current),
    extendedOnly("  S  Segment        ", kBrownCap, 'S', Element::Segment, 'O', Current),
    blank,
};

constexpr Menu terrainsMenuTemplate = {
    heading("     Terrains:      ", 1),  // yellow runs one cell past the colon here
    entry("  W  Water          ", kBrownCap, 'W', Element::Water, 0xB0, DefaultOrCurrent, 0x9F),
    entry("  F  Forest         ", kRedCap, 'F', Element::Forest, 0xB0, DefaultOrCurrent, 0x20),
    entry("  S  Solid          ", kBrownCap, 'S', Element::Solid, 0xDB, Current),
    entry("  N  Normal         ", kRedCap, 'N', Element::Normal, 0xB2, Current),
    entry("  B  Breakable      ", kBrownCap, 'B', Element::Breakable, 0xB1, Current),
    entry("  O  Boulder        ", kRedCap, 'O', Element::Boulder, 0xFE, Current),
    entry("  1  Slider (NS)    ", kBrownCap, '1', Element::SliderNS, 0x12, Current),
    entry("  2  Slider (EW)    ", kRedCap, '2', Element::SliderEW, 0x1D, Current),
    entry("  A  Fake           ", kBrownCap, 'A', Element::Fake, 0xB2, Current),
    entry("  I  Invisible      ", kRedCap, 'I', Element::Invisible, 0xB0, Current),
    extendedOnly("  L  Blink wall     ", kBrownCap, 'L', Element::BlinkWall, 0xCE, Current),
    extendedOnly("  T  Transporter    ", kRedCap, 'T', Element::Transporter, '^', Current),
    entry("  R  Ricochet       ", kBrownCap, 'R', Element::Ricochet, '*', DefaultOrCurrent, 0x0A),
    heading("     Special:       "),
    // Placed grey whatever the flags; its sample shows it as the board draws an edge.
    entry("  E  Board \"edge\"   ", kRedCap, 'E', Element::BoardEdge, 'E', Fixed, 0x07, 0x4C),
    blank,
};

static_assert(rowsAreFullWidth(itemsMenuTemplate) && rowsAreFullWidth(creaturesMenuTemplate) &&
              rowsAreFullWidth(terrainsMenuTemplate));

const MenuRow* findMenuRow(Element element) {
    // Menus are searched in the order items, creatures, terrains, and the first row with a key and
    // that element wins. extendedOnly rows are found too, while headings and blanks, whose element
    // is Empty, are skipped by their zero key.
    for (const Menu* menu : {&itemsMenuTemplate, &creaturesMenuTemplate, &terrainsMenuTemplate}) {
        for (const MenuRow& row : *menu) {
            if (row.key != 0 && row.element == element) return &row;
        }
    }
    return nullptr;
}

int elementColour(const MenuRow& row, const EditorState& state) {
    switch (row.colourRule) {
    case Fixed: return row.colour;
    case DefaultOrCurrent: return state.defaultColours ? row.colour : currentColour(state);
    // White on the foreground's dark variant: foreground 0x0C gives 4 * 16 + 15 = 0x4F.
    case Door: return state.defaultColours ? (state.foreground % 8) * 16 + 0x0F : currentColour(state);
    case Current:
    case None: break;
    }
    // Current, None and any value outside the enum all take the current colour.
    return currentColour(state);
}
