// The object code editor driven through the in-memory display: keys in, screen cells and code bytes out.
#include "codeedit/code_editor.h"

#include <gtest/gtest.h>

#include <functional>

#include "codeedit/line_list_checks.h"
#include "screen/dialogs.h"
#include "screen/display/memory_display.h"
#include "support/fixtures.h"
#include "support/key_script.h"
#include "support/screen_check.h"

namespace {

// A blank element holding `code`: the code editor reads nothing else of it.
StatusElement elementWithCode(const std::string& code) { return objectWithCode(code, StatusElement{}); }

// Checks that the length field agrees with the byte count before turning the bytes into a string,
// so every test that reads stored code also checks that the two stay in step.
std::string codeOf(const StatusElement& element) {
    EXPECT_EQ(element.codeLength, static_cast<int>(element.code.size()));
    return std::string(element.code.begin(), element.code.end());
}

// Opens the element's code, presses the scripted keys and then ESC, and gives back the stored code.
std::string editWith(StatusElement& element, const std::function<void()>& script) {
    // Both resets come before the script queues its keys, so no display state, queued key or
    // picker position from an earlier session carries over.
    memdisplay::reset();
    resetCharacterPicker();
    script();
    // ESC is queued after the scripted keys, so the editor works through all of them and then
    // leaves, storing the code.
    keys("<esc>");
    editObjectCode(memdisplay::method, element);
    EXPECT_EQ(memdisplay::pendingKeys(), 0u);
    EXPECT_EQ(memdisplay::outOfRangeWrites(), 0);
    return codeOf(element);
}

std::string editWith(const std::string& code, const std::function<void()>& script) {
    StatusElement element = elementWithCode(code);
    return editWith(element, script);
}

// Columns 9 to 50: the text of a line, short of the "«" that marks the cursor row.
std::string shownText(int row) { return memdisplay::rowBytes(row, 9, 50); }

// find_last_not_of gives npos when the text is all spaces, and npos + 1 wraps to 0, so erase(0)
// leaves it empty; for "ab  " it gives 1 and erase(2) leaves "ab".
std::string trimmed(std::string text) {
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

}  // namespace

// Leaving at once stores the code as the editor split it: a last line gains a carriage return, a
// run of 50 becomes lines of 43 and 7, and a 43-character line is followed by an extra empty line.
TEST(CodeEditor, OpeningAndLeavingKeepsTheCode) {
    const std::string run50(50, 'x');
    const std::string line43(43, 'y');
    struct Case {
        std::string code;
        std::string stored;
    } cases[] = {
        {"", ""},
        {"\r\r", "\r\r"},
        {"abc", "abc\r"},
        {"#end\r:touch\r", "#end\r:touch\r"},
        {run50, run50.substr(0, 43) + "\r" + run50.substr(43) + "\r"},
        {line43 + "\r", line43 + "\r\r"},
        {std::string("a\nb\0c\r", 6), std::string("a\nb\0c\r", 6)},  // bytes 10 and 0 stay in their line
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.code));
        EXPECT_EQ(editWith(c.code, [] {}), c.stored);
    }
}

TEST(CodeEditor, CodeOpensAsLines) {
    LineList list;
    const std::string code = std::string(50, 'x') + "\r\rend";
    // The run splits at 43, the first carriage return ends the 7-character rest, the second ends
    // an empty line, and "end" becomes a last line though no carriage return follows it.
    codeToLines(reinterpret_cast<const uint8_t*>(code.data()), code.size(), list);
    EXPECT_EQ(lineTexts(list), (std::vector<std::string>{std::string(43, 'x'), std::string(7, 'x'), "", "end"}));
}

TEST(CodeEditor, ABoundElementOpensAsEmptyCodeOfItsOwn) {
    StatusElement element;
    // With a negative length the editor opens on empty text, and on leaving the typed line is
    // stored with its carriage return and a matching length.
    element.codeLength = -2;
    EXPECT_EQ(editWith(element, [] { keys("#end"); }), "#end\r");
}

TEST(CodeEditor, DrawsTheWindowPanelAndLines) {
    StatusElement element = elementWithCode("@bob\r#walk n\r:touch\r");
    memdisplay::reset();
    // Down puts the cursor on "#walk n", End puts it after the line's last character, and ESC
    // leaves.
    keys("<down><end><esc>");
    editObjectCode(memdisplay::method, element);

    // The cursor line on the middle row, the line before it above, the rest below, "~" at both ends;
    // the side panel names the keys.
    expectScreen(memdisplay::snapshot(),
                 {
                     "",
                     "",
                     "",
                     "    ╔═╤═════════════════════════════════════════════╤═╗",
                     "    ║ │                Object Editor                │ ║       ESC",
                     "    ║ ╞═════════════════════════════════════════════╡ ║        Exit OOP editor",
                     "    ║ │                                             │ ║",
                     "    ║ │                                             │ ║       INS",
                     "    ║ │                                             │ ║        Insert mode: on",
                     "    ║ │                                             │ ║",
                     "    ║ │                                             │ ║       alt +/-",
                     "    ║ │  ~                                          │ ║        Wordwrap at: 42",
                     "    ║ │  @bob                                       │ ║",
                     "    ║ │» #walk n                                   «│ ║       ctrl-y",
                     "    ║ │  :touch                                     │ ║        Delete line",
                     "    ║ │  ~                                          │ ║",
                     "    ║ │                                             │ ║       ctrl-a",
                     "    ║ │                                             │ ║        Insert ascii",
                     "    ║ │                                             │ ║",
                     "    ║ │                                             │ ║",
                     "    ║ │                                             │ ║",
                     "    ╚═╧═════════════════════════════════════════════╧═╝",
                     "",
                     "",
                     "",
                 },
                 {
                     "kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk",
                     "kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk",
                     "kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk",
                     "kkkkWWWWWWWWWWwwWWwWwwwwwwwwwwwwwwwwwwwwwwwwdwddwwdddddkkkkkBBBBBBBBBBBBBBBBBBBB",
                     "kkkkWwWwwwwwwwwwwwwwwwwGGGGGGGGGGGGGwwwwwwwwwwwwwwwwdwdkkkkkBoooooBBBBBBBBBBBBBB",
                     "kkkkWwWWWWWWWWWWWWwwWWwWwwwwwwwwwwwwwwwwwwwwwwwwdwdddwwkkkkkBBBBBBBBBBBBBBBBBBBB",
                     "kkkkWwWwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwdkkkkkBBBBBBBBBBBBBBBBBBBB",
                     "kkkkWwWWwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwkkkkkBrrrrrBBBBBBBBBBBBBB",
                     "kkkkwwWwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwkkkkkBBBBBBBBBBBBBBBBYYBB",
                     "kkkkWwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwkkkkkBBBBBBBBBBBBBBBBBBBB",
                     "kkkkwwWwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwkkkkkBoooooooooBBBBBBBBBB",
                     "kkkkwwwwwGwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwkkkkkBBBBBBBBBBBBBBBBYYBB",
                     "kkkkwwwwwybbbwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwkkkkkBBBBBBBBBBBBBBBBBBBB",
                     "kkkkwwwgwyggggwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwgWwwkkkkkBrrrrrrrrBBBBBBBBBBB",
                     "kkkkwwwwwyRRRRRwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwWwwkkkkkBBBBBBBBBBBBBBBBBBBB",
                     "kkkkwwwwwGwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwWwWkkkkkBBBBBBBBBBBBBBBBBBBB",
                     "kkkkwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwWwwkkkkkBooooooooBBBBBBBBBBB",
                     "kkkkwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwWwWkkkkkBBBBBBBBBBBBBBBBBBBB",
                     "kkkkdwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwWwWkkkkkBBBBBBBBBBBBBBBBBBBB",
                     "kkkkwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwWwWkkkkkBBBBBBBBBBBBBBBBBBBB",
                     "kkkkdwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwWwWkkkkkkkkkkkkkkkkkkkkkkkkk",
                     "kkkkdddddwwddwdwwwwwwwwwwwwwwwwwwwwwwwwWwWWwwWWWWWWWWWWkkkkkkkkkkkkkkkkkkkkkkkkk",
                     "kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk",
                     "kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk",
                     "kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk",
                 },
                 kEditorColours);
    // Line text starts at column 9, and End leaves the cursor after the 7 characters of "#walk n".
    EXPECT_EQ(memdisplay::cursorX(), 9 + 7);
    EXPECT_EQ(memdisplay::cursorY(), 13);
}

TEST(CodeEditor, EndMarkersFollowTheBands) {
    std::string code;
    for (char c = 'a'; c <= 'j'; ++c) code += std::string(1, c) + "\r";
    StatusElement element = elementWithCode(code);
    memdisplay::reset();
    keys("<esc>");
    editObjectCode(memdisplay::method, element);
    EXPECT_EQ(trimmed(shownText(12)), "~");  // on the first line
    // With the cursor on "a", rows 14 to 20 hold "b" to "h", so the lower band is full and no end
    // marker fits.
    for (int row = 14; row <= 20; ++row) EXPECT_NE(trimmed(shownText(row)), "~") << row;
    EXPECT_EQ(trimmed(shownText(20)), "h");

    memdisplay::reset();
    keys("<pgdn><pgdn>");  // on "j", the last line: the upper band is full
    keys("<esc>");
    editObjectCode(memdisplay::method, element);
    // PgDn steps seven lines, to "h", and the second stops at "j"; the upper rows 6 to 12 then
    // hold "c" to "i".
    EXPECT_EQ(trimmed(shownText(13)), "j");
    EXPECT_EQ(trimmed(shownText(6)), "c");
    EXPECT_EQ(trimmed(shownText(14)), "~");
}

TEST(CodeEditor, RedrawnBandsLoseTheirOldText) {
    StatusElement element = elementWithCode("first line\rsecond\r");
    memdisplay::reset();
    keys("<down><ctrl-y>");  // the last line goes: the first becomes the cursor line
    keys("<esc>");
    editObjectCode(memdisplay::method, element);
    EXPECT_EQ(trimmed(shownText(13)), "first line");
    EXPECT_EQ(trimmed(shownText(12)), "~");
    EXPECT_EQ(trimmed(shownText(11)), "");  // the "~" drawn above "first line" before is gone
    EXPECT_EQ(codeOf(element), "first line\r");
}

TEST(CodeEditor, WordWrapColumnAndInsertModeShowInThePanel) {
    struct Case {
        const char* keys;
        std::string insertShown;
        std::string wrapShown;  // screen row 11 from column 60
    } cases[] = {
        {"", "on", "   Wordwrap at: 42"},
        {"<alt-minus>", "on", "   Wordwrap at: 41"},
        {"<alt-equals>", "on", "   Wordwrap off   "},
        {"<alt-equals><alt-equals>", "on", "   Wordwrap at: 1 "},
        {"<alt-equals><alt-equals><alt-minus>", "on", "   Wordwrap off   "},
        {"<alt-equals><alt-minus>", "on", "   Wordwrap at: 42"},
        {"<ins>", "off", "   Wordwrap at: 42"},
        {"<ins><ins>", "on ", "   Wordwrap at: 42"},
    };
    // By the expected values, Alt-minus lowers the wrap column and Alt-equals raises it; past 42
    // comes "off" and then 1, while Alt-minus goes from 1 to off and from off to 42.
    for (const Case& c : cases) {
        StatusElement element;
        editWith(element, [&] { keys(c.keys); });
        // Only as many cells as the expected text are read, so "on " also checks that the "f" of
        // the "off" drawn earlier in the session is cleared.
        EXPECT_EQ(memdisplay::text(76, 8, c.insertShown.size()), c.insertShown);
        EXPECT_EQ(memdisplay::text(60, 11, 18), c.wrapShown);
        // Index 12 of the expected text is 'o' only for "off", so the check lands on column 72,
        // where "off" starts, or on column 76, where the number starts.
        EXPECT_EQ(memdisplay::colourAt(c.wrapShown[12] == 'o' ? 72 : 76, 11), 0x1e) << c.wrapShown;
    }
}

TEST(CodeEditor, WritingAProgramWrapsJoinsAndDeletes) {
    StatusElement element;
    editWith(element, [] {
        keys("@guard<ret>#walk n<ret>:touch<ret>");
        // The word that passes column 42 moves to a line of its own.
        keys("Halt! Who goes there? State your business, traveller.<ret>oops");
        keys("<ctrl-y>");                      // the last line goes; the cursor returns to the message
        keys("<up><end>" + times(5, "<bs>"));  // " your"
        keys("<down><home><bs>");              // the join re-wraps: "business," comes up, "traveller." stays
    });
    // The join gives 27 + 1 + 20 = 48 characters: "business," still fits within 42, but
    // "traveller." would not, so it keeps a line of its own.
    EXPECT_EQ(codeOf(element),
              "@guard\r#walk n\r:touch\r"
              "Halt! Who goes there? State business,\r"
              "traveller.\r");
    // "Halt! Who goes there? State" is 27 characters and the join adds one space, so the lower
    // line's text begins at column 28.
    EXPECT_EQ(memdisplay::cursorX(), 9 + 28);  // the cursor stays at the join
    EXPECT_EQ(trimmed(shownText(13)), "Halt! Who goes there? State business,");
    EXPECT_EQ(trimmed(shownText(14)), "traveller.");
}

TEST(CodeEditor, BackspaceJoinsAndPlacesTheCursorAtTheJoin) {
    StatusElement element = elementWithCode("hello\rworld\r");
    editWith(element, [] { keys("<down><bs>"); });
    EXPECT_EQ(codeOf(element), "hello world\r");
    // "hello" is 5 characters and the join adds a space, so the cursor sits at column 6, on the
    // "w".
    EXPECT_EQ(memdisplay::cursorX(), 9 + 6);
    EXPECT_EQ(trimmed(shownText(13)), "hello world");
    EXPECT_EQ(trimmed(shownText(14)), "~");
}

TEST(CodeEditor, InsertAsciiSetsTheNumberOfACharLine) {
    StatusElement element = elementWithCode("#CHAR 12\r");
    editWith(element, [] {
        keys("<ctrl-a><right><right><ret>");  // code 2
    });
    // On a #CHAR line the picked code replaces the number rather than being typed; the picker
    // starts at code 0 after the reset, and two steps right give 2.
    EXPECT_EQ(codeOf(element), "#CHAR 2\r");
    EXPECT_EQ(memdisplay::cursorX(), 9 + 7);
    EXPECT_EQ(memdisplay::charAt(14, 9), ' ');  // the picker is gone from the window
}

TEST(CodeEditor, InsertAsciiTypesAnyCharacterIncludingZeroAndCarriageReturn) {
    StatusElement element = elementWithCode("ab\r");
    editWith(element, [] {
        keys("<right><ctrl-a><ret>");                       // code 0
        keys("<ctrl-a><right><ret>");                       // code 1: the picker reopens where it was left
        keys("<ctrl-a>" + times(12, "<right>") + "<ret>");  // code 13
    });
    // Code 0 went in at column 1; the picker then sat on 0, so one step gives 1, and twelve more
    // from there give 13, which lands before "b".
    EXPECT_EQ(codeOf(element), std::string("a\0\1\rb\r", 6));
    // The byte 0 at text column 1 is drawn on the cursor row as cell character 0.
    EXPECT_EQ(memdisplay::charAt(10, 13), 0);

    // Code 13 in a line becomes a line break when the code opens again.
    editWith(element, [] { keys("<down>"); });
    // The reopened code splits at the inner code 13, so Down reaches "b" on the cursor row.
    EXPECT_EQ(trimmed(shownText(13)), "b");
}

TEST(CodeEditor, CodeNeverGrowsPastWhatALengthFieldHolds) {
    const std::string line(41, 'a');
    std::string code;
    // 780 lines of 41 characters plus a carriage return each: 780 × 42 = 32760 bytes.
    for (int i = 0; i < 780; ++i) code += line + "\r";  // 32760 bytes
    StatusElement element = elementWithCode(code);
    editWith(element, [] {
        // End on the first line, then Enter adds an empty line, which costs one carriage return.
        keys("<end><ret>");                   // 32761
        keys("bb");                           // 32763
        keys("<tab>");                        // 32767
        keys("c");                            // refused from here on
        // Enter, Tab and the picked code 0 would each pass 32767 and are refused; Backspace
        // removes the last of the four spaces, freeing one byte.
        keys("<ret><tab><ctrl-a><ret><bs>");  // 32766: room for one more
        keys("cd");
    });
    EXPECT_EQ(element.codeLength, 32767);
    // The new line holds "bb", the three spaces left of the Tab, and "c": 32760 + 1 + 6 = 32767.
    EXPECT_EQ(codeOf(element), line + "\r" + "bb   c\r" + code.substr(42));
}

TEST(CodeEditor, CodeThatOpensPastTheLimitIsKeptWhenItCannotBeStored) {
    // Broken into lines of 43, this code takes more bytes than a length field holds.
    const std::string code(32767, 'z');
    // Split into lines of 43, 32767 bytes make 762 full lines and one of a single byte, so 763
    // carriage returns would bring the stored size to 33530.
    StatusElement element = elementWithCode(code);
    editWith(element, [] {
        keys("x");  // refused: the text is already past the limit
        keys("<ctrl-y>");
    });
    // After Ctrl-Y the text still needs 33530 - 44 = 33486 bytes, so leaving keeps the original
    // code untouched.
    EXPECT_EQ(codeOf(element), code);

    // Brought back under the limit, it is stored as edited.
    element = elementWithCode(code);
    editWith(element, [] { keys(times(40, "<ctrl-y>")); });
    // Ctrl-Y on the first line takes it and moves to the following one, so 40 presses remove 40
    // full lines: 32767 - 1720 + 723 carriage returns = 31770 bytes.
    EXPECT_EQ(element.codeLength, 32767 - 40 * 43 + (763 - 40));
}
