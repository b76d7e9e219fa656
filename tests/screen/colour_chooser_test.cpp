/*
 * Checks the modal colour chooser and the colourNumbers label it shows. Keys are queued with
 * keys() before the call; "<snap>" captures the screen at that point in the script. chooseColour
 * returns true with the colour set on Enter and false with the colour untouched on Esc, and arrow
 * moves wrap within the 16 foregrounds and 8 backgrounds.
 */
#include "screen/colour_chooser.h"

#include <gtest/gtest.h>

#include <string>

#include "screen/display/memory_display.h"
#include "support/key_script.h"
#include "support/screen_check.h"

namespace {

const DisplayMethod& screen = memdisplay::method;

TEST(ColourChooser, ShowsEverySampleInItsColourAndTheChosenNumbers) {
    memdisplay::reset();
    int colour = 0x1E;
    // Snapshot, toggle blink, snapshot again, then Esc: the two snapshots differ only by blink,
    // and Esc discards the change.
    keys("<snap>v<snap><esc>");
    EXPECT_FALSE(chooseColour(colour, screen));
    EXPECT_EQ(colour, 0x1E) << "Esc keeps the colour";
    ASSERT_EQ(memdisplay::snapshots().size(), 2u);
    const auto& shot = memdisplay::snapshots()[0];
    // The chosen sample (foreground 14, background 1) is framed by the marks in row 8, background
    // 1's row.
    const std::string samples = " ■  ■  ■  ■  ■  ■  ■  ■  ■  ■  ■  ■  ■  ■  ■  ■ ";
    const std::string chosen = " ■  ■  ■  ■  ■  ■  ■  ■  ■  ■  ■  ■  ■  ■ »■« ■ ";
    const std::string box(48, 'v');
    expectScreen(shot,
                 {
                     "",
                     "",
                     "",
                     "",
                     "",
                     "",
                     "     ┌─────────────── Select A Colour ────────────────┐",
                     "     │" + samples + "│",
                     "     │" + chosen + "│",
                     "     │" + samples + "│",
                     "     │" + samples + "│",
                     "     │" + samples + "│",
                     "     │" + samples + "│",
                     "     │" + samples + "│",
                     "     │" + samples + "│",
                     "     ├────────────────────────────────────────────────┤",
                     "     │ Fg 14 Bg 1                 V blink  Enter  Esc │",
                     "     └────────────────────────────────────────────────┘",
                     "",
                     "",
                     "",
                     "",
                     "",
                     "",
                     "",
                 },
                 {
                     std::string(80, 'k'),
                     std::string(80, 'k'),
                     std::string(80, 'k'),
                     std::string(80, 'k'),
                     std::string(80, 'k'),
                     std::string(80, 'k'),
                     "kkkkkvvvvvvvvvvvvvvvvVVVVVVVVVVVVVVVVVvvvvvvvvvvvvvvvvvkkkkkkkkkkkkkkkkkkkkkkkkk",
                     "kkkkkv" + std::string(48, '.') + "vkkkkkkkkkkkkkkkkkkkkkkkkk",
                     "kkkkkv" + std::string(48, '.') + "vkkkkkkkkkkkkkkkkkkkkkkkkk",
                     "kkkkkv" + std::string(48, '.') + "vkkkkkkkkkkkkkkkkkkkkkkkkk",
                     "kkkkkv" + std::string(48, '.') + "vkkkkkkkkkkkkkkkkkkkkkkkkk",
                     "kkkkkv" + std::string(48, '.') + "vkkkkkkkkkkkkkkkkkkkkkkkkk",
                     "kkkkkv" + std::string(48, '.') + "vkkkkkkkkkkkkkkkkkkkkkkkkk",
                     "kkkkkv" + std::string(48, '.') + "vkkkkkkkkkkkkkkkkkkkkkkkkk",
                     "kkkkkv" + std::string(48, '.') + "vkkkkkkkkkkkkkkkkkkkkkkkkk",
                     "kkkkk" + box + "vvkkkkkkkkkkkkkkkkkkkkkkkkk",
                     "kkkkkvWWWWWWWWWWWWWWWWWWWWWWWWWWWWGGGGGGGGGGGGGGGGGGGWvkkkkkkkkkkkkkkkkkkkkkkkkk",
                     "kkkkk" + box + "vvkkkkkkkkkkkkkkkkkkkkkkkkk",
                     std::string(80, 'k'),
                     std::string(80, 'k'),
                     std::string(80, 'k'),
                     std::string(80, 'k'),
                     std::string(80, 'k'),
                     std::string(80, 'k'),
                     std::string(80, 'k'),
                 },
                 kEditorColours);
    // Each sample in its colour, the chosen one marked in white on its background; with blink on,
    // every sample blinks and the numbers say so.
    const auto& blinking = memdisplay::snapshots()[1];
    // Sample f on background b is at column 6 + 3f + 1 in row 7 + b, coloured 16b + f; for the
    // chosen 14 on 1 that is column 49, row 8, colour 0x1E. The blinking snapshot adds 128, and
    // the marker cell left of the chosen sample is 0x1F.
    for (int background = 0; background < 8; ++background) {
        for (int foreground = 0; foreground < 16; ++foreground) {
            SCOPED_TRACE(std::to_string(foreground) + " on " + std::to_string(background));
            const int x = 6 + foreground * 3;
            const int y = 7 + background;
            EXPECT_EQ(shot.colourAt(x + 1, y), background * 16 + foreground);
            EXPECT_EQ(blinking.colourAt(x + 1, y), 128 + background * 16 + foreground);
            const bool isChosen = foreground == 14 && background == 1;
            EXPECT_EQ(shot.colourAt(x, y), isChosen ? 0x1F : background * 16 + foreground);
        }
    }
    EXPECT_EQ(blinking.text(7, 16, 16), "Fg 14 Bg 1 Blink");
}

// Traced from the start colours: 0x3A moved down five times goes from background 3 to 8, which
// wraps to 0, giving 0x0A; 0x1E down twice is 0x3E and V adds blink for 0xBE; left and up from
// 0x00 wrap to foreground 15, background 7.
TEST(ColourChooser, ArrowsWrapVTogglesBlinkAndEnterChooses) {
    struct Case {
        int start;
        const char* script;
        int chosen;
    };
    const Case cases[] = {
        {0x0F, "<ret>", 0x0F},
        {0x0F, "<right><ret>", 0x00},                 // past the last foreground: the first
        {0x00, "<left><up><ret>", 0x7F},              // and the other way round
        {0x1E, "<down><down>V<ret>", 0xBE},           // blink on
        {0x9E, "v<left><ret>", 0x1D},                 // blink off
        {0x0F, "xZ<ins><home><f1><tab><ret>", 0x0F},  // other keys do nothing
        {0x3A, "<down><down><down><down><down><ret>", 0x0A},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        memdisplay::reset();
        int colour = c.start;
        keys(c.script);
        EXPECT_TRUE(chooseColour(colour, screen));
        EXPECT_EQ(colour, c.chosen);
        // Every scripted key was read, so the chooser stops at the first Enter and not before.
        EXPECT_EQ(memdisplay::pendingKeys(), 0u);
    }
}

// Low four bits are the foreground, the next three the background, the top bit adds "Blink": 0xF0
// is foreground 0, background 7, blinking.
TEST(ColourChooser, NumbersNameForegroundBackgroundAndBlink) {
    EXPECT_EQ(colourNumbers(0x0F), "Fg 15 Bg 0");
    EXPECT_EQ(colourNumbers(0x9E), "Fg 14 Bg 1 Blink");
    EXPECT_EQ(colourNumbers(0xF0), "Fg 0 Bg 7 Blink");
}

}  // namespace
