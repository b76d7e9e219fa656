/*
 * Splits one line of object code into coloured runs, choosing the scheme from the line's first
 * byte: a comment, name, label, command, choice, or one or more movement steps. Words are looked
 * up case-insensitively in small keyword tables. A RunList pairs the line with the output vector
 * and clips every painted range to the line's end. Only movement steps loop, each starting the
 * rest of the line afresh; every other case paints to the end and returns. drawCodeLine then
 * writes each byte of each run with putch.
 */
#include "codeedit/syntax.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace {

// Attribute bytes passed to putch, one for each kind of text.
constexpr uint8_t kSymbol = 0x0e;
constexpr uint8_t kCommand = 0x02;
constexpr uint8_t kOtherWord = 0x0d;
constexpr uint8_t kRest = 0x07;
constexpr uint8_t kMessageLabel = 0x0c;
constexpr uint8_t kLabel = 0x04;
constexpr uint8_t kDirection = 0x0f;
constexpr uint8_t kChoiceText = 0x05;
constexpr uint8_t kComment = 0x0b;
constexpr uint8_t kName = 0x09;
constexpr uint8_t kPlain = 0x0a;

// All entries are lower case, because words are lowered before they are compared.
constexpr std::array<std::string_view, 27> commandWords = {
    "become", "bind", "change", "char", "clear",     "cycle", "die",    "end",     "endgame",
    "give",   "go",   "idle",   "if",   "lock",      "play",  "put",    "restart", "restore",
    "send",   "set",  "shoot",  "take", "throwstar", "try",   "unlock", "walk",    "zap"};
constexpr std::array<std::string_view, 5> messageWords = {"touch", "shot", "bombed", "thud", "energize"};
constexpr std::array<std::string_view, 14> directionWords = {
    "n", "north", "s", "south", "e", "east", "w", "west", "i", "idle", "seek", "flow", "rndns", "rndne"};
constexpr std::array<std::string_view, 4> directionModifiers = {"cw", "ccw", "rndp", "opp"};

// Keywords are compared on at most their first 11 characters, so a longer word never matches.
std::string keywordForm(std::string_view word) {
    std::string lowered(word.substr(0, 11));
    for (char& c : lowered) {
        // Only ASCII letters are lowered; every other byte is compared as it stands.
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return lowered;
}

template <std::size_t N>
int inTable(std::string_view word, const std::array<std::string_view, N>& table) {
    const std::string lowered = keywordForm(word);
    for (std::string_view entry : table) {
        if (lowered == entry) return 1;
    }
    return 0;
}

struct RunList {
    std::string_view line;
    std::vector<ColourRun>& runs;

    // Colours line[from, to), cut at the line's end; an empty stretch adds no run.
    void paint(std::size_t from, std::size_t to, uint8_t colour) const {
        to = std::min(to, line.size());
        if (from < to) runs.push_back(ColourRun{from, to, colour});
    }
    std::size_t find(char c, std::size_t from) const {
        std::size_t at = line.find(c, from);
        // An absent character yields the line's end, so the caller's range simply runs to the end
        // of the line.
        return at == std::string_view::npos ? line.size() : at;
    }
};

}  // namespace

// Yields 1 for a listed word and 0 otherwise.
int isCommand(std::string_view word) { return inTable(word, commandWords); }

int isMessage(std::string_view word) { return inTable(word, messageWords); }

int isDirection(std::string_view word) {
    std::string lowered = keywordForm(word);
    for (std::string_view modifier : directionModifiers) {
        // For example, "cw n" starts with "cw", so the step after the first run of spaces ("n") is
        // checked recursively and gives 1.
        if (lowered.starts_with(modifier)) {
            std::size_t at = lowered.find(' ');
            if (at == std::string::npos) return 0;  // a modifier with no step after it
            at = lowered.find_first_not_of(' ', at);
            if (at == std::string::npos) return 0;
            return isDirection(std::string_view(lowered).substr(at));
        }
    }
    for (std::string_view entry : directionWords) {
        if (lowered == entry) return 1;
    }
    return 0;
}

std::vector<ColourRun> colourRuns(std::string_view line, bool firstLine) {
    std::vector<ColourRun> runs;
    const RunList p{line, runs};
    const std::size_t end = line.size();
    std::size_t at = 0;  // movement lines are drawn step by step from here

    while (at < end) {
        switch (line[at]) {
        case ' ': {
            std::size_t text = line.find_first_not_of(' ', at);
            // "  'note" is coloured as a comment, while "  x" is plain.
            p.paint(at, end, text != std::string_view::npos && line[text] == '\'' ? kComment : kPlain);
            return runs;
        }
        case '\'': p.paint(at, end, kComment); return runs;
        case '$':
            p.paint(at, at + 1, kSymbol);
            p.paint(at + 1, end, kDirection);
            return runs;
        case '@':
            // Only an '@' in the first byte of the first line names the object; one reached after
            // a movement step is plain.
            if (firstLine && at == 0) {
                p.paint(at, at + 1, kSymbol);
                p.paint(at + 1, end, kName);
            } else {
                p.paint(at, end, kPlain);
            }
            return runs;
        case '#': {
            std::size_t space = p.find(' ', at + 1);
            p.paint(at, at + 1, kSymbol);
            // For "#go n", space is 3: "#" is a symbol, "go" a command, and " n" the rest. A bare
            // "#" finds space at 1 and paints no word.
            p.paint(at + 1, space, isCommand(line.substr(at + 1, space - at - 1)) ? kCommand : kOtherWord);
            p.paint(space, end, kRest);
            return runs;
        }
        case ':': {
            std::size_t quote = p.find('\'', at + 1);
            p.paint(at, at + 1, kSymbol);
            // ":touch'x" colours "touch" as a message label and "'x" as a comment.
            p.paint(at + 1, quote, isMessage(line.substr(at + 1, quote - at - 1)) ? kMessageLabel : kLabel);
            p.paint(quote, end, kComment);
            return runs;
        }
        case '/':
        case '?': {
            // A step ends at the next '/', '?' or quote; "/n/e" paints "n" and then, on the next
            // pass, "e" as directions.
            std::size_t stop = line.find_first_of("/?'", at + 1);
            if (stop == std::string_view::npos) stop = end;
            p.paint(at, at + 1, kSymbol);
            p.paint(at + 1, stop, isDirection(line.substr(at + 1, stop - at - 1)) ? kDirection : kRest);
            at = stop;  // the rest is drawn by the same rules, as a line of its own
            break;
        }
        case '!': {
            // line.find is used instead of p.find so that a missing semicolon can be told apart
            // from one at the end of the line.
            std::size_t semicolon = line.find(';', at + 1);
            p.paint(at, at + 1, kSymbol);
            if (semicolon == std::string_view::npos) {
                p.paint(at + 1, end, kOtherWord);
                return runs;
            }
            // For "!a;Yes", the quote search gives 6 (the end): "a" is another word, ";" a symbol,
            // and "Yes" choice text.
            std::size_t quote = p.find('\'', semicolon + 1);
            p.paint(at + 1, semicolon, kOtherWord);
            p.paint(semicolon, semicolon + 1, kSymbol);
            p.paint(semicolon + 1, quote, kChoiceText);
            p.paint(quote, end, kComment);
            return runs;
        }
        default: p.paint(at, end, kPlain); return runs;
        }
    }
    // Reached only when movement steps have used the line up to its end, or when the line is
    // empty.
    return runs;
}

void drawCodeLine(const DisplayMethod& display, int x, int y, std::string_view line, bool firstLine) {
    // Cell by cell, so a byte 0 is drawn as character 0 rather than ending the text.
    for (const ColourRun& run : colourRuns(line, firstLine))
        for (std::size_t i = run.from; i < run.to; ++i)
            display.putch(x + static_cast<int>(i), y, static_cast<unsigned char>(line[i]), run.colour);
}
