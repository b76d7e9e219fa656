/*
 * Reads the code of every object and scroll on a board and reports lines that cannot work as
 * written: messages to names or labels that do not exist, unknown commands, and counters,
 * elements, colours or directions the language lacks. checkBoardCode first gathers every element's
 * @name and the programs of objects and scrolls standing on the board, each with its labels. Then,
 * for each line starting with '#', a LineChecker splits the line into lower-case words and walks
 * them from the command word, going on into the command that may follow #give or #take, #try or an
 * #if condition. Words that are not plain are passed over, not reported.
 */
#include "app/tools/code_check.h"

#include <algorithm>
#include <set>
#include <string_view>

#include "world/elements.h"
#include "world/tiles.h"

namespace {

using Words = std::vector<std::string>;

// The words known as commands; any other word after '#' is treated as a message.
constexpr std::string_view kCommands[] = {"become", "bind",      "change",  "char",    "clear", "cycle", "die",
                                          "end",    "endgame",   "give",    "go",      "idle",  "if",    "lock",
                                          "play",   "put",       "restart", "restore", "send",  "set",   "shoot",
                                          "take",   "throwstar", "try",     "unlock",  "walk",  "zap"};
// Messages the game itself sends: an object need not have a label for them.
constexpr std::string_view kBuiltInMessages[] = {"touch", "shot", "bombed", "thud", "energize", "restart"};
constexpr std::string_view kTargets[] = {"all", "others", "self"};
constexpr std::string_view kCounters[] = {"health", "ammo", "gems", "torches", "score", "time"};
constexpr std::string_view kColours[] = {"blue", "green", "cyan", "red", "purple", "yellow", "white"};
constexpr std::string_view kDirectionModifiers[] = {"cw", "ccw", "opp", "rndp"};
constexpr std::string_view kDirections[] = {"n", "s",    "e",    "w",    "north", "south", "east", "west",
                                            "i", "idle", "seek", "flow", "rndns", "rndne", "rnd"};

// Exact match only, so callers pass words already lowered by splitWords.
template <std::size_t N>
bool among(std::string_view word, const std::string_view (&list)[N]) {
    return std::find(std::begin(list), std::end(list), word) != std::end(list);
}

std::string lower(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

// Upper-case letters do not count, since every word checked has been lowered first.
bool isLetter(char c) { return (c >= 'a' && c <= 'z') || c == '_'; }

// A plain word: letters, digits and '_' only; anything else is passed over as doubtful.
bool plainWord(std::string_view word) {
    if (word.empty()) return false;
    for (char c : word)
        if (!isLetter(c) && !(c >= '0' && c <= '9')) return false;
    return true;
}

// Splits on spaces alone and lowers each word; runs of spaces make no empty words. "#Send
// Door:Open" gives {"#send", "door:open"}.
Words splitWords(std::string_view text) {
    Words words;
    std::size_t at = 0;
    while (at < text.size()) {
        while (at < text.size() && text[at] == ' ') ++at;
        const std::size_t start = at;
        while (at < text.size() && text[at] != ' ') ++at;
        if (at > start) words.push_back(lower(text.substr(start, at - start)));
    }
    return words;
}

// Each CR ends a line, and a final CR adds no empty last line: "@a\r#end\r" gives {"@a", "#end"},
// and empty code gives no lines. Empty lines in the middle stay, so line numbers keep their
// places.
std::vector<std::string> codeLines(const std::vector<uint8_t>& code) {
    std::vector<std::string> lines(1);
    for (uint8_t c : code) {
        if (c == '\r')
            lines.emplace_back();
        else
            lines.back() += static_cast<char>(c);
    }
    if (lines.back().empty()) lines.pop_back();
    return lines;
}

struct Program {
    int index = 0;  // the status element that holds the code
    std::string name;
    std::vector<std::string> lines;
    std::vector<std::string> labels;  // active and zapped, lower case, the whole rest of the line
};

// A label receives a message that it starts with when the next character ends a word there.
bool hasLabel(const Program& program, std::string_view message) {
    for (const std::string& label : program.labels) {
        if (label.compare(0, message.size(), message) != 0) continue;
        if (label.size() == message.size() || !isLetter(label[message.size()])) return true;
    }
    return false;
}

struct BoardCode {
    std::vector<Program> programs;
    // Several programs can share a name, so all are returned; the pointers point into `programs`,
    // which must not change while they are held.
    std::vector<const Program*> named(std::string_view name) const {
        std::vector<const Program*> found;
        for (const Program& program : programs)
            if (program.name == name) found.push_back(&program);
        return found;
    }
    // Filled from every element with code, including those whose code is read through another
    // element or that have no Program.
    std::vector<std::string> namesOfAll;  // every object's name, bound ones included
};

// Checks one line of one program and appends its findings to the shared list; it holds references
// only, so it must not outlive the board code, the program or the list.
class LineChecker {
public:
    LineChecker(const BoardCode& code, const Program& self, int line, std::vector<CodeFinding>& out)
        : code_(code), self_(self), line_(line), out_(out) {}

    void command(const Words& words, std::size_t at);

private:
    void warn(std::string message) { out_.push_back({self_.index, line_, std::move(message)}); }
    void message(std::string_view command, std::string_view word, bool delivered);
    bool nameExists(std::string_view name) const {
        return std::find(code_.namesOfAll.begin(), code_.namesOfAll.end(), name) != code_.namesOfAll.end();
    }
    std::size_t direction(const Words& words, std::size_t at, std::string_view command);
    std::size_t kind(const Words& words, std::size_t at, std::string_view command);
    void condition(const Words& words, std::size_t at);

    const BoardCode& code_;
    const Program& self_;
    int line_;
    std::vector<CodeFinding>& out_;
};

// A `[target:]label` of #send, #zap or #restore; `delivered`: a message that must find its label.
void LineChecker::message(std::string_view command, std::string_view word, bool delivered) {
    // "door:open" gives target "door" and label "open"; plain "open" is sent to "self".
    const std::size_t colon = word.find(':');
    const std::string_view target = colon == std::string_view::npos ? "self" : word.substr(0, colon);
    const std::string_view label = colon == std::string_view::npos ? word : word.substr(colon + 1);
    if (!plainWord(target) || !plainWord(label)) return;
    // An unknown target ends the check, since its label cannot be looked up.
    if (!among(target, kTargets) && !nameExists(target)) {
        warn(std::string(command) + " names the object \"" + std::string(target) +
             "\", but no object on this board has that name");
        return;
    }
    // Labels are not checked for #zap and #restore, for messages the game sends itself, or for
    // labels longer than 20 characters.
    if (!delivered || among(label, kBuiltInMessages) || label.size() > 20) return;
    // "all" and "others" reach many objects, and none of them in particular needs the label.
    if (target == "all" || target == "others") return;
    const std::vector<const Program*> receivers =
        target == "self" ? std::vector<const Program*>{&self_} : code_.named(target);
    if (receivers.empty()) return;  // named only through bound code without a label list of its own
    // One receiver with the label is enough for the message to arrive.
    for (const Program* receiver : receivers)
        if (hasLabel(*receiver, label)) return;
    warn(std::string(command) + " sends \"" + std::string(label) + "\" to " +
         (target == "self" ? std::string("this object") : "\"" + std::string(target) + "\"") +
         ", whose code has no such label: the message never arrives");
}

// Skips any number of modifiers and checks the one direction word after them, returning the index
// past it. For {"#put", "cw", "n", "boulder"} from index 1 it skips "cw", accepts "n" and returns
// 3.
std::size_t LineChecker::direction(const Words& words, std::size_t at, std::string_view command) {
    while (at < words.size() && among(words[at], kDirectionModifiers)) ++at;
    if (at >= words.size()) return at;
    if (!among(words[at], kDirections) && plainWord(words[at]))
        warn("#" + std::string(command) + " has the direction \"" + words[at] + "\", which the game does not know");
    return at + 1;
}

// An optional colour, then the element word, as in "#change red key blue door"; returns the index
// past the element word.
std::size_t LineChecker::kind(const Words& words, std::size_t at, std::string_view command) {
    if (at >= words.size()) return at;
    if (among(words[at], kColours)) {
        if (++at >= words.size()) return at;  // a colour alone: doubtful, passed over
    }
    if (!elementForWord(words[at]) && plainWord(words[at]))
        warn("#" + std::string(command) + " names \"" + words[at] + "\", which is neither an element nor a colour");
    return at + 1;
}

// Any number of "not"s come first. "blocked" takes a direction; "any" takes an optional colour and
// a word skipped unchecked; any other condition is one word. An optional "then" follows, and the
// rest is checked as a command.
void LineChecker::condition(const Words& words, std::size_t at) {
    while (at < words.size() && words[at] == "not") ++at;
    if (at >= words.size()) return;
    const std::string& word = words[at++];
    if (word == "blocked") {
        at = direction(words, at, "if blocked");
    } else if (word == "any") {
        if (at < words.size() && among(words[at], kColours)) ++at;
        ++at;
    }
    if (at < words.size() && words[at] == "then") ++at;
    // The command after a condition may lack its '#', which command() allows.
    if (at < words.size()) command(words, at);
}

// The command whose word is words[at] (a leading '#' allowed), with its arguments after it.
void LineChecker::command(const Words& words, std::size_t at) {
    if (at >= words.size()) return;
    std::string_view word = words[at];
    if (!word.empty() && word[0] == '#') word.remove_prefix(1);
    // For example "/n" or "?n" moves start with no letter.
    if (word.empty() || !isLetter(word[0])) return;  // a move (/n) or something doubtful
    const std::size_t next = at + 1;
    const std::string argument = next < words.size() ? words[next] : std::string();

    if (!among(word, kCommands)) {
        // Not a command: the game sends the word as a message, to the object itself unless it names one.
        if (word.find(':') != std::string_view::npos) {
            message("#" + std::string(word), word, true);
        } else if (plainWord(word) && word != "i" && !hasLabel(self_, word)) {
            warn("#" + std::string(word) + " is neither a command nor a label of this object");
        }
        return;
    }
    if (word == "send") {
        if (!argument.empty()) message("#send", argument, true);
    } else if (word == "zap" || word == "restore") {
        if (!argument.empty()) message("#" + std::string(word), argument, false);
    } else if (word == "bind") {
        if (plainWord(argument) && !nameExists(argument))
            warn("#bind names the object \"" + argument + "\", but no object on this board has that name");
    } else if (word == "give" || word == "take") {
        if (argument.empty()) return;
        if (plainWord(argument) && !among(argument, kCounters)) {
            warn("#" + std::string(word) + " names the counter \"" + argument + "\", which the game does not have");
            return;
        }
        // The words are counter, amount, then an optional command to run instead, so "#take gems 5
        // send door:locked" goes on to check "send" at index 3.
        if (next + 2 < words.size()) command(words, next + 2);
    } else if (word == "become") {
        kind(words, next, word);
    } else if (word == "change") {
        // The second kind starts where the first one ended.
        kind(words, kind(words, next, word), word);
    } else if (word == "put") {
        kind(words, direction(words, next, word), word);
    } else if (word == "go" || word == "walk" || word == "shoot" || word == "throwstar") {
        direction(words, next, word);
    } else if (word == "try") {
        // The command after the direction is checked too.
        const std::size_t rest = direction(words, next, word);
        if (rest < words.size()) command(words, rest);
    } else if (word == "if") {
        condition(words, next);
    }
}

}  // namespace

std::vector<CodeFinding> checkBoardCode(const Board& board) {
    TileGrid grid;
    expandTiles(board.tiles.data(), board.tiles.size(), &grid);
    BoardCode code;
    // Slots run from 1 to lastStatus, clamped so a larger lastStatus never reads past the slot
    // array.
    const int last = std::min<int>(board.info.lastStatus, kStatusSlots - 1);
    for (int j = 1; j <= last; ++j) {
        const StatusElement& element = board.elements[j];
        const StatusElement* source = codeSource(board, j);
        if (source == nullptr) continue;
        const std::vector<std::string> lines = codeLines(source->code);
        std::string name;
        // The name is the first line's text after '@', lowered, up to its first space: "@Guard
        // Dog" gives "guard".
        if (!lines.empty() && !lines[0].empty() && lines[0][0] == '@') {
            const std::string rest = lower(std::string_view(lines[0]).substr(1));
            name = rest.substr(0, rest.find(' '));
        }
        // Names are kept before the filters below, so #send and #bind may name objects whose code
        // is not checked here.
        if (!name.empty()) code.namesOfAll.push_back(name);
        // The code is read once, for the element that holds it; only objects and scrolls run code.
        if (source != &element || !standsOnBoard(element)) continue;
        // Status coordinates count from 1 and the grid from 0.
        const Element tile = grid.element(element.x - 1, element.y - 1);
        if (tile != Element::Object && tile != Element::Scroll) continue;
        Program program;
        program.index = j;
        program.name = name;
        program.lines = lines;
        for (const std::string& line : lines)
            if (!line.empty() && (line[0] == ':' || line[0] == '\'')) program.labels.push_back(lower(line.substr(1)));
        code.programs.push_back(std::move(program));
    }

    std::vector<CodeFinding> findings;
    for (const Program& program : code.programs) {
        for (std::size_t i = 0; i < program.lines.size(); ++i) {
            const std::string& line = program.lines[i];
            if (line.empty() || line[0] != '#') continue;
            LineChecker checker(code, program, static_cast<int>(i) + 1, findings);
            checker.command(splitWords(line), 0);
        }
    }
    return findings;
}
