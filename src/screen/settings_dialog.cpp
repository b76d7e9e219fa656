/*
 * Builds and runs the settings dialogs: a vector of SettingsRow values, each of a RowKind, shown
 * as a green label and a white value inside the list dialog's frame. settingsDialog hands the rows
 * to runListDialog. Enter on a row calls act, which toggles, cycles, opens a chooser or edits the
 * value in place in a one-line field, and calls the row's apply only when the value has changed.
 * Rows are changed through the caller's vector, so the caller reads the results from it after the
 * dialog closes.
 */
#include "screen/settings_dialog.h"

#include <algorithm>
#include <utility>

#include "screen/colour_chooser.h"
#include "screen/dialogs.h"
#include "screen/list_dialog.h"

namespace {

constexpr int kLabelColumn = kListDialogTextColumn;
constexpr int kValueColumn = 30;
constexpr int kValueWidth = kListDialogLastColumn + 1 - kValueColumn;
constexpr uint8_t kLabelColour = 0x0A;
constexpr uint8_t kValueColour = 0x0F;
constexpr uint8_t kFieldColour = 0x1F;
constexpr uint8_t kUntouchedColour = 0x70;  // a number not yet typed over: the first digit replaces it
constexpr uint8_t kColourSample = 0xFE;     // a small square, as the colour chooser shows it

void drawRow(const DisplayMethod& display, const SettingsRow& row, int y, bool chosen) {
    const uint8_t label = chosen ? kListChosenColour : kLabelColour;
    const uint8_t value = chosen ? kListChosenColour : kValueColour;
    // A label takes columns 9 to 28 at most, leaving column 29 blank before the value.
    putListText(display, kLabelColumn, y, row.label, label, kValueColumn - 1 - kLabelColumn);
    if (row.kind == RowKind::Character || row.kind == RowKind::Colour) {
        // A colour's sample keeps its own colour on the chosen row too.
        if (row.kind == RowKind::Character)
            display.putch(kValueColumn, y, row.number & 0xFF, value);
        else
            display.putch(kValueColumn, y, kColourSample, row.number & 0xFF);
        // The character or colour sample stands on column 30, and the text follows after a blank
        // at column 32, two cells shorter.
        putListText(display, kValueColumn + 2, y, rowValueText(row), value, kValueWidth - 2);
        return;
    }
    putListText(display, kValueColumn, y, rowValueText(row), value, kValueWidth);
}

void drawField(const DisplayMethod& display, int y, const std::string& text, uint8_t colour) {
    for (int i = 0; i < kValueWidth; ++i) display.putch(kValueColumn + i, y, ' ', colour);
    // A text longer than the field shows its end, where typing goes on.
    const std::size_t room = kValueWidth - 1;
    const std::string_view shown =
        text.size() > room ? std::string_view(text).substr(text.size() - room) : std::string_view(text);
    putListText(display, kValueColumn, y, shown, colour, kValueWidth);
    display.gotoxy(kValueColumn + static_cast<int>(shown.size()), y);
}

// A one-line field on screen row `y` holding `text`. Characters that `accept` takes are added up to
// `maxLength`, Backspace erases the last one, Enter keeps the field (true), Esc cancels (false).
// `replaceFirst`: the first character typed replaces the whole of what the field opened with.
bool editField(const DisplayMethod& display, int y, std::string& text, std::size_t maxLength, int (*accept)(int),
               bool replaceFirst) {
    // Backspace ends the untouched state by erasing only the last byte, not everything, while a
    // refused key leaves the state as it is.
    bool untouched = replaceFirst;
    for (;;) {
        drawField(display, y, text, untouched ? kUntouchedColour : kFieldColour);
        const auto [code, afterZero] = readKey(display);
        if (afterZero) continue;  // keys without a character do nothing in a field
        if (code == key::Enter) return true;
        if (code == key::Esc) return false;
        if (code == key::Backspace) {
            if (!text.empty()) text.pop_back();
            untouched = false;
            continue;
        }
        // accept gives the byte to store, or a negative number to refuse the key; a refused key
        // changes nothing.
        const int stored = accept(code);
        if (stored < 0) continue;
        if (untouched) text.clear();
        untouched = false;
        // Past maxLength a key is dropped, though it still clears an untouched field first.
        if (text.size() < maxLength) text.push_back(static_cast<char>(stored));
    }
}

// Only digits are accepted, so a sign can never be typed and a typed number is never negative.
int acceptDigit(int code) { return code >= '0' && code <= '9' ? code : -1; }

int digitsOf(int value) {
    int digits = 1;
    // Counts the digits, plus one for a minus sign: 255 gives 3, -5 gives 2, 0 gives 1.
    for (int v = value < 0 ? -value : value; v >= 10; v /= 10) ++digits;
    return digits + (value < 0 ? 1 : 0);
}

void editNumber(const DisplayMethod& display, int y, SettingsRow& row) {
    const std::string opened = std::to_string(row.number);
    std::string text = opened;
    // The field is as long as the wider bound, so low -1 and high 255 allow 3 digits.
    if (!editField(display, y, text, static_cast<std::size_t>(std::max(digitsOf(row.high), digitsOf(row.low))),
                   acceptDigit, true))
        return;
    // Untouched or emptied, the old value stays as it is (also one out of the range, as loaded).
    if (text == opened || text.find_first_of("0123456789") == std::string::npos) return;
    const long typed = std::stol(text);  // at most a handful of digits
    // The length cap keeps the digits within long. The value is clamped into the range, so 999
    // typed for 0 to 255 stores 255, and leading zeros drop (007 is 7).
    const int value = static_cast<int>(std::clamp<long>(typed, row.low, row.high));
    // apply runs only on a real change, here and in the other cases of act.
    if (value == row.number) return;
    row.number = value;
    if (row.apply) row.apply(row);
}

void editText(const DisplayMethod& display, int y, SettingsRow& row) {
    std::string text = row.text;
    if (!editField(display, y, text, row.maxLength, row.accept, false)) return;
    if (text == row.text || (text.empty() && row.keepWhenEmpty)) return;
    row.text = text;
    if (row.apply) row.apply(row);
}

// Acts on the row standing on screen row `y`.
void act(const DisplayMethod& display, SettingsRow& row, int y) {
    // Number and Text rows edit and apply by themselves and return; the other kinds that change
    // their value break to the apply at the end.
    switch (row.kind) {
    case RowKind::YesNo: row.yes = !row.yes; break;
    case RowKind::Number: editNumber(display, y, row); return;
    case RowKind::Text: editText(display, y, row); return;
    case RowKind::List: {
        // chosen may be -1, standing for a value outside the choices, and the list then opens on
        // its first entry; a negative pick or the same pick changes nothing.
        const int picked = chooseFromList(row.label, row.choices, std::max(row.chosen, 0), display);
        if (picked < 0 || picked == row.chosen) return;
        row.chosen = picked;
        break;
    }
    case RowKind::Cycle:
        if (row.choices.empty()) return;
        // Steps forward and wraps: with 3 choices, 2 goes to 0, and -1 also goes to 0.
        row.chosen = (row.chosen + 1) % static_cast<int>(row.choices.size());
        break;
    case RowKind::Character: {
        const int picked = selectCharacter(display);
        if (picked == row.number) return;
        row.number = picked;
        break;
    }
    case RowKind::Colour: {
        int colour = row.number;
        if (!chooseColour(colour, display) || colour == row.number) return;
        row.number = colour;
        break;
    }
    // An action row has no value, so it runs its function and never calls apply.
    case RowKind::Action:
        if (row.action) row.action();
        return;
    case RowKind::Shown: return;
    }
    if (row.apply) row.apply(row);
}

// A row of `kind` with its label and what applies it; the builders below add their own fields.
SettingsRow baseRow(std::string label, RowKind kind, ApplyRow apply = {}) {
    SettingsRow row;
    row.label = std::move(label);
    row.kind = kind;
    row.apply = std::move(apply);
    return row;
}

}  // namespace

SettingsRow yesNoRow(std::string label, bool yes, ApplyRow apply) {
    SettingsRow row = baseRow(std::move(label), RowKind::YesNo, std::move(apply));
    row.yes = yes;
    return row;
}

SettingsRow numberRow(std::string label, int value, int low, int high, ApplyRow apply) {
    SettingsRow row = baseRow(std::move(label), RowKind::Number, std::move(apply));
    row.number = value;
    row.low = low;
    row.high = high;
    return row;
}

SettingsRow textRow(std::string label, std::string text, std::size_t maxLength, int (*accept)(int code),
                    ApplyRow apply) {
    SettingsRow row = baseRow(std::move(label), RowKind::Text, std::move(apply));
    row.text = std::move(text);
    row.maxLength = maxLength;
    row.accept = accept;
    return row;
}

SettingsRow listRow(std::string label, std::vector<std::string> choices, int chosen, std::string other,
                    ApplyRow apply) {
    SettingsRow row = baseRow(std::move(label), RowKind::List, std::move(apply));
    row.choices = std::move(choices);
    row.chosen = chosen;
    row.other = std::move(other);
    return row;
}

SettingsRow cycleRow(std::string label, std::vector<std::string> choices, int chosen, std::string other,
                     ApplyRow apply) {
    SettingsRow row = listRow(std::move(label), std::move(choices), chosen, std::move(other), std::move(apply));
    row.kind = RowKind::Cycle;
    return row;
}

SettingsRow characterRow(std::string label, int code, ApplyRow apply) {
    SettingsRow row = baseRow(std::move(label), RowKind::Character, std::move(apply));
    row.number = code;
    return row;
}

SettingsRow colourRow(std::string label, int colour, ApplyRow apply) {
    SettingsRow row = baseRow(std::move(label), RowKind::Colour, std::move(apply));
    // Only the low byte is kept, the attribute byte a cell takes.
    row.number = colour & 0xFF;
    return row;
}

SettingsRow actionRow(std::string label, std::function<void()> action) {
    SettingsRow row = baseRow(std::move(label), RowKind::Action);
    row.action = std::move(action);
    return row;
}

SettingsRow shownRow(std::string label, std::string value) {
    SettingsRow row = baseRow(std::move(label), RowKind::Shown);
    row.text = std::move(value);
    return row;
}

std::string rowValueText(const SettingsRow& row) {
    switch (row.kind) {
    case RowKind::YesNo: return row.yes ? "Yes" : "No";
    case RowKind::Number:
    case RowKind::Character: return std::to_string(row.number);
    case RowKind::Colour: return colourNumbers(row.number);
    case RowKind::Text:
    case RowKind::Shown: return row.text;
    case RowKind::List:
    case RowKind::Cycle:
        // A chosen index of -1, or one past the choices, shows the row's other text instead.
        if (row.chosen >= 0 && row.chosen < static_cast<int>(row.choices.size())) return row.choices[row.chosen];
        return row.other;
    case RowKind::Action: return {};
    }
    return {};
}

void settingsDialog(const std::string& heading, std::vector<SettingsRow>& rows, const DisplayMethod& display) {
    const auto count = [&rows] { return static_cast<int>(rows.size()); };
    ListDialog dialog;
    dialog.heading = heading;
    dialog.count = count;
    dialog.drawEntry = [&rows, &display](int entry, int y, bool chosen) { drawRow(display, rows[entry], y, chosen); };
    // Keys after 0, other than the movements runListDialog handles itself, do nothing, and Esc is
    // the only key that closes.
    dialog.onKey = [&rows, &display, count](int code, bool afterZero, int& selected) {
        if (afterZero) return ListReply::Stay;
        if (code == key::Esc) return ListReply::Close;
        // The check keeps Enter on an empty list (selected 0, count 0) from reaching rows[0]; act
        // gets the chosen entry's screen row so that a field opens in place.
        if (code == key::Enter && selected < count())
            act(display, rows[selected], listDialogRow(count(), selected, selected));
        return ListReply::Stay;
    };
    dialog.cursorColumn = kValueColumn;
    // The dialog opens on the first row; the entry it closes on is not needed, because each change
    // was already made in the vector.
    runListDialog(dialog, 0, display);
}
