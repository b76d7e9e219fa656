/*
 * Turns a key script into presses queued on the memory display. Plain characters are pressed as
 * their byte values. A name in angle brackets stands for one of these: a named key, a snapshot
 * mark, the quit sequence, a control letter, a function key or a raw code. An unknown name or a
 * '<' with no closing '>' is reported through ADD_FAILURE, which lets the test go on. times
 * repeats a fragment of script.
 */
#include "support/key_script.h"

#include <gtest/gtest.h>

#include <charconv>
#include <string>

#include "screen/display/display.h"
#include "screen/display/memory_display.h"

namespace {

struct NamedKey {
    std::string_view name;
    int code;
    bool extended;
};

// "lt" is the only way to type '<', because a bare '<' opens a name. The extended flag chooses
// pressExtended over press.
constexpr NamedKey kNamedKeys[] = {
    {"ret", key::Enter, false},
    {"esc", key::Esc, false},
    {"bs", key::Backspace, false},
    {"tab", key::Tab, false},
    {"space", ' ', false},
    {"lt", '<', false},
    {"up", key::Up, true},
    {"down", key::Down, true},
    {"left", key::Left, true},
    {"right", key::Right, true},
    {"home", key::Home, true},
    {"end", key::End, true},
    {"pgup", key::PgUp, true},
    {"pgdn", key::PgDn, true},
    {"ins", key::Insert, true},
    {"del", key::Delete, true},
    {"alt-up", key::AltUp, true},
    {"alt-down", key::AltDown, true},
    {"alt-left", key::AltLeft, true},
    {"alt-right", key::AltRight, true},
    {"alt-minus", key::AltMinus, true},
    {"alt-equals", key::AltEquals, true},
    {"alt-f1", key::AltF1, true},
};

bool parseNumber(std::string_view text, int& value) {
    if (text.empty()) return false;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Only a whole decimal string from 0 to 255 is accepted: "12" gives 12, while "12a", "300" and
    // "-1" are rejected.
    return error == std::errc{} && end == text.data() + text.size() && value >= 0 && value <= 255;
}

// Queues one bracketed name; false when the name means nothing.
bool queueNamed(std::string_view name) {
    // Table names are tried before the patterns below.
    for (const NamedKey& named : kNamedKeys) {
        if (named.name != name) continue;
        if (named.extended)
            memdisplay::pressExtended(named.code);
        else
            memdisplay::press(named.code);
        return true;
    }
    int number = 0;
    if (name == "snap") {
        memdisplay::markSnapshot();
    } else if (name == "quit") {
        // Presses 'Q' followed by 'y'.
        memdisplay::press('Q');
        memdisplay::press('y');
    } else if (name.size() == 6 && name.starts_with("ctrl-") && name[5] >= 'a' && name[5] <= 'z') {
        // ctrl-a gives code 1 and ctrl-z gives 26.
        memdisplay::press(name[5] - 'a' + 1);
    } else if (name.size() >= 2 && name[0] == 'f' && parseNumber(name.substr(1), number) && number >= 1 &&
               number <= 10) {
        // f1 to f10 map onto consecutive extended codes from key::F1, so f3 is key::F1 + 2.
        memdisplay::pressExtended(key::F1 + number - 1);
    } else if (name.starts_with("x:") && parseNumber(name.substr(2), number)) {
        // x:N sends any extended code from 0 to 255 directly, and a bare number presses that byte.
        memdisplay::pressExtended(number);
    } else if (parseNumber(name, number)) {
        memdisplay::press(number);
    } else {
        return false;
    }
    return true;
}

}  // namespace

void keys(std::string_view script) {
    for (std::size_t i = 0; i < script.size(); ++i) {
        if (script[i] != '<') {
            // The cast through unsigned char makes bytes above 127 press 128 to 255 rather than
            // negative codes.
            memdisplay::press(static_cast<unsigned char>(script[i]));
            continue;
        }
        std::size_t close = script.find('>', i);
        if (close == std::string_view::npos) {
            ADD_FAILURE() << "key script: '<' without '>' in \"" << script << '"';
            return;
        }
        std::string_view name = script.substr(i + 1, close - i - 1);
        if (!queueNamed(name)) ADD_FAILURE() << "key script: unknown key <" << name << ">";
        // Setting i to close lets the loop's ++i step past the '>'.
        i = close;
    }
}

// times(3, "<down>") gives "<down><down><down>", and a count of zero or less gives an empty
// script.
std::string times(int count, std::string_view script) {
    std::string out;
    for (int i = 0; i < count; ++i) out += script;
    return out;
}
