// Translation of terminal input into PC key codes: what ncurses reports (a key code or a character)
// becomes the 0-then-extended-code pairs and character codes the editor reads from getch.
#pragma once

#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

namespace termkeys {

// One read from the terminal as ncurses reports it: a key code for a sequence it matched, else a
// character. Straight from the terminal a character is one byte; after UTF-8 decoding, a code point.
struct RawKey {
    enum Kind { Nothing, Character, KeyCode };
    Kind kind = Nothing;  // Nothing: no input queued (a non-waiting read)
    int value = 0;
};

inline RawKey character(int c) { return {RawKey::Character, c}; }
inline RawKey keyCode(int code) { return {RawKey::KeyCode, code}; }

// Key codes this program defines itself for sequences the terminal description lacks; they sit far
// above any ncurses code. A private code stands for an extended PC key, a character, or nothing.
constexpr int privateExtendedBase = 0x3000;   // + PC extended code
constexpr int privateCharacterBase = 0x3100;  // + character code
constexpr int privateDrop = 0x3200;           // a recognised key the editor has no use for

struct FallbackSequence {
    std::string bytes;
    int privateCode;
};

// Escape sequences of common terminals (xterm, tmux, screen, rxvt, PuTTY, the Linux console) with their
// private codes, to be defined wherever the terminal description leaves them out.
const std::vector<FallbackSequence>& fallbackSequences();

// Capability names of keys whose ncurses codes differ per terminal, with their private codes.
struct NamedKey {
    const char* capability;
    int privateCode;
};
const std::vector<NamedKey>& namedKeys();

// ncurses key codes resolved at start-up (named keys, defined sequences) -> private codes.
using ResolvedKeys = std::unordered_map<int, int>;

// The private code for a key whose sequence is one control byte (the Linux console's suspend key is
// Ctrl+Z): such a key reads as that byte, as it would with no description. 0 for other sequences.
int controlByteKey(const std::string& sequence);

// Decodes the UTF-8 character whose first byte, `first`, is 0x80-0xFF; `next` reads the byte after it
// (Kind Nothing when none comes in time). A sequence that is invalid (a stray continuation byte, an
// overlong form, a surrogate, a byte that cannot start a character) or cut short gives U+FFFD, the
// replacement character, which has no code page 437 code and so reaches the editor as nothing. A read
// that turned out to be no part of the character is returned in `leftover` (Kind Nothing when there is
// none): it is the start of the next key, never swallowed.
constexpr int replacementCharacter = 0xFFFD;
RawKey decodeUtf8(int first, const std::function<RawKey()>& next, RawKey& leftover);

// The Alt+key code of the enhanced keyboard for a character, or 0 when the key has none.
int altCode(int c);

// Appends the getch results of one key read that is not Esc. Nothing is appended for keys the editor
// cannot use.
void translateKey(RawKey key, const ResolvedKeys& resolved, std::vector<int>& out);

// Esc has arrived; `peek` reads the next key without waiting. Appends the results of Esc and whatever
// belongs to it: a lone Esc is 27, Esc before a key is that key's Alt form, an unrecognised escape
// sequence is read to its end and dropped. Returns a read that belongs to the next key (Kind Nothing
// when there is none), for the caller to handle before reading again.
RawKey translateEsc(const std::function<RawKey()>& peek, const ResolvedKeys& resolved, std::vector<int>& out);

}  // namespace termkeys
