/*
 * Checks the element menus of the editor against an in-memory display: a scripted key queue stands
 * in for the keyboard, each menu function draws onto memdisplay and returns the element its keys
 * chose, or nothing. Whole-screen tests compare every character and colour of a snapshot taken
 * while the menu waits for its first key, with column 78 left to the sample tests. Those sample
 * tests build an EditorState and read the character and colour drawn at column 78 of each row,
 * with default colours on and off. Key tests queue a script before opening a menu and compare the
 * returned element. Each case resets memdisplay, queues its keys and only then opens the menu,
 * since the menu reads the queue as soon as it is called.
 */
#include "screen/menus.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "screen/display/memory_display.h"
#include "support/key_script.h"
#include "support/test_support.h"
#include "support/screen_check.h"

namespace {

using MenuFunction = std::optional<Element> (*)(const DisplayMethod&, const EditorState&);
using ScreenShot = memdisplay::Snapshot;

// Fixture for tests that open a menu once or reset the display themselves between cases.
class MenuTest : public ::testing::Test {
protected:
    // Gives each test the display as memdisplay::reset leaves it, so nothing drawn or queued by an
    // earlier test reaches this one.
    void SetUp() override { memdisplay::reset(); }
};

// The screen while the menu waits for its key, opened on a new editor state: the template over panel
// rows 3 to 19 with its caps and headings; the samples in column 78 are checked below.
ScreenShot menuScreen(MenuFunction open) {
    // Resets again so the helper can be called on its own and always yields the first snapshot of
    // this menu alone.
    memdisplay::reset();
    // The snapshot key records the screen as the menu drew it before reading any key; Esc then
    // closes the menu so the call returns.
    keys("<snap><esc>");
    open(memdisplay::method, EditorState{});
    // Exactly one snapshot proves the menu read the snapshot key once and then stopped at Esc.
    EXPECT_EQ(memdisplay::snapshots().size(), 1u);
    // Returns an empty snapshot when none was taken, so a failing menu fails the expectations
    // below rather than indexing an empty vector.
    return memdisplay::snapshots().empty() ? ScreenShot{} : memdisplay::snapshots()[0];
}

// Both grids span the full 25 rows of 80 columns; the second grid gives one colour letter per
// cell, looked up in kEditorColours.
TEST_F(MenuTest, ItemsMenuWhole) {
    // The items panel starts at row 3 with its Items heading, lists eleven entries, leaves row 15
    // blank and heads the conveyors on row 16.
    expectScreen(menuScreen(itemsMenu),
                 {
                     "",
                     "",
                     "",
                     "                                                                 Items:",
                     "                                                              Z  Player       ☻",
                     "                                                              A  Ammo         ä",
                     "                                                              T  Torch        ¥",
                     "                                                              G  Gem          ♦",
                     "                                                              K  Key          ♀",
                     "                                                              D  Door         ◙",
                     "                                                              S  Scroll       Φ",
                     "                                                              P  Passage      ≡",
                     "                                                              U  Duplicator   ·",
                     "                                                              B  Bomb         ♂",
                     "                                                              E  Energizer    ⌂",
                     "",
                     "                                                                 Conveyors:",
                     "                                                              1  Clockwise    /",
                     "                                                              2  Counter      \\",
                     "",
                     "",
                     "",
                     "",
                     "",
                     "",
                 },
                 {
                     "kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk.k",
                     "kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk.k",
                     "kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk.k",
                     "kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkBBBBBYYYYYYBBBBBBB.B",
                     "kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkBoooBBBBBBBBBBBBBB.B",
                     "kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkBrrrBBBBBBBBBBBBBB.B",
                     "kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkBoooBBBBBBBBBBBBBB.B",
                     "kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkBrrrBBBBBBBBBBBBBB.B",
                     "kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkBoooBBBBBBBBBBBBBB.B",
                     "kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkBrrrBBBBBBBBBBBBBB.B",
                     "kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkBoooBBBBBBBBBBBBBB.B",
                     "kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkBrrrBBBBBBBBBBBBBB.B",
                     "kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkBoooBBBBBBBBBBBBBB.B",
                     "kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkBrrrBBBBBBBBBBBBBB.B",
                     "kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkBoooBBBBBBBBBBBBBB.B",
                     "kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkBBBBBBBBBBBBBBBBBB.B",
                     "kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkBBBBBYYYYYYYYYYBBB.B",
                     "kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkBrrrBBBBBBBBBBBBBB.B",
                     "kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkBoooBBBBBBBBBBBBBB.B",
                     "kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkBBBBBBBBBBBBBBBBBB.B",
                     "kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk.k",
                     "kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk.k",
                     "kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk.k",
                     "kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk.k",
                     "kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk.k",
                 },
                 kEditorColours);
}

// Here the entries run on without blank rows, and the Projectiles and Centipedes headings sit on
// rows 13 and 16 between them.
TEST_F(MenuTest, CreaturesMenuWhole) {
    // Only the object row shows a sample in this menu; the other creature rows end after the name,
    // which the later test at column 78 also requires.
    expectScreen(menuScreen(creaturesMenu),
                 {
                     "",
                     "",
                     "",
                     "                                                                 Creatures:",
                     "                                                              B  Bear",
                     "                                                              R  Ruffian",
                     "                                                              O  Object       ☺",
                     "                                                              V  Slime",
                     "                                                              Y  Shark",
                     "                                                              G  Spinning gun",
                     "                                                              P  Pusher",
                     "                                                              L  Lion",
                     "                                                              T  Tiger",
                     "                                                                 Projectiles:",
                     "                                                              U  Bullet",
                     "                                                              A  Star",
                     "                                                                 Centipedes:",
                     "                                                              H  Head",
                     "                                                              S  Segment",
                     "",
                     "",
                     "",
                     "",
                     "",
                     "",
                 },
                 {
                     "kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk.k",
                     "kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk.k",
                     "kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk.k",
                     "kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkBBBBBYYYYYYYYYYBBB.B",
                     "kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkBoooBBBBBBBBBBBBBB.B",
                     "kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkBrrrBBBBBBBBBBBBBB.B",
                     "kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkBoooBBBBBBBBBBBBBB.B",
                     "kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkBrrrBBBBBBBBBBBBBB.B",
                     "kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkBoooBBBBBBBBBBBBBB.B",
                     "kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkBrrrBBBBBBBBBBBBBB.B",
                     "kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkBoooBBBBBBBBBBBBBB.B",
                     "kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkBrrrBBBBBBBBBBBBBB.B",
                     "kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkBoooBBBBBBBBBBBBBB.B",
                     "kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkBBBBBYYYYYYYYYYYYB.B",
                     "kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkBrrrBBBBBBBBBBBBBB.B",
                     "kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkBoooBBBBBBBBBBBBBB.B",
                     "kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkBBBBBYYYYYYYYYYYBB.B",
                     "kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkBrrrBBBBBBBBBBBBBB.B",
                     "kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkBoooBBBBBBBBBBBBBB.B",
                     "kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkBBBBBBBBBBBBBBBBBB.B",
                     "kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk.k",
                     "kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk.k",
                     "kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk.k",
                     "kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk.k",
                     "kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk.k",
                 },
                 kEditorColours);
}

// The terrain list fills rows 4 to 16, with the Special heading on row 17 and the board edge entry
// on row 18.
TEST_F(MenuTest, TerrainsMenuWhole) {
    // Blink wall and transporter are the two terrain rows without a sample in this menu.
    expectScreen(menuScreen(terrainsMenu),
                 {
                     "",
                     "",
                     "",
                     "                                                                 Terrains:",
                     "                                                              W  Water        ░",
                     "                                                              F  Forest       ░",
                     "                                                              S  Solid        █",
                     "                                                              N  Normal       ▓",
                     "                                                              B  Breakable    ▒",
                     "                                                              O  Boulder      ■",
                     "                                                              1  Slider (NS)  ↕",
                     "                                                              2  Slider (EW)  ↔",
                     "                                                              A  Fake         ▓",
                     "                                                              I  Invisible    ░",
                     "                                                              L  Blink wall",
                     "                                                              T  Transporter",
                     "                                                              R  Ricochet     *",
                     "                                                                 Special:",
                     "                                                              E  Board \"edge\" E",
                     "",
                     "",
                     "",
                     "",
                     "",
                     "",
                 },
                 {
                     "kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk.k",
                     "kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk.k",
                     "kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk.k",
                     "kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkBBBBBYYYYYYYYYYBBB.B",
                     "kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkBoooBBBBBBBBBBBBBB.B",
                     "kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkBrrrBBBBBBBBBBBBBB.B",
                     "kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkBoooBBBBBBBBBBBBBB.B",
                     "kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkBrrrBBBBBBBBBBBBBB.B",
                     "kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkBoooBBBBBBBBBBBBBB.B",
                     "kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkBrrrBBBBBBBBBBBBBB.B",
                     "kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkBoooBBBBBBBBBBBBBB.B",
                     "kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkBrrrBBBBBBBBBBBBBB.B",
                     "kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkBoooBBBBBBBBBBBBBB.B",
                     "kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkBrrrBBBBBBBBBBBBBB.B",
                     "kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkBoooBBBBBBBBBBBBBB.B",
                     "kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkBrrrBBBBBBBBBBBBBB.B",
                     "kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkBoooBBBBBBBBBBBBBB.B",
                     "kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkBBBBBYYYYYYYYBBBBB.B",
                     "kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkBrrrBBBBBBBBBBBBBB.B",
                     "kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkBBBBBBBBBBBBBBBBBB.B",
                     "kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk.k",
                     "kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk.k",
                     "kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk.k",
                     "kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk.k",
                     "kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk.k",
                 },
                 kEditorColours);
}

// One expected sample: the menu, the row it is drawn on, and what column 78 holds there under each
// setting of defaultColours.
struct Sample {
    MenuFunction open;
    int row;
    int character;
    // Used when EditorState::defaultColours is 1.
    int colourWithDefaults;  // default colours on
    // Used when EditorState::defaultColours is 0.
    int colourWithout;       // default colours off
};

// The editor state used below: foreground 14 (yellow), background 1 (blue), blink on.
// Current colour 9Eh; the door colour is 6Fh with default colours and 1Eh without.
const Sample kSamples[] = {
    {itemsMenu, 4, 0x02, 0x1F, 0x1F},     {itemsMenu, 5, 0x84, 0x03, 0x9E},     {itemsMenu, 6, 0x9D, 0x06, 0x9E},
    {itemsMenu, 7, 0x04, 0x9E, 0x9E},     {itemsMenu, 8, 0x0C, 0x9E, 0x9E},     {itemsMenu, 9, 0x0A, 0x6F, 0x1E},
    {itemsMenu, 10, 0xE8, 0x0F, 0x0F},    {itemsMenu, 11, 0xF0, 0x6F, 0x1E},    {itemsMenu, 12, 0xFA, 0x0F, 0x9E},
    {itemsMenu, 13, 0x0B, 0x9E, 0x9E},    {itemsMenu, 14, 0x7F, 0x05, 0x9E},    {itemsMenu, 17, '/', 0x9E, 0x9E},
    {itemsMenu, 18, '\\', 0x9E, 0x9E},    {creaturesMenu, 6, 0x01, 0x9E, 0x9E}, {terrainsMenu, 4, 0xB0, 0x9F, 0x9E},
    {terrainsMenu, 5, 0xB0, 0x20, 0x9E},  {terrainsMenu, 6, 0xDB, 0x9E, 0x9E},  {terrainsMenu, 7, 0xB2, 0x9E, 0x9E},
    {terrainsMenu, 8, 0xB1, 0x9E, 0x9E},  {terrainsMenu, 9, 0xFE, 0x9E, 0x9E},  {terrainsMenu, 10, 0x12, 0x9E, 0x9E},
    {terrainsMenu, 11, 0x1D, 0x9E, 0x9E}, {terrainsMenu, 12, 0xB2, 0x9E, 0x9E}, {terrainsMenu, 13, 0xB0, 0x9E, 0x9E},
    {terrainsMenu, 16, '*', 0x0A, 0x9E},  {terrainsMenu, 18, 'E', 0x4C, 0x4C},
};

// For each setting of default colours, every sample is drawn from the same state and checked on
// its own freshly reset display.
TEST_F(MenuTest, SamplesTakeTheirColoursFromTheEditorState) {
    // Runs defaults on first, then off, reusing the same Sample table for both columns of expected
    // colours.
    for (int defaults : {1, 0}) {
        EditorState state;
        state.foreground = 14;
        state.background = 1;
        state.blink = 1;
        state.defaultColours = defaults;
        // With foreground 14, background 1 and blink set, the current colour works out as 80h
        // blink plus 10h background plus 0Eh foreground, giving 9Eh; samples that follow the state
        // expect that value.
        for (const Sample& s : kSamples) {
            // Reset per sample, so a menu's drawing from the previous case cannot be read at
            // column 78.
            memdisplay::reset();
            // A lone Esc closes the menu right after it draws, leaving its screen in memdisplay to
            // read.
            keys("<esc>");
            s.open(memdisplay::method, state);
            EXPECT_EQ(memdisplay::charAt(78, s.row), s.character) << "row " << s.row;
            EXPECT_EQ(memdisplay::colourAt(78, s.row), defaults ? s.colourWithDefaults : s.colourWithout)
                << "row " << s.row << " defaults " << defaults;
        }
    }
}

// Rows that hold a heading, a gap or an entry without a sample must show a blank cell in colour
// 1Fh at column 78.
TEST_F(MenuTest, RowsWithoutASampleShowTheTemplateAtColumn78) {
    struct Case {
        MenuFunction open;
        std::vector<int> rows;
    };
    // Foreground 12 differs from every state used above, so a blank that took the current colour
    // would fail the 1Fh check.
    EditorState state;
    state.foreground = 12;
    // The rows are the gaps in kSamples for each menu; all three menus are checked between rows 3
    // and 19.
    for (const Case& c : {Case{itemsMenu, {3, 15, 16, 19}},
                          Case{creaturesMenu, {3, 4, 5, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19}},
                          Case{terrainsMenu, {3, 14, 15, 17, 19}}}) {
        memdisplay::reset();
        keys("<esc>");
        c.open(memdisplay::method, state);
        for (int y : c.rows) {
            EXPECT_EQ(memdisplay::charAt(78, y), ' ') << y;
            EXPECT_EQ(memdisplay::colourAt(78, y), 0x1F) << y;
        }
    }
}

// Default colours off: the door sample takes the current colour without its blink bit, while the
// gem keeps it.
TEST_F(MenuTest, DoorColourDropsTheBlinkBitWithoutDefaultColours) {
    // Foreground 9 on background 7 with blink makes the current colour 80h + 70h + 09h, which is
    // F9h.
    EditorState state;
    state.defaultColours = 0;
    state.foreground = 9;
    state.background = 7;
    state.blink = 1;
    keys("<esc>");
    itemsMenu(memdisplay::method, state);
    // The gem follows the current colour as it stands, blink bit included.
    EXPECT_EQ(memdisplay::colourAt(78, 7), 0xF9);  // gem: the current colour, blinking
    // F9h with the 80h blink bit removed gives 79h.
    EXPECT_EQ(memdisplay::colourAt(78, 9), 0x79);  // door
    // Reuses the state with only default colours switched on; the display is not reset, so the
    // second drawing overwrites the first.
    state.defaultColours = 1;
    keys("<esc>");
    itemsMenu(memdisplay::method, state);
    // Foreground 9 less 8 gives background 1, under white F, hence 1Fh; with foreground 14 in
    // kSamples the same rule gives 6Fh.
    EXPECT_EQ(memdisplay::colourAt(78, 9), 0x1F);  // white on the dark variant of light blue
}

// A key script for a menu and the element it must return, or nullopt when the menu closes without
// a choice.
struct KeyCase {
    MenuFunction open;
    // Script in the key_script syntax: plain characters are typed as they are, names in angle
    // brackets stand for special keys.
    const char* keys;
    // Compared whole against the menu's return value, so nullopt and an element differ.
    std::optional<Element> result;
};

// Covers every listed key of the three menus in both cases, the leaving keys, extended keys read
// as characters, and listed but unselectable entries.
const KeyCase kKeyCases[] = {
    // Every entry of the items menu, upper and lower case.
    {itemsMenu, "Z", Element::Player},
    {itemsMenu, "z", Element::Player},
    {itemsMenu, "A", Element::Ammo},
    {itemsMenu, "a", Element::Ammo},
    {itemsMenu, "T", Element::Torch},
    {itemsMenu, "t", Element::Torch},
    {itemsMenu, "G", Element::Gem},
    {itemsMenu, "g", Element::Gem},
    {itemsMenu, "K", Element::Key},
    {itemsMenu, "k", Element::Key},
    {itemsMenu, "D", Element::Door},
    {itemsMenu, "d", Element::Door},
    {itemsMenu, "S", Element::Scroll},
    {itemsMenu, "s", Element::Scroll},
    {itemsMenu, "P", Element::Passage},
    {itemsMenu, "p", Element::Passage},
    {itemsMenu, "U", Element::Duplicator},
    {itemsMenu, "u", Element::Duplicator},
    {itemsMenu, "B", Element::Bomb},
    {itemsMenu, "b", Element::Bomb},
    {itemsMenu, "E", Element::Energizer},
    {itemsMenu, "e", Element::Energizer},
    {itemsMenu, "1", Element::Clockwise},
    {itemsMenu, "2", Element::Counter},
    // Enter and Esc leave; nothing is highlighted for Enter to confirm.
    {itemsMenu, "<ret>", std::nullopt},
    {itemsMenu, "<esc>", std::nullopt},
    {creaturesMenu, "<ret>", std::nullopt},
    {terrainsMenu, "<esc>", std::nullopt},
    // Extended keys: the 0 is skipped and the code is taken as a character.
    {itemsMenu, "<down>", Element::Passage},
    {creaturesMenu, "<end>", Element::Object},
    {terrainsMenu, "<end>", Element::Boulder},
    {itemsMenu, "<f1>x3!<154>g", Element::Gem},  // F1 is 59 (";"): unlisted
    // Creatures: only the object is selectable.
    {creaturesMenu, "BRVYGPLTUAHSbrvO", Element::Object},
    {creaturesMenu, "o", Element::Object},
    // Terrains.
    {terrainsMenu, "W", Element::Water},
    {terrainsMenu, "w", Element::Water},
    {terrainsMenu, "F", Element::Forest},
    {terrainsMenu, "f", Element::Forest},
    {terrainsMenu, "S", Element::Solid},
    {terrainsMenu, "s", Element::Solid},
    {terrainsMenu, "N", Element::Normal},
    {terrainsMenu, "n", Element::Normal},
    {terrainsMenu, "B", Element::Breakable},
    {terrainsMenu, "b", Element::Breakable},
    {terrainsMenu, "O", Element::Boulder},
    {terrainsMenu, "o", Element::Boulder},
    {terrainsMenu, "1", Element::SliderNS},
    {terrainsMenu, "2", Element::SliderEW},
    {terrainsMenu, "A", Element::Fake},
    {terrainsMenu, "a", Element::Fake},
    {terrainsMenu, "I", Element::Invisible},
    {terrainsMenu, "i", Element::Invisible},
    {terrainsMenu, "R", Element::Ricochet},
    {terrainsMenu, "r", Element::Ricochet},
    {terrainsMenu, "E", Element::BoardEdge},
    {terrainsMenu, "e", Element::BoardEdge},
    {terrainsMenu, "LTlt<ret>", std::nullopt},
};

// Each case queues its script, opens the menu on a default state and compares the result with the
// expected element.
TEST_F(MenuTest, KeysAreMatchedExactlyAsRead) {
    EditorState state;
    for (const KeyCase& c : kKeyCases) {
        // Reset per case, so no keys left from an earlier script are read by this menu.
        memdisplay::reset();
        keys(c.keys);
        // The menu must take keys one by one until one matches or leaves; in the F1 case F1, x, 3,
        // ! and the numbered key do nothing before g picks the gem.
        EXPECT_EQ(c.open(memdisplay::method, state), c.result) << "keys " << c.keys;
        // Every key was read: the keys before the last one left the menu open.
        EXPECT_EQ(memdisplay::pendingKeys(), 0u) << "keys " << c.keys;
    }
}

// The menus of extended mode take every key the creatures and terrains menus show, in either case,
// and draw a sample for each; the entries shared with the specified menus act as there.
TEST_F(MenuTest, ExtendedMenusPickEveryListedElement) {
    // Every creature key, mixed in case, picks its element here, unlike the specified creatures
    // menu where only O does; x and Z match nothing, so Esc ends that script with no choice.
    const KeyCase cases[] = {
        {extendedCreaturesMenu, "B", Element::Bear}, {extendedCreaturesMenu, "r", Element::Ruffian},       {extendedCreaturesMenu, "O", Element::Object},
        {extendedCreaturesMenu, "v", Element::Slime}, {extendedCreaturesMenu, "Y", Element::Shark},       {extendedCreaturesMenu, "g", Element::SpinningGun},
        {extendedCreaturesMenu, "P", Element::Pusher}, {extendedCreaturesMenu, "l", Element::Lion},       {extendedCreaturesMenu, "T", Element::Tiger},
        {extendedCreaturesMenu, "u", Element::Bullet}, {extendedCreaturesMenu, "A", Element::Star},       {extendedCreaturesMenu, "h", Element::Head},
        {extendedCreaturesMenu, "S", Element::Segment}, {extendedCreaturesMenu, "xZ<esc>", std::nullopt}, {extendedTerrainsMenu, "l", Element::BlinkWall},
        {extendedTerrainsMenu, "T", Element::Transporter},  {extendedTerrainsMenu, "w", Element::Water},        {extendedTerrainsMenu, "E", Element::BoardEdge},
    };
    // A default state: the key tests only compare returned elements, not colours.
    EditorState state;
    for (const KeyCase& c : cases) {
        memdisplay::reset();
        keys(c.keys);
        // No pendingKeys check here; each script ends on the key that decides the result.
        EXPECT_EQ(c.open(memdisplay::method, state), c.result) << "keys " << c.keys;
    }

    // Foreground 14 on blue, blinking: Lion takes 0Ch with default colours, Head the current colour.
    state.foreground = 14;
    // The same state as the sample tests, so the current colour is 9Eh again.
    state.background = 1;
    state.blink = 1;
    // Draws both extended menus once with default colours on and once off.
    for (int defaults : {1, 0}) {
        state.defaultColours = defaults;
        memdisplay::reset();
        keys("<esc>");
        extendedCreaturesMenu(memdisplay::method, state);
        // Every creature row except the headings on rows 13 and 16 and the object on row 6 is
        // required to show a sample.
        for (int y : {4, 5, 7, 8, 9, 10, 11, 12, 14, 15, 17, 18}) EXPECT_NE(memdisplay::charAt(78, y), ' ') << y;
        EXPECT_EQ(memdisplay::charAt(78, 11), 0xEA);
        // The lion takes its own colour 0Ch only with default colours; without them it takes the
        // current colour 9Eh.
        EXPECT_EQ(memdisplay::colourAt(78, 11), defaults ? 0x0C : 0x9E);
        // The head shows 9Eh under both settings, so it follows the current colour whatever
        // defaultColours is.
        EXPECT_EQ(memdisplay::colourAt(78, 17), 0x9E);
        memdisplay::reset();
        keys("<esc>");
        extendedTerrainsMenu(memdisplay::method, state);
        // Rows 14 and 15 are the blink wall and transporter rows, blank at column 78 in the
        // specified terrains menu but drawn in the extended one.
        EXPECT_EQ(memdisplay::charAt(78, 14), 0xCE);
        EXPECT_EQ(memdisplay::charAt(78, 15), '^');
    }
}

}  // namespace
