// Random key sessions on the code editor: after every key the lines must hold together, fit the
// window, keep the cursor inside its line and keep every non-space character but those the key deletes.
#include <gtest/gtest.h>

#include <random>

#include "codeedit/code_editor.h"
#include "codeedit/line_list_checks.h"
#include "screen/dialogs.h"
#include "screen/display/memory_display.h"
#include "support/key_script.h"

namespace {

// Spaces are dropped because wrapping and joining lines move them around; the other characters
// must survive every key, in order.
std::string nonSpace(const std::string& text) {
    std::string out;
    for (char c : text)
        if (c != ' ') out += c;
    return out;
}

std::string allNonSpace(const LineList& list) {
    std::string out;
    for (const LineNode* node = list.first.get(); node; node = node->next.get()) out += nonSpace(node->text);
    return out;
}

// Non-space characters in front of the cursor, over all lines.
std::size_t nonSpaceBeforeCursor(const LineList& list, int column) {
    std::size_t count = 0;
    for (const LineNode* node = list.first.get(); node != list.current; node = node->next.get())
        count += nonSpace(node->text).size();
    return count + nonSpace(list.current->text.substr(0, column)).size();
}

// Case-blind check of the first five characters; the picker gives such a line a new number instead
// of typing a character.
bool isCharLine(const std::string& text) {
    if (text.size() < 5) return false;
    std::string head = text.substr(0, 5);
    for (char& c : head) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return head == "#char";
}

std::string startingCode(std::mt19937& random) {
    static const char* const pieces[] = {"#walk n",
                                         ":touch",
                                         "/n/s",
                                         "'note",
                                         "!yes;Go",
                                         "@name",
                                         "",
                                         "#char 1",
                                         "plain words to wrap",
                                         "aaaa bbbb cccc dddd eeee ffff gggg hhhh iii"};
    std::string code;
    for (int i = 0; i < 12; ++i) {
        // Three pieces in four end their line; the rest run into the next piece, which makes lines
        // of varied length.
        code += pieces[random() % std::size(pieces)];
        if (random() % 4 != 0) code += '\r';
    }
    return code + std::string(50, 'q') + " tail";  // a run broken at 43 characters
}

struct Key {
    int code;
    bool afterZero;
};

Key randomKey(std::mt19937& random) {
    static const char typedChars[] = "abcde      #:/!'xyz";
    static const int movements[] = {key::Up,   key::Down, key::Left, key::Right,
                                    key::Home, key::End,  key::PgUp, key::PgDn};
    int roll = static_cast<int>(random() % 100);
    // 40 in 100 rolls type a character, with spaces weighted by repetition; sizeof - 1 leaves out
    // the terminating nul.
    if (roll < 40) return {static_cast<unsigned char>(typedChars[random() % (sizeof typedChars - 1)]), false};
    if (roll < 41) return {0, false};  // a byte 0 typed as a character: it has no key of its own, see below
    if (roll < 46) return {key::Enter, false};
    if (roll < 60) return {key::Backspace, false};
    // afterZero marks keys that arrive as a 0 byte followed by a code, as Delete, movement, Insert
    // and the Alt keys do here.
    if (roll < 64) return {key::Delete, true};
    if (roll < 66) return {key::CtrlY, false};
    if (roll < 69) return {key::Tab, false};
    if (roll < 88) return {movements[random() % std::size(movements)], true};
    if (roll < 90) return {key::Insert, true};
    if (roll < 93) return {key::AltMinus, true};
    if (roll < 97) return {key::AltEquals, true};
    return {key::CtrlA, false};
}

void runSession(unsigned seed, int keyCount) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    memdisplay::reset();
    // The picker keeps its cursor between uses, so pickerColumn and pickerRow mirror it from a
    // reset start.
    resetCharacterPicker();
    int pickerColumn = 0;
    int pickerRow = 0;

    LineList list;
    const std::string code = startingCode(random);
    codeToLines(reinterpret_cast<const uint8_t*>(code.data()), code.size(), list);
    LineEditor editor = startLineEditor(&list, kObjectLineLength);

    for (int step = 0; step < keyCount; ++step) {
        Key k = randomKey(random);
        const std::string before = allNonSpace(list);
        const std::string line = list.current->text;
        const int column = editor.column;
        const std::size_t atCursor = nonSpaceBeforeCursor(list, column);
        // Overwrite applies only with insert mode off and the cursor inside the line; at the
        // line's end a key appends.
        const bool overwriting = !editor.insertMode && column < static_cast<int>(line.size());

        int typed = -1;  // the character a key types, if it types one
        if (!k.afterZero && k.code == key::CtrlA) {
            // Up to 39 moves are queued for the picker, wrapping at 32 columns and 8 rows as the
            // mirror assumes; Return then picks row * 32 + column, so row 2 and column 5 give 69.
            for (unsigned moves = random() % 40; moves > 0; --moves) {
                bool across = random() % 2 == 0;
                keys(across ? "<right>" : "<down>");
                if (across)
                    pickerColumn = (pickerColumn + 1) % 32;
                else
                    pickerRow = (pickerRow + 1) % 8;
            }
            keys("<ret>");
            typed = isCharLine(line) ? -1 : pickerRow * 32 + pickerColumn;
        } else if (!k.afterZero && k.code != key::Enter && k.code != key::Backspace && k.code != key::Tab &&
                   k.code != key::CtrlY) {
            typed = k.code;
        }

        if (k.code == 0 && !k.afterZero) {
            // Byte 0 reaches the editor only through the picker; typing it directly checks the same path.
            lineEditorKey(memdisplay::method, editor, 0, false);
        } else {
            lineEditorKey(memdisplay::method, editor, k.code, k.afterZero);
        }
        drawMarkedBands(memdisplay::method, editor);
        // Every queued picker key must have been consumed.
        ASSERT_EQ(memdisplay::pendingKeys(), 0u);

        ASSERT_EQ(linkFault(list), "") << "step " << step;
        ASSERT_TRUE(list.current) << "step " << step;
        for (const LineNode* node = list.first.get(); node; node = node->next.get())
            ASSERT_LE(node->text.size(), 43u) << "step " << step;
        ASSERT_GE(editor.column, 0);
        ASSERT_LE(editor.column, static_cast<int>(list.current->text.size())) << "step " << step;
        ASSERT_LE(codeSize(list), kMaxCodeLength);
        ASSERT_EQ(memdisplay::outOfRangeWrites(), 0);

        // What the key may do to the non-space characters, in order.
        const std::string after = allNonSpace(list);
        std::string expected = before;
        bool mayBeRefused = false;
        if (typed >= 0) {
            // Overwriting a non-space removes it first; typing a space adds nothing to the
            // non-space text.
            if (overwriting && line[column] != ' ') expected.erase(atCursor, 1);
            if (typed != ' ') expected.insert(expected.begin() + static_cast<long>(atCursor), static_cast<char>(typed));
            // With insert on, the key may be dropped, and that is accepted only if nothing changed
            // at all.
            mayBeRefused = !overwriting;  // a full line without a break, or wrap off, drops the character
        } else if (!k.afterZero && k.code == key::Backspace && column > 0) {
            if (line[column - 1] != ' ') expected.erase(atCursor - 1, 1);
        } else if (k.afterZero && k.code == key::Delete && column < static_cast<int>(line.size())) {
            if (line[column] != ' ') expected.erase(atCursor, 1);
        } else if (!k.afterZero && k.code == key::CtrlY) {
            // Ctrl-Y removes the whole current line, so the erase starts at the line's first
            // non-space character in allNonSpace, found by stepping back over those before the
            // cursor.
            expected.erase(atCursor - nonSpace(line.substr(0, column)).size(), nonSpace(line).size());
        } else if (!k.afterZero && k.code == key::CtrlA) {
            continue;  // a "#char" line takes a new number
        }
        if (mayBeRefused && after == before) continue;
        ASSERT_EQ(after, expected) << "step " << step << ", key " << k.code << (k.afterZero ? " after 0" : "");
    }
}

}  // namespace

TEST(CodeEditorRandom, EveryKeyKeepsTheLinesSound) {
    // Fixed seeds 1 to 24 with 4000 keys each make every run repeatable, and the seed trace names
    // a failing one.
    for (unsigned seed = 1; seed <= 24; ++seed) runSession(seed, 4000);
}
