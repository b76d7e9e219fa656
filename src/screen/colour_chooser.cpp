/*
 * Runs a modal colour picker in a fixed box of samples: one row for each of the 8 backgrounds and
 * a 3-column sample for each of the 16 foregrounds, with a line of numbers and key names below.
 * chooseColour splits the incoming colour into foreground, background and blink, draws the box
 * once, then loops: it redraws the samples and the info line, places the cursor on the chosen
 * sample and reads a key. Only Enter writes the result back; Esc returns without touching it.
 * colourNumbers formats a colour for that info line.
 */
#include "screen/colour_chooser.h"

#include <cstdint>
#include <string_view>

namespace {

// A single-line box of 50 columns (5..54) by 12 rows (6..17): a sample row for each background, a
// rule, and the line of numbers and keys.
constexpr int kLeft = 5;
constexpr int kTop = 6;
constexpr int kWidth = 50;
constexpr int kSampleWidth = 3;  // the glyph between two cells that mark the chosen sample
constexpr int kForegrounds = 16;
constexpr int kBackgrounds = 8;
// From kTop = 6 this gives rule row 15, info row 16 and bottom row 17, and kRight is 54.
constexpr int kRuleRow = kTop + 1 + kBackgrounds;
constexpr int kInfoRow = kRuleRow + 1;
constexpr int kBottomRow = kInfoRow + 1;
constexpr int kRight = kLeft + kWidth - 1;
constexpr uint8_t kBoxColour = 0x2A;      // light green on green, as the character picker
constexpr uint8_t kHeadingColour = 0x2F;  // white on green
constexpr uint8_t kNumbersColour = 0x0F;
constexpr uint8_t kKeysColour = 0x0A;
constexpr uint8_t kSampleGlyph = 0xFE;  // a small square
constexpr uint8_t kMarkLeft = 0xAF;     // the window frame's marks
constexpr uint8_t kMarkRight = 0xAE;
constexpr int kBlink = 0x80;

// Writes each character with putch at consecutive columns, with no clipping.
void print(const DisplayMethod& display, int x, int y, std::string_view text, uint8_t colour) {
    for (std::size_t i = 0; i < text.size(); ++i)
        display.putch(x + static_cast<int>(i), y, static_cast<unsigned char>(text[i]), colour);
}

void drawHorizontal(const DisplayMethod& display, int y, uint8_t left, uint8_t right) {
    display.putch(kLeft, y, left, kBoxColour);
    for (int x = kLeft + 1; x < kRight; ++x) display.putch(x, y, 0xC4, kBoxColour);
    display.putch(kRight, y, right, kBoxColour);
}

// The heading is centred on the top edge: (50 - 17) / 2 = 16, so it starts at column 21. Side
// edges are skipped on the rule row because drawHorizontal supplies that row's end pieces.
void drawBox(const DisplayMethod& display) {
    drawHorizontal(display, kTop, 0xDA, 0xBF);
    constexpr std::string_view heading = " Select A Colour ";
    print(display, kLeft + (kWidth - static_cast<int>(heading.size())) / 2, kTop, heading, kHeadingColour);
    for (int y = kTop + 1; y < kBottomRow; ++y) {
        if (y == kRuleRow) continue;
        display.putch(kLeft, y, 0xB3, kBoxColour);
        display.putch(kRight, y, 0xB3, kBoxColour);
    }
    drawHorizontal(display, kRuleRow, 0xC3, 0xB4);
    drawHorizontal(display, kBottomRow, 0xC0, 0xD9);
}

// The marks stand out on the sample's own background: white, or black on grey.
uint8_t markColour(int background) { return background == 7 ? 0x70 : static_cast<uint8_t>(background << 4 | 0x0F); }

// Sample for foreground f starts at column 6 + 3f, so the 16 samples fill columns 6..53 inside the
// right edge at 54. The blink bit is applied to every sample while blink is on.
void drawSamples(const DisplayMethod& display, int chosenForeground, int chosenBackground, bool blink) {
    for (int background = 0; background < kBackgrounds; ++background) {
        for (int foreground = 0; foreground < kForegrounds; ++foreground) {
            const int x = kLeft + 1 + foreground * kSampleWidth;
            const int y = kTop + 1 + background;
            const auto colour = static_cast<uint8_t>(background << 4 | foreground | (blink ? kBlink : 0));
            const bool chosen = foreground == chosenForeground && background == chosenBackground;
            // Only the chosen sample gets marks on both sides. Other samples have blank side cells
            // in their own colour, so an earlier mark is erased on each redraw.
            display.putch(x, y, chosen ? kMarkLeft : ' ', chosen ? markColour(background) : colour);
            display.putch(x + 1, y, kSampleGlyph, colour);
            display.putch(x + 2, y, chosen ? kMarkRight : ' ', chosen ? markColour(background) : colour);
        }
    }
}

void drawInfo(const DisplayMethod& display, int colour) {
    // The row is blanked first because the numbers text is longer when " Blink" is present.
    for (int x = kLeft + 1; x < kRight; ++x) display.putch(x, kInfoRow, ' ', kNumbersColour);
    print(display, kLeft + 2, kInfoRow, colourNumbers(colour), kNumbersColour);
    constexpr std::string_view keys = "V blink  Enter  Esc";
    // Right-aligned: the 19-character key text starts at 54 - 1 - 19 = 34 and ends at 52.
    print(display, kRight - 1 - static_cast<int>(keys.size()), kInfoRow, keys, kKeysColour);
}

}  // namespace

std::string colourNumbers(int colour) {
    // The background is masked to 3 bits, so bit 7 only adds " Blink". For example, 0x9E gives "Fg
    // 14 Bg 1 Blink".
    std::string text = "Fg " + std::to_string(colour & 0x0F) + " Bg " + std::to_string((colour >> 4) & 0x07);
    if ((colour & kBlink) != 0) text += " Blink";
    return text;
}

bool chooseColour(int& colour, const DisplayMethod& display) {
    // Bits 4-6 give the background and bit 7 the blink flag. Bits outside these are dropped, and
    // any Enter result is rebuilt from the three parts.
    int foreground = colour & 0x0F;
    int background = (colour >> 4) & 0x07;
    bool blink = (colour & kBlink) != 0;
    drawBox(display);
    for (;;) {
        const int shown = background << 4 | foreground | (blink ? kBlink : 0);
        drawSamples(display, foreground, background, blink);
        drawInfo(display, shown);
        // The cursor sits on the sample glyph, one column past the start of the sample.
        display.gotoxy(kLeft + 2 + foreground * kSampleWidth, kTop + 1 + background);
        const auto [code, afterZero] = readKey(display);
        // Arrow codes are acted on only when afterZero is set. Other codes with that flag fall to
        // the default case and are ignored.
        if (afterZero) {
            switch (code) {
            // Adding count - 1 before the modulo keeps the result non-negative, so Up from
            // background 0 wraps to 7.
            case key::Up: background = (background + kBackgrounds - 1) % kBackgrounds; break;
            case key::Down: background = (background + 1) % kBackgrounds; break;
            case key::Left: foreground = (foreground + kForegrounds - 1) % kForegrounds; break;
            case key::Right: foreground = (foreground + 1) % kForegrounds; break;
            default: break;
            }
        } else if (code == 'V' || code == 'v') {
            blink = !blink;
        } else if (code == key::Enter) {
            colour = shown;
            return true;
        } else if (code == key::Esc) {
            return false;
        }
    }
}
