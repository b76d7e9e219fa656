// The editor's keys, one session at a time, checked on the lines, the cursor line and the column.
#include <gtest/gtest.h>

#include "codeedit/code_editor.h"
#include "codeedit/line_list_checks.h"
#include "screen/dialogs.h"
#include "screen/display/memory_display.h"

namespace {

using Lines = std::vector<std::string>;

// Adding 1000 marks an extended scan code, so extended keys and typed characters share one int
// list; the test loop splits them back with % 1000 and >= 1000, which holds while every code stays
// below 1000.
constexpr int X(int scanCode) { return 1000 + scanCode; }  // an extended key in a key script
constexpr int kInsertToggle = X(key::Insert);
constexpr int kWrapDown = X(key::AltMinus);

// Counts nodes from the first until it meets current, giving -1 if current is not among them, so a
// stray pointer fails the index check.
int indexOfCurrent(const LineList& list) {
    int index = 0;
    for (const LineNode* node = list.first.get(); node; node = node->next.get(), ++index)
        if (node == list.current) return index;
    return -1;
}

// One session: the lines, the line index and column it starts from, the keys pressed in order, and
// the lines, line index and column expected after.
struct KeyCase {
    const char* name;
    Lines before;
    int line;
    int column;
    std::vector<int> keys;
    Lines after;
    int expectedLine;
    int expectedColumn;
};

// Appends the text's bytes after any keys passed in, so typed("xyz", {kInsertToggle}) toggles
// insert mode before typing; unsigned char keeps each byte between 0 and 255, read as a plain key.
std::vector<int> typed(const std::string& text, std::vector<int> keys = {}) {
    for (unsigned char c : text) keys.push_back(c);
    return keys;
}

// s42 fills the 42-column line with no space to break at; words42 fills it with words, ending in
// the two-letter "ii" that a wrap carries down.
const std::string s42(42, 's');
const std::string words42 = "aaaa bbbb cccc dddd eeee ffff gggg hhhh ii";  // 42 characters

// Worked joins: "hello" and "world" give "hello world" with the cursor at 5 + 1 = 6; "aaa" joined
// to a 42-character line gives 46, so "iiii jj" re-wraps onto its own line before "#end"; Tab at
// column 42 of words42 carries "ii" down and leaves the cursor at 2 + 4 = 6.
const KeyCase keyCases[] = {
    {"up on the first line does nothing", {"one", "two"}, 0, 2, {X(key::Up)}, {"one", "two"}, 0, 2},
    {"down cuts the column to the line", {"long line", "ab"}, 0, 7, {X(key::Down)}, {"long line", "ab"}, 1, 2},
    {"pgup from the third of three lines goes to the first",
     {"a", "b", "cc"},
     2,
     2,
     {X(key::PgUp)},
     {"a", "b", "cc"},
     0,
     1},
    {"pgdn steps seven lines",
     {"0", "1", "2", "3", "4", "5", "6", "7", "8"},
     0,
     0,
     {X(key::PgDn)},
     {"0", "1", "2", "3", "4", "5", "6", "7", "8"},
     7,
     0},
    {"home and end", {"abcdef"}, 0, 3, {X(key::End)}, {"abcdef"}, 0, 6},
    {"home", {"abcdef"}, 0, 3, {X(key::Home)}, {"abcdef"}, 0, 0},
    {"left at column 0 of the first line goes to its end", {"abc", "d"}, 0, 0, {X(key::Left)}, {"abc", "d"}, 0, 3},
    {"left at column 0 goes to the end of the line before", {"abc", "d"}, 1, 0, {X(key::Left)}, {"abc", "d"}, 0, 3},
    {"right at the end of the last line goes to its column 0", {"abc", "d"}, 1, 1, {X(key::Right)}, {"abc", "d"}, 1, 0},
    {"right at the end goes to the next line", {"abc", "d"}, 0, 3, {X(key::Right)}, {"abc", "d"}, 1, 0},
    {"delete removes the character at the cursor", {"abc"}, 0, 1, {X(key::Delete)}, {"ac"}, 0, 1},
    {"delete at the end joins nothing", {"abc", "d"}, 0, 3, {X(key::Delete)}, {"abc", "d"}, 0, 3},
    {"backspace removes the character before", {"abc"}, 0, 2, {key::Backspace}, {"ac"}, 0, 1},
    {"backspace at column 0 of the first line", {"abc"}, 0, 0, {key::Backspace}, {"abc"}, 0, 0},
    {"backspace removes an empty line", {"abc", "", "x"}, 1, 0, {key::Backspace}, {"abc", "x"}, 0, 3},
    {"backspace removes an empty line before", {"", "abc"}, 1, 0, {key::Backspace}, {"abc"}, 0, 0},
    {"backspace joins a line to the one before", {"hello", "world"}, 1, 0, {key::Backspace}, {"hello world"}, 0, 6},
    {"a join adds no second space", {"hello ", "world"}, 1, 0, {key::Backspace}, {"hello world"}, 0, 6},
    {"a join re-flows through the wrap",
     {"aaa", "bbbb cccc dddd eeee ffff gggg hhhh iiii jj", "#end"},
     1,
     0,
     {key::Backspace},
     {"aaa bbbb cccc dddd eeee ffff gggg hhhh", "iiii jj", "#end"},
     0,
     4},
    {"backspace joins nothing with word wrap off",
     {"hello", "world"},
     1,
     0,
     {kWrapDown, kWrapDown, kWrapDown},
     {"hello", "world"},
     1,
     0},
    {"backspace joins nothing when the line before nearly fills the wrap column",
     {std::string(41, 'a'), "b"},
     1,
     0,
     {key::Backspace},
     {std::string(41, 'a'), "b"},
     1,
     0},
    {"enter splits the line at the cursor", {"abcdef"}, 0, 3, {key::Enter}, {"abc", "def"}, 1, 0},
    {"tab inserts four spaces", {"ab"}, 0, 1, {key::Tab}, {"a    b"}, 0, 5},
    {"tab inserts in overwrite mode too", {"ab"}, 0, 1, {kInsertToggle, key::Tab}, {"a    b"}, 0, 5},
    {"tab past the wrap column goes through the wrap",
     {words42},
     0,
     42,
     {key::Tab},
     {"aaaa bbbb cccc dddd eeee ffff gggg hhhh", "ii    "},
     1,
     6},
    {"ctrl-y moves to the following line", {"a", "b", "c"}, 1, 1, {key::CtrlY}, {"a", "c"}, 1, 0},
    {"ctrl-y on the last line moves to the one before", {"a", "b"}, 1, 1, {key::CtrlY}, {"a"}, 0, 0},
    {"ctrl-y on the only line empties it", {"abc"}, 0, 2, {key::CtrlY}, {""}, 0, 0},
    {"typing inserts at the cursor", {"ac"}, 0, 1, typed("b"), {"abc"}, 0, 2},
    {"overwrite replaces the character at the cursor", {"abc"}, 0, 1, typed("xyz", {kInsertToggle}), {"axyz"}, 0, 4},
    {"a full line drops a character with word wrap off", {s42}, 0, 42, typed("t", {X(key::AltEquals)}), {s42}, 0, 42},
    {"overwrite still replaces in a full line with word wrap off",
     {s42},
     0,
     0,
     typed("t", {X(key::AltEquals), kInsertToggle}),
     {"t" + s42.substr(1)},
     0,
     1},
    {"a full line without a space takes nothing", {s42}, 0, 42, typed("t"), {s42}, 0, 42},
    {"a full line carries its last word to the next line",
     {words42},
     0,
     42,
     typed("x"),
     {"aaaa bbbb cccc dddd eeee ffff gggg hhhh", "iix"},
     1,
     3},
    {"F1 types a semicolon and F10 a capital D", {""}, 0, 0, {X(key::F1), X(key::F10)}, {";D"}, 0, 2},
};

}  // namespace

TEST(LineEditorKeys, Cases) {
    for (const KeyCase& c : keyCases) {
        SCOPED_TRACE(c.name);
        memdisplay::reset();
        LineList list;
        fillLines(list, c.before);
        // fillLines leaves the first node current, so stepping forward line times reaches the
        // starting line.
        for (int i = 0; i < c.line; ++i) list.current = list.current->next.get();
        LineEditor editor = startLineEditor(&list, kObjectLineLength);
        // The column is set after startLineEditor, so the case's column is the one the keys see.
        editor.column = c.column;
        for (int code : c.keys) lineEditorKey(memdisplay::method, editor, code % 1000, code >= 1000);
        EXPECT_EQ(lineTexts(list), c.after);
        EXPECT_EQ(indexOfCurrent(list), c.expectedLine);
        EXPECT_EQ(editor.column, c.expectedColumn);
        // Beyond texts and position, each session must leave the links consistent in both
        // directions, with current inside the list.
        EXPECT_EQ(linkFault(list), "");
    }
}

TEST(LineEditorKeys, KeysMarkOnlyTheBandsTheyChange) {
    memdisplay::reset();
    LineList list;
    fillLines(list, {"a", "bc", "d"});
    list.current = list.first->next.get();
    LineEditor editor = startLineEditor(&list, kObjectLineLength);
    // Reads the three redraw flags as U, C and L and clears them, so each check sees only what the
    // one key since the last call set.
    auto marks = [&] {
        std::string m = std::string(editor.redrawUpper ? "U" : "") + (editor.redrawCursorRow ? "C" : "") +
                        (editor.redrawLower ? "L" : "");
        editor.redrawUpper = editor.redrawCursorRow = editor.redrawLower = false;
        return m;
    };
    // Discards whatever flags the editor started with.
    marks();
    lineEditorKey(memdisplay::method, editor, key::Right, true);
    EXPECT_EQ(marks(), "");  // a move within the line only moves the text cursor
    lineEditorKey(memdisplay::method, editor, 'x', false);
    EXPECT_EQ(marks(), "C");
    lineEditorKey(memdisplay::method, editor, key::PgDn, true);
    // Moving to another line marks all three bands.
    EXPECT_EQ(marks(), "UCL");
    lineEditorKey(memdisplay::method, editor, key::Down, true);  // on the last line: nothing happens
    EXPECT_EQ(marks(), "");
    lineEditorKey(memdisplay::method, editor, key::CtrlY, false);  // the last line: the one before comes up
    // Deleting the last line "d" makes "bc" current: the upper band loses a line and the cursor
    // row changes, while the lower band stays empty.
    EXPECT_EQ(marks(), "UC");
    lineEditorKey(memdisplay::method, editor, key::Up, true);
    // Discards the flags of the move up to "a".
    marks();
    lineEditorKey(memdisplay::method, editor, key::CtrlY, false);  // a line follows: it comes up
    // No line stands before "a", so the upper band is left unmarked.
    EXPECT_EQ(marks(), "CL");
    lineEditorKey(memdisplay::method, editor, key::CtrlY, false);  // the only line is emptied
    EXPECT_EQ(marks(), "C");
    EXPECT_EQ(lineTexts(list), Lines{""});

    // A full line: typing goes to the word wrap, which redraws the window even when it finds no
    // space to break at; with word wrap off the character is dropped without a redraw, but a Tab
    // that does not fit still redraws.
    fillLines(list, {s42});
    editor.column = 42;
    lineEditorKey(memdisplay::method, editor, 'x', false);
    EXPECT_EQ(marks(), "UCL");
    lineEditorKey(memdisplay::method, editor, key::Tab, false);
    EXPECT_EQ(marks(), "UCL");
    lineEditorKey(memdisplay::method, editor, key::AltEquals, true);
    EXPECT_EQ(marks(), "");
    lineEditorKey(memdisplay::method, editor, 'x', false);
    EXPECT_EQ(marks(), "");
    lineEditorKey(memdisplay::method, editor, key::Tab, false);
    EXPECT_EQ(marks(), "UCL");
    // None of these keys changed the 42 characters or moved the cursor off column 42.
    EXPECT_EQ(lineTexts(list), Lines{s42});
    EXPECT_EQ(editor.column, 42);
}
