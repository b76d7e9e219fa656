#include "codeedit/word_wrap.h"

#include <gtest/gtest.h>

#include "codeedit/line_list_checks.h"

namespace {

using Lines = std::vector<std::string>;

struct WrapCase {
    const char* name;
    Lines before;
    int currentLine;
    std::string text;
    int position;
    int cursor;
    int wrapColumn;
    Lines after;
    int expectedLine;  // index of the line left current
    int expectedColumn;
};

int indexOfCurrent(const LineList& list) {
    int index = 0;
    for (const LineNode* node = list.first.get(); node; node = node->next.get(), ++index)
        if (node == list.current) return index;
    return -1;
}

void makeCurrent(LineList& list, int index) {
    list.current = list.first.get();
    while (index-- > 0) list.current = list.current->next.get();
}

const std::string b41(41, 'b');

const WrapCase wrapCases[] = {
    {"carried text becomes a new line before a command",
     {"one two th", "#end"},
     0,
     "r",
     10,
     10,
     10,
     {"one two", "thr", "#end"},
     1,
     3},
    {"carried text goes in front of a plain line",
     {"one two th", "ee ff"},
     0,
     "r",
     10,
     10,
     10,
     {"one two", "thr ee ff"},
     1,
     3},
    {"cursor before the break stays on its line",
     {"one two th", "ee ff"},
     0,
     "x",
     2,
     2,
     10,
     {"onxe two", "th ee ff"},
     0,
     3},
    {"a line within the wrap column just takes the text", {"abc", "next"}, 0, "xy", 1, 1, 10, {"axybc", "next"}, 0, 3},
    {"exactly the wrap column is not broken", {"abcdefghi"}, 0, "j", 9, 9, 10, {"abcdefghij"}, 0, 10},
    {"a break at index 0 leaves the line empty", {" abcdefghi"}, 0, "j", 10, 10, 10, {"", "abcdefghij"}, 1, 10},
    {"a cursor on the break stays at the end of the line", {"aaaa bbbbb"}, 0, "c", 4, 4, 10, {"aaaac", "bbbbb"}, 0, 5},
    {"a cursor inside the inserted text", {"xy"}, 0, "abc", 2, -2, 10, {"xyabc"}, 0, 3},
    {"wrapping on a later line leaves the lines before alone",
     {"keep", "one two th"},
     1,
     "r",
     10,
     10,
     10,
     {"keep", "one two", "thr"},
     2,
     3},
    {"a paragraph re-flows until a command line",
     {"aaa bbb cc", "dd eee fff", "gg hh", "#end"},
     0,
     "c",
     10,
     10,
     10,
     {"aaa bbb", "ccc dd", "eee fff", "gg hh", "#end"},
     1,
     3},
    {"a paragraph re-flows until a line takes the rest",
     {"aaa bbb cc", "dd", "ee"},
     0,
     "c",
     10,
     10,
     10,
     {"aaa bbb", "ccc dd", "ee"},
     1,
     3},
    // The rest of the last line of a paragraph becomes a new line as it is, even past the wrap column.
    {"a cursor carried to the end of a broken line",
     {"aa bb cc", "dddddd eeee"},
     0,
     "c",
     8,
     8,
     8,
     {"aa bb", "ccc", "dddddd eeee"},
     1,
     3},
    // Text that cannot be broken in the next plain line stays whole, in a line of its own before it.
    {"an unbreakable carry gets its own line",
     {"a bcdefghijklmn", "xyz"},
     0,
     "o",
     15,
     15,
     10,
     {"a", "bcdefghijklmno", "xyz"},
     1,
     14},
    {"an unbreakable carry with the cursor left behind",
     {"a bcdefghijklmn", "xyz"},
     0,
     "o",
     0,
     0,
     10,
     {"oa", "bcdefghijklmn", "xyz"},
     0,
     1},
    // The carry through a full plain line grows past a line's room; it is broken again, not kept whole.
    {"a long continuation is broken into lines that fit",
     {"a bbbbbbbb " + std::string(32, 'c'), "dd " + std::string(40, 'f')},
     0,
     "e",
     43,
     43,
     10,
     {"a", "bbbbbbbb", std::string(32, 'c') + "e dd", std::string(40, 'f')},
     2,
     33},
    {"no space before the wrap column changes nothing",
     {"abcdefghij", "next"},
     0,
     "k",
     10,
     10,
     10,
     {"abcdefghij", "next"},
     0,
     10},
    {"a word too long for any line refuses the wrap",
     {"a " + std::string(50, 'b')},
     0,
     "c",
     52,
     52,
     10,
     {"a " + std::string(50, 'b')},
     0,
     52},
};

}  // namespace

TEST(WordWrap, Cases) {
    for (const WrapCase& c : wrapCases) {
        SCOPED_TRACE(c.name);
        LineList list;
        fillLines(list, c.before);
        makeCurrent(list, c.currentLine);
        int column = wordWrapInsert(&list, c.text, c.position, c.cursor, c.wrapColumn, 42);
        EXPECT_EQ(lineTexts(list), c.after);
        EXPECT_EQ(indexOfCurrent(list), c.expectedLine);
        EXPECT_EQ(column, c.expectedColumn);
        EXPECT_EQ(linkFault(list), "");
    }
}

TEST(WordWrap, RefusalIsToldApartFromACursorColumn) {
    LineList list;
    fillLines(list, {" abcdefghi", "x"});
    EXPECT_EQ(wordWrapInsertChecked(&list, "j", 10, 10, 10, 42), std::optional<int>(10));
    fillLines(list, {"abcdefghij"});
    EXPECT_EQ(wordWrapInsertChecked(&list, "k", 10, 10, 10, 42), std::nullopt);
}

TEST(WordWrap, ArgumentsItCannotActOnGiveMinusOne) {
    LineList list;
    EXPECT_EQ(wordWrapInsert(&list, "a", 0, 0, 10, 42), -1);  // no current line
    EXPECT_EQ(wordWrapInsert(nullptr, "a", 0, 0, 10, 42), -1);
    fillLines(list, {"abc"});
    EXPECT_EQ(wordWrapInsert(&list, "a", 0, 0, 43, 42), -1);  // wrap column past the line length
    EXPECT_EQ(wordWrapInsert(&list, "a", 0, 0, 1, 1), -1);
    EXPECT_EQ(wordWrapInsert(&list, "a", 4, 4, 10, 42), -1);  // position past the end
    EXPECT_EQ(lineTexts(list), Lines{"abc"});
}

TEST(WordWrap, ACursorPastTheLineOrTheInsertedTextIsRefused) {
    // Each would wrap "one two th" + "r" at 7 with a cursor that no line of the outcome holds.
    struct Case {
        const char* what;
        int cursor;
    };
    for (Case c : {Case{"past the line", 11}, Case{"far past the line", 1000}, Case{"past the inserted text", -3},
                   Case{"far past the inserted text", -1000}}) {
        SCOPED_TRACE(c.what);
        LineList list;
        fillLines(list, {"one two th", "#end"});
        EXPECT_EQ(wordWrapInsert(&list, "r", 10, c.cursor, 10, 42), -1);
        EXPECT_EQ(wordWrapInsertChecked(&list, "r", 10, c.cursor, 10, 42), std::nullopt);
        EXPECT_EQ(lineTexts(list), (Lines{"one two th", "#end"}));
        EXPECT_EQ(list.current, list.first.get());
        EXPECT_EQ(linkFault(list), "");
    }
    // Also when the line would not even need a break.
    LineList list;
    fillLines(list, {"abc"});
    EXPECT_EQ(wordWrapInsert(&list, "x", 1, 4, 10, 42), -1);
    EXPECT_EQ(lineTexts(list), Lines{"abc"});
    // Both ends themselves are fine: the end of the line and the end of the inserted text.
    EXPECT_EQ(wordWrapInsert(&list, "x", 1, 3, 10, 42), 4);
    EXPECT_EQ(wordWrapInsert(&list, "yz", 0, -3, 10, 42), 2);
    EXPECT_EQ(lineTexts(list), Lines{"yzaxbc"});
}

TEST(WordWrap, PlainLines) {
    EXPECT_TRUE(isPlainLine("text"));
    EXPECT_TRUE(isPlainLine(" #indented"));
    EXPECT_FALSE(isPlainLine(""));
    for (char symbol : std::string("#/?:!$'@")) EXPECT_FALSE(isPlainLine(std::string(1, symbol) + "x")) << symbol;
}
