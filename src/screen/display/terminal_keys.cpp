#include "screen/display/terminal_keys.h"

#define NCURSES_WIDECHAR 1
#include <curses.h>

#include "screen/display/cp437.h"
#include "screen/display/key_codes.h"

namespace termkeys {
namespace {

constexpr int ext(int code) { return privateExtendedBase + code; }
constexpr int chr(int c) { return privateCharacterBase + c; }

std::vector<FallbackSequence> buildFallbacks() {
    std::vector<FallbackSequence> list;
    auto add = [&list](std::string bytes, int code) { list.push_back({std::move(bytes), code}); };
    const std::string esc = "\x1b";

    // Cursor keys, Home and End, in both CSI and SS3 forms.
    const struct {
        char final;
        int plain;
        int alt;  // the Alt form, or 0 when the editor has none
    } cursorKeys[] = {{'A', key::Up, key::AltUp},
                      {'B', key::Down, key::AltDown},
                      {'C', key::Right, key::AltRight},
                      {'D', key::Left, key::AltLeft},
                      {'H', key::Home, 0},
                      {'F', key::End, 0}};
    for (const auto& k : cursorKeys) {
        add(esc + "[" + k.final, ext(k.plain));
        add(esc + "O" + k.final, ext(k.plain));
    }
    // VT220 editing keys and the rxvt/PuTTY/Linux console forms of Home, End and F1-F5.
    add(esc + "[1~", ext(key::Home));
    add(esc + "[7~", ext(key::Home));
    add(esc + "[4~", ext(key::End));
    add(esc + "[8~", ext(key::End));
    add(esc + "[2~", ext(key::Insert));
    add(esc + "[3~", ext(key::Delete));
    add(esc + "[5~", ext(key::PgUp));
    add(esc + "[6~", ext(key::PgDn));
    add(esc + "[Z", ext(key::ShiftTab));
    for (int i = 0; i < 4; ++i) {
        add(esc + "[1" + std::to_string(i + 1) + "~", ext(key::F1 + i));  // ESC [ 11~ .. 14~
        add(esc + "O" + static_cast<char>('P' + i), ext(key::F1 + i));
    }
    for (int i = 0; i < 5; ++i) add(esc + "[[" + static_cast<char>('A' + i), ext(key::F1 + i));
    const int fiveToTwelve[] = {15, 17, 18, 19, 20, 21, 23, 24};
    for (int i = 0; i < 8; ++i) {
        int pc = i < 6 ? key::F5 + i : (i == 6 ? key::F11 : key::F12);
        add(esc + "[" + std::to_string(fiveToTwelve[i]) + "~", ext(pc));
    }

    // Modified keys, ESC [ 1 ; m X: m = 2 Shift, 3 Alt, 4 Alt+Shift, 5 Ctrl and so on. Shift acts as
    // on a PC (the plain key); Alt gives the Alt arrows and Alt+F1; every other combination is dropped
    // (on a PC it would give codes that trigger unrelated commands).
    for (int m = 2; m <= 8; ++m) {
        const std::string prefix = esc + "[1;" + std::to_string(m);
        for (const auto& k : cursorKeys) {
            int code = privateDrop;
            if (m == 2) code = ext(k.plain);
            if (m == 3 && k.alt != 0) code = ext(k.alt);
            add(prefix + k.final, code);
        }
        for (int i = 0; i < 4; ++i) {
            add(prefix + static_cast<char>('P' + i), m == 3 && i == 0 ? ext(key::AltF1) : privateDrop);
        }
        for (const auto& [number, plain] :
             {std::pair{2, key::Insert}, {3, key::Delete}, {5, key::PgUp}, {6, key::PgDn}}) {
            add(esc + "[" + std::to_string(number) + ";" + std::to_string(m) + "~", m == 2 ? ext(plain) : privateDrop);
        }
    }

    // The keypad in application mode: Enter and the characters on its keys.
    add(esc + "OM", chr(13));
    add(esc + "OX", chr('='));
    const char keypadChars[] = "*+,-./0123456789";  // ESC O j .. ESC O y
    for (int i = 0; i < 16; ++i) add(esc + "O" + static_cast<char>('j' + i), chr(keypadChars[i]));
    return list;
}

}  // namespace

const std::vector<FallbackSequence>& fallbackSequences() {
    static const std::vector<FallbackSequence> list = buildFallbacks();
    return list;
}

const std::vector<NamedKey>& namedKeys() {
    static const std::vector<NamedKey> list = {
        {"kUP3", ext(key::AltUp)},    {"kDN3", ext(key::AltDown)}, {"kRIT3", ext(key::AltRight)},
        {"kLFT3", ext(key::AltLeft)}, {"kUP", ext(key::Up)},       {"kDN", ext(key::Down)},
        {"kpADD", chr('+')},          {"kpSUB", chr('-')},         {"kpMUL", chr('*')},
        {"kpDIV", chr('/')},          {"kpDOT", chr('.')},         {"kpCMA", chr(',')},
        {"kpZRO", chr('0')},
    };
    return list;
}

int controlByteKey(const std::string& sequence) {
    if (sequence.size() != 1) return 0;
    auto byte = static_cast<unsigned char>(sequence[0]);
    if (byte == 0x7F) return chr(8);
    if (byte < 0x20 && byte != 0x1B) return chr(byte);
    return 0;
}

RawKey decodeUtf8(int first, const std::function<RawKey()>& next, RawKey& leftover) {
    leftover = {};
    // How many continuation bytes follow, and the range the first of them must lie in: narrower after
    // E0, ED, F0 and F4, which is what rules out overlong forms, surrogates and code points past U+10FFFF.
    int more = 0, low = 0x80, high = 0xBF, value = 0;
    if (first >= 0xC2 && first <= 0xDF) {
        more = 1;
        value = first & 0x1F;
    } else if (first >= 0xE0 && first <= 0xEF) {
        more = 2;
        value = first & 0x0F;
        if (first == 0xE0) low = 0xA0;
        if (first == 0xED) high = 0x9F;
    } else if (first >= 0xF0 && first <= 0xF4) {
        more = 3;
        value = first & 0x07;
        if (first == 0xF0) low = 0x90;
        if (first == 0xF4) high = 0x8F;
    } else {
        // A continuation byte on its own, C0, C1 or F5-FF: no character starts here.
        return character(replacementCharacter);
    }
    for (int i = 0; i < more; ++i) {
        RawKey byte = next();
        if (byte.kind != RawKey::Character || byte.value < low || byte.value > high) {
            leftover = byte;
            return character(replacementCharacter);
        }
        value = (value << 6) | (byte.value & 0x3F);
        low = 0x80;
        high = 0xBF;
    }
    return character(value);
}

int altCode(int c) {
    if (c >= 'a' && c <= 'z') c -= 'a' - 'A';
    static const char rowQ[] = "QWERTYUIOP", rowA[] = "ASDFGHJKL", rowZ[] = "ZXCVBNM";
    for (int i = 0; rowQ[i] != '\0'; ++i)
        if (c == rowQ[i]) return 16 + i;
    for (int i = 0; rowA[i] != '\0'; ++i)
        if (c == rowA[i]) return 30 + i;
    for (int i = 0; rowZ[i] != '\0'; ++i)
        if (c == rowZ[i]) return 44 + i;
    if (c >= '1' && c <= '9') return 120 + (c - '1');
    switch (c) {
    case '0': return 129;
    case '-':
    case '_': return 130;  // with Shift too, as the PC gives the code of the key
    case '=':
    case '+': return 131;
    case key::Backspace:
    case 127: return 14;       // Backspace, as the terminal sends it too
    case key::Enter: return 28;
    case '[': return 26;
    case ']': return 27;
    case ';': return 39;
    case '\'': return 40;
    case '`': return 41;
    case '\\': return 43;
    case ',': return 51;
    case '.': return 52;
    case '/': return 53;
    default: return 0;
    }
}

namespace {

void pushExtended(std::vector<int>& out, int code) {
    out.push_back(key::Prefix);
    out.push_back(code);
}

void translatePrivate(int code, std::vector<int>& out) {
    if (code >= privateExtendedBase && code < privateExtendedBase + 256) {
        pushExtended(out, code - privateExtendedBase);
    } else if (code >= privateCharacterBase && code < privateCharacterBase + 256) {
        out.push_back(code - privateCharacterBase);
    }
}

// The PC extended code of an ncurses key code, 0 for none. Keypad keys that stand for characters
// return their character negated.
int standardKey(int code) {
    if (code >= KEY_F(1) && code <= KEY_F(10)) return key::F1 + (code - KEY_F(1));
    switch (code) {
    case KEY_F(11): return key::F11;
    case KEY_F(12): return key::F12;
    case KEY_F(49): return key::AltF1;
    case KEY_UP:
    case KEY_SR: return key::Up;
    case KEY_DOWN:
    case KEY_SF: return key::Down;
    case KEY_LEFT:
    case KEY_SLEFT: return key::Left;
    case KEY_RIGHT:
    case KEY_SRIGHT: return key::Right;
    case KEY_HOME:
    case KEY_SHOME: return key::Home;
    case KEY_END:
    case KEY_SEND: return key::End;
    case KEY_PPAGE:
    case KEY_SPREVIOUS: return key::PgUp;
    case KEY_NPAGE:
    case KEY_SNEXT: return key::PgDn;
    case KEY_IC: return key::Insert;
    case KEY_DC: return key::Delete;
    case KEY_BTAB: return key::ShiftTab;
    case KEY_BACKSPACE: return -8;
    case KEY_ENTER: return -13;
    case KEY_A1: return -'7';
    case KEY_A3: return -'9';
    case KEY_B2: return -'5';
    case KEY_C1: return -'1';
    case KEY_C3: return -'3';
    default: return 0;
    }
}

}  // namespace

void translateKey(RawKey key, const ResolvedKeys& resolved, std::vector<int>& out) {
    if (key.kind == RawKey::Nothing) return;
    if (key.kind == RawKey::Character) {
        int c = key.value;
        if (c == 0) {
            pushExtended(out, key::CtrlSpace);  // a bare 0 would swallow the next key as an extended code
        } else if (c == 127) {  // the terminal's Backspace byte
            out.push_back(key::Backspace);
        } else if (c > 0 && c < 127) {
            out.push_back(c);
        } else if (c > 127) {
            // Characters outside code page 437 are dropped, and so are the glyphs whose codes are
            // control keys: a typed or pasted "↓" must not act as Ctrl+Y. Only the control byte itself
            // is a control key; "§" (21) and "¶" (20) type as themselves.
            int code = unicodeToCp437(static_cast<char32_t>(c));
            if (code >= 32 || (code > 0 && !key::isControlKeyCode(code))) out.push_back(code);
        }
        return;
    }
    int code = key.value;
    if (code >= privateExtendedBase && code <= privateDrop) {
        translatePrivate(code, out);
        return;
    }
    // Keys whose codes were resolved at start-up come first: their numbers may collide with nothing
    // standard, but a terminal may also redefine a standard key.
    if (auto found = resolved.find(code); found != resolved.end()) {
        translatePrivate(found->second, out);
        return;
    }
    int pc = standardKey(code);
    if (pc > 0) {
        pushExtended(out, pc);
    } else if (pc < 0) {
        out.push_back(-pc);
    }
}

namespace {

// The Alt form of a key that came after Esc (how rxvt, PuTTY and iTerm2 send Alt): the cursor keys,
// F1, and keys that stand for a character (Backspace, keypad Enter); 0 for the others.
int altFormOfKeyCode(int code, const ResolvedKeys& resolved) {
    std::vector<int> plain;
    translateKey(keyCode(code), resolved, plain);
    if (plain.size() == 1) return altCode(plain[0]);
    if (plain.size() != 2) return 0;
    switch (plain[1]) {
    case key::Up: return key::AltUp;
    case key::Down: return key::AltDown;
    case key::Left: return key::AltLeft;
    case key::Right: return key::AltRight;
    case key::F1: return key::AltF1;
    default: return 0;
    }
}

bool isFinalByte(int c) { return c >= 0x40 && c <= 0x7E; }
bool isParameterByte(int c) { return c >= 0x20 && c <= 0x3F; }  // parameters and intermediates

}  // namespace

RawKey translateEsc(const std::function<RawKey()>& peek, const ResolvedKeys& resolved, std::vector<int>& out) {
    RawKey next = peek();
    if (next.kind == RawKey::Nothing) {
        out.push_back(key::Esc);
        return {};
    }
    if (next.kind == RawKey::KeyCode) {
        if (int alt = altFormOfKeyCode(next.value, resolved); alt != 0) {
            pushExtended(out, alt);
            return {};
        }
        if (next.value == KEY_RESIZE) {
            out.push_back(key::Esc);
            return next;
        }
        return {};  // Esc before a key without an Alt form: dropped like other Alt+editing keys
    }
    int c = next.value;
    if (c == key::Esc) {
        // Two Escs in a row: the first stands alone, the second starts the next key.
        out.push_back(key::Esc);
        return next;
    }
    if (c == '[' || c == 'O') {
        RawKey more = peek();
        if (more.kind == RawKey::Nothing) {
            pushExtended(out, altCode(c));  // Alt+[ or Alt+O typed on its own
            return {};
        }
        // An escape sequence nothing here knows: read it up to its final byte and drop it all. SS3 has
        // one final character; CSI has parameter and intermediate bytes first (bounded, so a stream of
        // digits cannot hold the key read), and the Linux console's F-keys put a second '[' first.
        if (c == '[' && more.kind == RawKey::Character && more.value == '[') more = peek();
        for (int length = 0; c == '[' && length < 32; ++length) {
            if (more.kind != RawKey::Character || !isParameterByte(more.value)) break;
            more = peek();
        }
        if (more.kind == RawKey::Character && isFinalByte(more.value)) return {};
        return more;  // the fragment was cut short by a key of its own: keep that key
    }
    if (int alt = altCode(c); alt != 0) pushExtended(out, alt);
    return {};
}

}  // namespace termkeys
