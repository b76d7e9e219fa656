// Key translation of the terminal method: what ncurses reports becomes the PC codes the editor reads.
#include "screen/display/terminal_keys.h"

#include <gtest/gtest.h>

// This must come before curses.h to affect its declarations.
#define NCURSES_WIDECHAR 1
#include <curses.h>

#include <deque>
#include <set>
#include <string>
#include <vector>

#include "screen/display/display.h"
#include "screen/display/terminal_display.h"

namespace {

using termkeys::RawKey;
using Codes = std::vector<int>;

// Runs one raw key through translateKey into a new vector, where an empty result means the key was
// dropped; resolved defaults to no extended names.
Codes translate(RawKey key, const termkeys::ResolvedKeys& resolved = {}) {
    Codes out;
    termkeys::translateKey(key, resolved, out);
    return out;
}

// What a sequence defined by this program delivers once ncurses has matched it.
Codes translateSequence(const std::string& bytes) {
    // Finds the fallback entry with exactly these bytes and translates the private code it gives,
    // as a key code from ncurses.
    for (const auto& fallback : termkeys::fallbackSequences()) {
        if (fallback.bytes == bytes) return translate(termkeys::keyCode(fallback.privateCode));
    }
    // substr(1) drops the leading Esc so the message prints.
    ADD_FAILURE() << "no fallback for " << bytes.substr(1);
    return {};
}

// Two-code results are 0 followed by a scan code, and keypad bytes such as Esc O p give plain
// characters. Modifier 3 gives Alt codes, modifier 2 gives the unshifted key for Up, Home and PgUp
// but nothing for F1, and modifier 5 gives nothing.
TEST(TerminalKeys, FallbackSequencesGivePcCodes) {
    const struct {
        const char* bytes;
        Codes codes;
    } cases[] = {
        {"\x1b[A", {0, key::Up}},
        {"\x1bOB", {0, key::Down}},
        {"\x1b[C", {0, key::Right}},
        {"\x1bOD", {0, key::Left}},
        {"\x1b[1;3A", {0, key::AltUp}},
        {"\x1b[1;3B", {0, key::AltDown}},
        {"\x1b[1;3C", {0, key::AltRight}},
        {"\x1b[1;3D", {0, key::AltLeft}},
        {"\x1b[1;3P", {0, key::AltF1}},
        {"\x1b[1;2A", {0, key::Up}},
        {"\x1b[1;2H", {0, key::Home}},
        {"\x1b[5;2~", {0, key::PgUp}},
        {"\x1b[1;5A", {}},
        {"\x1b[1;2P", {}},
        {"\x1b[1;5P", {}},
        {"\x1b[1;3H", {}},
        {"\x1b[3;5~", {}},
        {"\x1b[1~", {0, key::Home}},
        {"\x1b[7~", {0, key::Home}},
        {"\x1bOH", {0, key::Home}},
        {"\x1b[4~", {0, key::End}},
        {"\x1b[8~", {0, key::End}},
        {"\x1b[F", {0, key::End}},
        {"\x1b[5~", {0, key::PgUp}},
        {"\x1b[6~", {0, key::PgDn}},
        {"\x1b[2~", {0, key::Insert}},
        {"\x1b[3~", {0, key::Delete}},
        {"\x1b[[A", {0, key::F1}},
        {"\x1b[[E", {0, 63}},
        {"\x1b[11~", {0, key::F1}},
        {"\x1b[14~", {0, key::F4}},
        {"\x1bOR", {0, key::F3}},
        {"\x1b[15~", {0, 63}},
        {"\x1b[21~", {0, key::F10}},
        {"\x1b[24~", {0, 134}},
        {"\x1b[Z", {0, 15}},
        {"\x1bOM", {13}},
        {"\x1bOk", {'+'}},
        {"\x1bOp", {'0'}},
        {"\x1bOy", {'9'}},
        {"\x1bOn", {'.'}},
        {"\x1bOX", {'='}},
    };
    // c.bytes + 1 skips the Esc in the failure message.
    for (const auto& c : cases) EXPECT_EQ(translateSequence(c.bytes), c.codes) << (c.bytes + 1);

    // insert returns false on a repeat, so any byte string defined twice fails the test and is
    // named.
    std::set<std::string> distinct;
    for (const auto& fallback : termkeys::fallbackSequences()) {
        EXPECT_TRUE(distinct.insert(fallback.bytes).second) << "defined twice: " << fallback.bytes.substr(1);
    }
}

// Function keys past F10 differ: F11 gives 133, F49 gives Alt+F1, and F13, F25, mouse events and
// the unknown 0x2FFF give nothing.
TEST(TerminalKeys, NcursesKeyCodesGivePcCodes) {
    const struct {
        int code;
        Codes codes;
    } cases[] = {
        {KEY_UP, {0, key::Up}},
        {KEY_DOWN, {0, key::Down}},
        {KEY_LEFT, {0, key::Left}},
        {KEY_RIGHT, {0, key::Right}},
        {KEY_F(1), {0, key::F1}},
        {KEY_F(10), {0, key::F10}},
        {KEY_F(11), {0, 133}},
        {KEY_F(49), {0, key::AltF1}},
        {KEY_HOME, {0, key::Home}},
        {KEY_END, {0, key::End}},
        {KEY_PPAGE, {0, key::PgUp}},
        {KEY_NPAGE, {0, key::PgDn}},
        {KEY_IC, {0, key::Insert}},
        {KEY_DC, {0, key::Delete}},
        {KEY_SR, {0, key::Up}},
        {KEY_SLEFT, {0, key::Left}},
        {KEY_SNEXT, {0, key::PgDn}},
        {KEY_BTAB, {0, 15}},
        {KEY_BACKSPACE, {8}},
        {KEY_ENTER, {13}},
        {KEY_B2, {'5'}},
        {KEY_A1, {'7'}},
        {KEY_F(13), {}},
        {KEY_F(25), {}},
        {KEY_MOUSE, {}},
        {0x2FFF, {}},
    };
    for (const auto& c : cases) EXPECT_EQ(translate(termkeys::keyCode(c.code)), c.codes) << c.code;

    // Codes of extended capability names differ per terminal and are resolved at start-up.
    const termkeys::ResolvedKeys resolved = {{569, termkeys::privateExtendedBase + key::AltUp}};
    EXPECT_EQ(translate(termkeys::keyCode(569), resolved), (Codes{0, key::AltUp}));
    EXPECT_EQ(translate(termkeys::keyCode(572), resolved), Codes{});
}

// Below 128, a character gives its own code except 127, which becomes 8, and 0, which becomes 0
// then 3. Other characters are mapped back through code page 437 (é 0xE9 becomes 0x82), and those
// outside it, such as € and the soft hyphen, are dropped.
TEST(TerminalKeys, CharactersGiveTheirCodes) {
    const struct {
        int character;
        Codes codes;
    } cases[] = {
        {'a', {'a'}},
        {'H', {'H'}},
        {1, {1}},
        {25, {25}},
        {3, {3}},
        {26, {26}},
        {8, {8}},
        {127, {8}},
        {9, {9}},
        {13, {13}},
        {0, {0, 3}},  // Ctrl+Space
        {0xE9, {0x82}},
        {0xA3, {0x9C}},
        {0xBD, {0xAB}},
        {0x20AC, {}},
        {0xAD, {}},
        {0xAB, {0xAE}},
        {0xDF, {0xE1}},
        {0x2302, {127}},  // «, ß and ⌂ are characters
        // Glyphs of codes that are control keys arriving as text are dropped: ☺ ◘ ○ ♪ ▬ ↓ → ←.
        {0x263A, {}},
        {0x25D8, {}},
        {0x25CB, {}},
        {0x266A, {}},
        {0x25AC, {}},
        {0x2193, {}},
        {0x2192, {}},
        {0x2190, {}},
        // The other glyphs below 32 type as themselves: ☻ § ¶ ▼ ↑ (keys of many European keyboards).
        {0x263B, {2}},
        {0xA7, {21}},
        {0xB6, {20}},
        {0x25BC, {31}},
        {0x2191, {24}},
    };
    for (const auto& c : cases) EXPECT_EQ(translate(termkeys::character(c.character)), c.codes) << c.character;
}

// Makes each byte a Character raw key, going through unsigned char so bytes above 0x7F stay
// positive.
std::deque<RawKey> chars(const std::string& text) {
    std::deque<RawKey> keys;
    for (char c : text) keys.push_back(termkeys::character(static_cast<unsigned char>(c)));
    return keys;
}

TEST(TerminalKeys, Utf8IsDecodedAndWhatIsNoUtf8GivesTheReplacementCharacter) {
    constexpr int bad = termkeys::replacementCharacter;
    const RawKey none{}, up = termkeys::keyCode(KEY_UP);
    // leftover is a read that belongs to the next key and unread counts entries that must stay
    // unread. For example, E0 9F BF is an overlong form: 9F is read, refused as a second byte and
    // handed back, and BF stays queued.
    const struct {
        std::deque<RawKey> bytes;  // the first byte, then what the terminal has behind it
        int character;
        RawKey leftover;
        std::size_t unread;
    } cases[] = {
        {chars("\xC2\x80"), 0x80, none, 0},
        {chars("\xDF\xBF"), 0x7FF, none, 0},
        {chars("\xE0\xA0\x80"), 0x800, none, 0},
        {chars("\xED\x9F\xBF"), 0xD7FF, none, 0},
        {chars("\xEF\xBF\xBF"), 0xFFFF, none, 0},
        {chars("\xF0\x90\x80\x80"), 0x10000, none, 0},
        {chars("\xF4\x8F\xBF\xBFx"), 0x10FFFF, none, 1},
        // Never a character: a continuation byte alone, overlong forms, surrogates, past U+10FFFF.
        {chars("\x80x"), bad, none, 1},
        {chars("\xC0\xAF"), bad, none, 1},
        {chars("\xC1\xBF"), bad, none, 1},
        {chars("\xE0\x9F\xBF"), bad, termkeys::character(0x9F), 1},
        {chars("\xF0\x8F\xBF\xBF"), bad, termkeys::character(0x8F), 2},
        {chars("\xED\xA0\x80"), bad, termkeys::character(0xA0), 1},
        {chars("\xF4\x90\x80\x80"), bad, termkeys::character(0x90), 2},
        {chars("\xF5\x80"), bad, none, 1},
        {chars("\xFF"), bad, none, 0},
        // Cut short: whatever cut it is handed back as the start of the next key.
        {chars("\xC3"), bad, none, 0},
        {chars("\xC3"
               "a"),
         bad, termkeys::character('a'), 0},
        {chars("\xE2\x86\xE2\x86\x93"), bad, termkeys::character(0xE2), 2},
        {chars("\xF0\x9F\x1b"), bad, termkeys::character(27), 0},
        {{termkeys::character(0xE2), up}, bad, up, 0},
    };
    // first is taken out of the queue and passed on its own. next pops the rest and returns an
    // empty RawKey when the queue is empty, as a terminal with no more input would.
    for (const auto& c : cases) {
        std::deque<RawKey> queued = c.bytes;
        int first = queued.front().value;
        queued.pop_front();
        auto next = [&queued]() -> RawKey {
            if (queued.empty()) return {};
            RawKey key = queued.front();
            queued.pop_front();
            return key;
        };
        // leftover starts as keyCode(-1) so every case shows that decodeUtf8 sets it, even to an
        // empty key.
        RawKey leftover = termkeys::keyCode(-1);
        RawKey decoded = termkeys::decodeUtf8(first, next, leftover);
        SCOPED_TRACE(first);
        EXPECT_EQ(decoded.kind, RawKey::Character);
        EXPECT_EQ(decoded.value, c.character);
        EXPECT_EQ(leftover.kind, c.leftover.kind);
        EXPECT_EQ(leftover.value, c.leftover.value);
        EXPECT_EQ(queued.size(), c.unread);
    }
    // The replacement character translates to no codes at all.
    EXPECT_EQ(translate(termkeys::character(bad)), Codes{});  // reaches the editor as nothing
}

// controlByteKey returns a key code for a lone control byte and 0 otherwise. Here 0 counts as no
// codes, so a lone Esc, a letter and a longer sequence all give nothing.
TEST(TerminalKeys, OneControlByteKeysReadAsThatByte) {
    const std::pair<std::string, Codes> cases[] = {
        {"\x1a", {26}}, {"\x7f", {8}}, {"\x08", {8}}, {"\x0d", {13}}, {"\x1b", {}}, {"a", {}}, {"\x1bOA", {}},
    };
    for (const auto& [sequence, codes] : cases) {
        int code = termkeys::controlByteKey(sequence);
        EXPECT_EQ(code != 0 ? translate(termkeys::keyCode(code)) : Codes{}, codes);
    }
}

// altCode gives the Alt scan code for a character, ignoring case for letters. '_' and '+' share
// the codes of '-' and '=', 127 and 8 both give 14, and a character with no Alt code gives 0.
TEST(TerminalKeys, AltCodesOfTheEnhancedKeyboard) {
    const std::pair<int, int> cases[] = {
        {'q', 16},  {'Q', 16},  {'p', 25},  {'a', 30},  {'L', 38},  {'z', 44},  {'m', 50},  {'1', 120},
        {'9', 128}, {'0', 129}, {'-', 130}, {'=', 131}, {'_', 130}, {'+', 131}, {127, 14},  {8, 14},
        {13, 28},   {'[', 26},  {']', 27},  {';', 39},  {'\'', 40}, {'`', 41},  {'\\', 43}, {',', 51},
        {'.', 52},  {'/', 53},  {'!', 0},   {' ', 0},   {9, 0},
    };
    for (const auto& [c, code] : cases) EXPECT_EQ(termkeys::altCode(c), code) << c;
}

// codes is what translateEsc produced, held is a read it handed back for the next key, and unread
// is what it never read.
struct EscResult {
    Codes codes;
    RawKey held;
    std::deque<RawKey> unread;
};

// peek really takes keys out, so whatever translateEsc reads is gone from queued; an empty queue
// reads as an empty RawKey.
EscResult afterEsc(std::deque<RawKey> queued) {
    EscResult result;
    auto peek = [&queued]() -> RawKey {
        if (queued.empty()) return {};
        RawKey key = queued.front();
        queued.pop_front();
        return key;
    };
    result.held = termkeys::translateEsc(peek, {}, result.codes);
    result.unread = queued;
    return result;
}

// Every case must use its whole input, with nothing held and nothing unread. The key after Esc
// gives its Alt form (x gives 0, 45), with shifted '-' and '=' included, or nothing when it has no
// Alt use (Home, '!').
TEST(TerminalKeys, EscAloneOrAsAltPrefix) {
    const struct {
        std::deque<RawKey> queued;
        Codes codes;
    } cases[] = {
        {{}, {27}},                                      // nothing behind it: a lone Esc
        {{termkeys::keyCode(KEY_UP)}, {0, key::AltUp}},  // rxvt, PuTTY, iTerm2 send Alt as an Esc prefix
        {{termkeys::keyCode(KEY_LEFT)}, {0, key::AltLeft}},
        {{termkeys::keyCode(KEY_F(1))}, {0, key::AltF1}},
        {{termkeys::keyCode(KEY_BACKSPACE)}, {0, 14}},
        {{termkeys::keyCode(KEY_ENTER)}, {0, 28}},
        {{termkeys::keyCode(KEY_HOME)}, {}},  // Alt+Home has no use: dropped
        {chars("-"), {0, key::AltMinus}},
        {chars("="), {0, key::AltEquals}},
        {chars("_"), {0, key::AltMinus}},  // with Shift, as the panel's "alt +/-" asks
        {chars("+"), {0, key::AltEquals}},
        {chars("x"), {0, 45}},
        {chars("X"), {0, 45}},
        {chars("!"), {}},
        {chars("["), {0, 26}},  // Alt+[ typed on its own
        {chars("O"), {0, 24}},
    };
    for (const auto& c : cases) {
        EscResult result = afterEsc(c.queued);
        EXPECT_EQ(result.codes, c.codes);
        EXPECT_EQ(result.held.kind, RawKey::Nothing);
        EXPECT_TRUE(result.unread.empty());
    }
}

// The whole sequence up to its final byte is read and dropped, so only 'k' is left in the queue.
TEST(TerminalKeys, UnknownEscapeSequencesAreDroppedWhole) {
    // kitty's Alt+minus in its own protocol, tmux extended keys, an SS3 key nobody defined.
    for (const std::string sequence : {"[45;3u", "[27;5;9~", "Oz", "[?1;2c"}) {
        EscResult result = afterEsc(chars(sequence + "k"));
        EXPECT_EQ(result.codes, Codes{}) << sequence;
        EXPECT_EQ(result.held.kind, RawKey::Nothing);
        ASSERT_EQ(result.unread.size(), 1u) << sequence;  // the next key is left for the next read
        EXPECT_EQ(result.unread.front().value, 'k');
    }
    // A parameter stream that never ends cannot hold the read for ever.
    EscResult endless = afterEsc(chars("[" + std::string(200, '1')));
    // The read gives up after a bounded number of bytes: it produces nothing and leaves more than
    // 100 of the 200 digits unread.
    EXPECT_EQ(endless.codes, Codes{});
    EXPECT_GT(endless.unread.size(), 100u);
}

// A read that cannot belong to this key comes back in held. A second Esc makes the first a lone
// 27, a resize gives 27 and keeps KEY_RESIZE, and an Esc or key code that cuts a CSI parameter
// drops the fragment and holds what cut it.
TEST(TerminalKeys, ReadsBelongingToTheNextKeyAreHandedBack) {
    EscResult twoEscs = afterEsc(chars("\x1b"));
    EXPECT_EQ(twoEscs.codes, Codes{27});
    EXPECT_EQ(twoEscs.held.kind, RawKey::Character);
    EXPECT_EQ(twoEscs.held.value, 27);

    EscResult resized = afterEsc({termkeys::keyCode(KEY_RESIZE)});
    EXPECT_EQ(resized.codes, Codes{27});
    EXPECT_EQ(resized.held.value, KEY_RESIZE);

    EscResult cutByEsc = afterEsc(chars("[1\x1b"));
    EXPECT_EQ(cutByEsc.codes, Codes{});
    EXPECT_EQ(cutByEsc.held.value, 27);

    std::deque<RawKey> fragment = chars("[1");
    fragment.push_back(termkeys::keyCode(KEY_UP));
    EscResult cut = afterEsc(fragment);
    EXPECT_EQ(cut.codes, Codes{});
    EXPECT_EQ(cut.held.kind, RawKey::KeyCode);
    EXPECT_EQ(cut.held.value, KEY_UP);
}

// terminalColour maps CGA colour 0-15 by the number of colours the terminal has: 256 gives the
// listed xterm entries and 16777216 gives 0xRRGGBB values. With 16, the ANSI order swaps the blue
// and red bits (CGA 1 becomes 4, 6 becomes 3), and 8 applies the same mapping to the low three
// bits only.
TEST(TerminalColours, NearestEntriesPerTerminalKind) {
    const int xterm256[16] = {16, 19, 34, 37, 124, 127, 130, 248, 240, 63, 83, 87, 203, 207, 227, 231};
    const int ansi[16] = {0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};
    const int rgb[16] = {0x010101, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
                         0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};
    for (int cga = 0; cga < 16; ++cga) {
        EXPECT_EQ(termdisplay::terminalColour(cga, 256), xterm256[cga]) << cga;
        EXPECT_EQ(termdisplay::terminalColour(cga, 16777216), rgb[cga]) << cga;
        EXPECT_EQ(termdisplay::terminalColour(cga, 16), ansi[cga]) << cga;
        EXPECT_EQ(termdisplay::terminalColour(cga, 8), ansi[cga & 7]) << cga;
    }
}

// Each background 0-7 and foreground 0-15 pair gets a number. With 256 colours and 65536 pairs,
// all 128 get their own pair from 1 to 128. With 8 colours and 64 pairs, foregrounds that differ
// only in the bright bit share a pair, giving 64 pairs from 0 to 63. With 32 pairs, the result is
// -1.
TEST(TerminalColours, PairNumbering) {
    std::set<int> full, eight;
    for (int background = 0; background < 8; ++background) {
        for (int foreground = 0; foreground < 16; ++foreground) {
            full.insert(termdisplay::colourPair(background, foreground, 256, 65536));
            int pair = termdisplay::colourPair(background, foreground, 8, 64);
            EXPECT_GE(pair, 0);
            EXPECT_LT(pair, 64);
            eight.insert(pair);
        }
    }
    EXPECT_EQ(full.size(), 128u);  // one per combination, never the theme's pair 0
    EXPECT_EQ(*full.begin(), 1);
    EXPECT_EQ(*full.rbegin(), 128);
    EXPECT_EQ(eight.size(), 64u);
    EXPECT_EQ(termdisplay::colourPair(0, 7, 8, 64), 0);   // light grey on black is the fixed pair
    EXPECT_EQ(termdisplay::colourPair(0, 15, 8, 64), 0);  // white is the same pair in bold
    EXPECT_EQ(termdisplay::colourPair(1, 14, 8, 32), -1);
}

// titleText turns code page 437 bytes into UTF-8 (0x82 becomes é, 0xB0 becomes ░, 0xFF becomes a
// no-break space) and drops Esc, BEL, DEL and 0x01, keeping the printable rest of any embedded
// sequence.
TEST(TerminalTitle, WorldTextIsConvertedAndStripped) {
    EXPECT_EQ(termdisplay::titleText("Morvane - TOWN"), "Morvane - TOWN");
    EXPECT_EQ(termdisplay::titleText("\x1b]0;x\x07y\x7f\x01z"), "]0;xyz");
    EXPECT_EQ(termdisplay::titleText("caf\x82 \xB0\xFF"), "caf\xC3\xA9 \xE2\x96\x91\xC2\xA0");
}

// After registration the list has one entry, the terminal method: next is null and getch is the
// terminal method's own.
TEST(DisplayRegistry, UnixBuildHoldsTheTerminalMethodAlone) {
    registerDisplayMethods();
    EXPECT_STREQ(displayMethods.name, "Terminal Display Method");
    EXPECT_STREQ(displayMethods.version, "1.0");
    EXPECT_EQ(displayMethods.next, nullptr);
    EXPECT_EQ(displayMethods.getch, termdisplay::method.getch);
}

}  // namespace
