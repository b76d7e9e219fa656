/*
 * Checks a loaded world against the limits of the game and renders what it finds as text or JSON.
 * checkWorld adds the world-wide findings (current board, board count), then runs checkBoard on
 * each board for its stored size, status count, exits, element positions, passage destinations and
 * bindings, and last appends the object-code warnings from checkBoardCode. runCheckTool reads the
 * world through readWorldInput, builds a WorldReport of board summaries and findings, drops
 * warnings when only errors are asked for, and prints it with reportText or reportJson. Its return
 * value is 2 for an unreadable world, 1 when any finding is printed and 0 otherwise.
 */
#include "app/tools/world_check.h"

#include "app/tools/code_check.h"
#include "app/tools/tool_output.h"
#include "app/tools/world_input.h"
#include "screen/display/cp437.h"
#include "world/elements.h"
#include "world/tiles.h"

namespace {

// Listed in the order the four exit bytes follow one another in the info bytes, so kExitNames[i]
// names infoBytes[kFirstExit + i].
constexpr const char* kExitNames[4] = {"north", "south", "west", "east"};
constexpr int kFirstExit = 2;  // the exits follow max shots and darkness among the info bytes

// No cell: hasCell is false and x and y are 0; severity, object and line keep the member defaults
// (Error, -1, 0).
Finding boardFinding(const char* kind, int number, const Board& board, std::string message) {
    return {kind, number, board.title, false, 0, 0, std::move(message)};
}

Finding cellFinding(const char* kind, int number, const Board& board, const StatusElement& element,
                    std::string message) {
    return {kind, number, board.title, true, element.x, element.y, std::move(message)};
}

void checkCode(int number, const Board& board, std::vector<Finding>& findings) {
    for (CodeFinding& code : checkBoardCode(board)) {
        Finding finding =
            cellFinding("object-code", number, board, board.elements[code.object], std::move(code.message));
        finding.severity = Severity::Warning;
        finding.object = code.object;
        finding.line = code.line;
        findings.push_back(std::move(finding));
    }
}

// `storedSize` is 0 when the file gave no size for this board, which never trips the size test;
// `trueLastStatus` can exceed board.info.lastStatus when the board was cut down on reading.
void checkBoard(const World& world, int number, std::size_t storedSize, int trueLastStatus,
                std::vector<Finding>& findings) {
    const Board& board = *world.boards[number];
    const int lastBoard = static_cast<int>(world.boards.size()) - 1;
    const int lastStatus = board.info.lastStatus;

    if (storedSize > kLargestPlayableBoard)
        findings.push_back(boardFinding("board-too-large", number, board,
                                        "stored size of " + std::to_string(storedSize) +
                                            " bytes is over 20000, the largest board the game handles"));
    // The true count is tested, not the board info, so a board trimmed to fit the model still
    // reports how many elements it really holds.
    if (trueLastStatus > kStatusLimit)
        findings.push_back(boardFinding(
            "too-many-elements", number, board,
            std::to_string(trueLastStatus) + " status elements besides the player, more than the 150 the game allows"));
    // Only exits numbered past the last board are flagged; with 5 boards lastBoard is 4, so an
    // exit of 7 is reported and 0 to 4 are not.
    for (int i = 0; i < 4; ++i) {
        const int exit = board.info.infoBytes[kFirstExit + i];
        if (exit > lastBoard)
            findings.push_back(boardFinding("exit-destination", number, board,
                                            std::string(kExitNames[i]) + " exit leads to board " +
                                                std::to_string(exit) + ", which does not exist"));
    }

    // The tiles are expanded so the element under each status element can be looked up for the
    // passage test.
    TileGrid grid;
    expandTiles(board.tiles.data(), board.tiles.size(), &grid);
    // The loop stops at whichever comes first, the board's last status index or the slots the
    // model keeps, so it never reads past board.elements' kept slots.
    for (int j = 0; j <= lastStatus && j < kStatusSlots; ++j) {
        const StatusElement& element = board.elements[j];
        const std::string name = "status element " + std::to_string(j);
        const bool placed = standsOnBoard(element);
        // Element 0, the player, may stand off the board without a finding.
        if (!placed && j != 0)
            findings.push_back(
                cellFinding("element-outside", number, board, element, name + " stands outside the board"));
        // Elements count cells from 1 and the grid from 0, hence the -1; only an element standing
        // on the board is looked up.
        if (placed && grid.element(element.x - 1, element.y - 1) == Element::Passage && element.p3 > lastBoard)
            findings.push_back(
                cellFinding("passage-destination", number, board, element,
                            elementInText(Element::Passage) + " leads to board " + std::to_string(element.p3) +
                                ", which does not exist"));
        // A negative code length binds the element to the code of element -codeLength: -3 means
        // element 3. It is reported when element 3 is past the last status index or is bound
        // itself.
        if (element.codeLength < 0) {
            const int target = -static_cast<int>(element.codeLength);
            std::string fault;
            if (target > lastStatus)
                fault = "which does not exist";
            else if (board.elements[target].codeLength < 0)
                fault = "which is itself bound";
            if (!fault.empty())
                findings.push_back(cellFinding("bad-binding", number, board, element,
                                               name + " is bound to element " + std::to_string(target) + ", " + fault));
        }
    }
    checkCode(number, board, findings);
}

// Every severity other than Error is shown as a warning.
const char* severityName(Severity severity) { return severity == Severity::Error ? "error" : "warning"; }

// One line of the text report: the place (board number, title, cell, object and line), then the
// severity and what is wrong.
std::string findingLine(const Finding& finding) {
    // A finding with board -1 is about the whole world and starts with "world"; title and message
    // are CP437 and are converted for the terminal.
    std::string text = "world";
    if (finding.board >= 0) text = "board " + std::to_string(finding.board) + " \"" + cp437ToUtf8(finding.title) + "\"";
    if (finding.hasCell) text += " (" + std::to_string(finding.x) + "," + std::to_string(finding.y) + ")";
    if (finding.object >= 0)
        text += " object " + std::to_string(finding.object) + " line " + std::to_string(finding.line);
    return text + " " + severityName(finding.severity) + ": " + cp437ToUtf8(finding.message) + "\n";
}

void appendEscaped(std::string& out, unsigned char c) {
    static const char* const kHex = "0123456789abcdef";
    switch (c) {
    case '"': out += "\\\""; return;
    case '\\': out += "\\\\"; return;
    case '\n': out += "\\n"; return;
    case '\t': out += "\\t"; return;
    case '\r': out += "\\r"; return;
    default: break;
    }
    if (c < 0x20 || c == 0x7F) {
        out += "\\u00";
        out += kHex[c >> 4];
        out += kHex[c & 0x0F];
    } else {
        out += static_cast<char>(c);
    }
}

// A file name as JSON: its bytes are taken as UTF-8; a byte that breaks UTF-8 becomes U+FFFD.
std::string jsonPath(const std::string& path) {
    // A byte that starts no valid sequence is replaced and only that one byte is consumed; e.g. a
    // lone 0xFF becomes U+FFFD and the next byte is tried afresh.
    std::string out = "\"";
    std::size_t i = 0;
    while (i < path.size()) {
        const unsigned char c = path[i];
        const std::size_t length = utf8Length(path, i);
        if (length == 0) {
            out += "\xEF\xBF\xBD";
            ++i;
        } else if (length == 1) {
            appendEscaped(out, c);
            ++i;
        } else if (c == 0xC2 && static_cast<unsigned char>(path[i + 1]) < 0xA0) {
            // A C1 control: valid in JSON, but escaped so the document is safe on a terminal too.
            out += "\\u00";
            out += "0123456789abcdef"[static_cast<unsigned char>(path[i + 1]) >> 4];
            out += "0123456789abcdef"[path[i + 1] & 0x0F];
            i += 2;
        } else {
            out.append(path, i, length);
            i += length;
        }
    }
    return out + "\"";
}

}  // namespace

// A missing entry in `storedSizes` counts as size 0, and an empty `lastStatus` leaves each board's
// own lastStatus as its true count.
std::vector<Finding> checkWorld(const World& world, const std::vector<std::size_t>& storedSizes,
                                const std::vector<int>& lastStatus) {
    std::vector<Finding> findings;
    const int lastBoard = static_cast<int>(world.boards.size()) - 1;
    // With 3 boards lastBoard is 2, so a current board of 3 or more is reported.
    if (world.header.currentBoard > lastBoard)
        findings.push_back({"current-board", -1, "", false, 0, 0,
                            "the current board is " + std::to_string(world.header.currentBoard) +
                                ", past the last board (" + std::to_string(lastBoard) + ")"});
    // lastBoard + 1 is the number of boards, the title screen among them.
    if (lastBoard + 1 > kMostBoardsPlayed)
        findings.push_back({"too-many-boards", -1, "", false, 0, 0,
                            std::to_string(lastBoard + 1) + " boards with the title screen, more than the " +
                                std::to_string(kMostBoardsPlayed) + " the game plays"});
    for (int number = 0; number <= lastBoard; ++number) {
        const std::size_t size = number < static_cast<int>(storedSizes.size()) ? storedSizes[number] : 0;
        const int trueLast =
            number < static_cast<int>(lastStatus.size()) ? lastStatus[number] : world.boards[number]->info.lastStatus;
        checkBoard(world, number, size, trueLast, findings);
    }
    return findings;
}

// Each input byte is one CP437 character: bytes below 0x7F go through the JSON escapes, 0x7F and
// above through the code page's Unicode glyph.
std::string jsonString(const std::string& cp437) {
    std::string out = "\"";
    for (unsigned char c : cp437) {
        if (c < 0x7F)
            appendEscaped(out, c);
        else
            appendCp437AsUtf8(out, c);
    }
    return out + "\"";
}

// The path is passed through shownName so a file name cannot drive the terminal; titles and
// messages are CP437 and are converted to UTF-8.
std::string reportText(const WorldReport& report) {
    const std::size_t boards = report.boards.size();
    std::string text = shownName(report.path) + ": " + std::to_string(boards) +
                       (boards == 1 ? " board, " : " boards, ") + std::to_string(report.fileSize) + " bytes\n";
    for (const BoardSummary& board : report.boards)
        text += "board " + std::to_string(board.number) + " \"" + cp437ToUtf8(board.title) +
                "\": " + std::to_string(board.storedSize) + " bytes\n";
    // With no findings the report ends in one line saying so, and the count line is left out.
    if (report.findings.empty()) return text + "no findings\n";
    text += std::to_string(report.findings.size()) + (report.findings.size() == 1 ? " finding:\n" : " findings:\n");
    for (const Finding& finding : report.findings) text += findingLine(finding);
    return text;
}

// Built by hand; each array is "[]" when empty and otherwise holds one entry per line. `kind` goes
// in unescaped, as it is one of the fixed words the checks use.
std::string reportJson(const WorldReport& report) {
    std::string json = "{\n  \"file\": " + jsonPath(report.path) + ",\n  \"size\": " + std::to_string(report.fileSize) +
                       ",\n  \"boards\": [";
    for (std::size_t i = 0; i < report.boards.size(); ++i) {
        const BoardSummary& board = report.boards[i];
        json += (i ? ",\n    " : "\n    ");
        json += "{\"number\": " + std::to_string(board.number) + ", \"title\": " + jsonString(board.title) +
                ", \"size\": " + std::to_string(board.storedSize) + "}";
    }
    json += report.boards.empty() ? "],\n  \"findings\": [" : "\n  ],\n  \"findings\": [";
    for (std::size_t i = 0; i < report.findings.size(); ++i) {
        const Finding& finding = report.findings[i];
        // A world-wide finding gets null for board and title, one without a cell null for x and y,
        // and any finding that is not a code finding (object -1) null for object and line.
        const bool world = finding.board < 0;
        const bool cell = finding.hasCell;
        json += (i ? ",\n    " : "\n    ");
        json += "{\"kind\": \"" + finding.kind + "\", \"board\": " + (world ? "null" : std::to_string(finding.board)) +
                ", \"title\": " + (world ? "null" : jsonString(finding.title)) +
                ", \"x\": " + (cell ? std::to_string(finding.x) : "null") +
                ", \"y\": " + (cell ? std::to_string(finding.y) : "null") + ", \"severity\": \"" +
                severityName(finding.severity) + "\"" +
                ", \"object\": " + (finding.object >= 0 ? std::to_string(finding.object) : "null") +
                ", \"line\": " + (finding.object >= 0 ? std::to_string(finding.line) : "null") +
                ", \"message\": " + jsonString(finding.message) + "}";
    }
    json += report.findings.empty() ? "]\n}\n" : "\n  ]\n}\n";
    return json;
}

// A failure to read goes to `err` with the program name and returns 2 before anything is written
// to `out`.
int runCheckTool(const CommandLine& line, std::FILE* out, std::FILE* err) {
    WorldInput input;
    std::string reason;
    if (!readWorldInput(line.world, input, reason)) {
        std::fprintf(err, "morvane: %s\n", reason.c_str());
        return 2;
    }
    WorldReport report;
    report.path = input.path;
    report.fileSize = input.fileSize;
    // Each board is summarised with its index, title and size field; a board past the end of
    // storedSizes shows size 0.
    for (std::size_t i = 0; i < input.world->boards.size(); ++i)
        report.boards.push_back({static_cast<int>(i), input.world->boards[i]->title,
                                 i < input.storedSizes.size() ? input.storedSizes[i] : 0});
    report.findings = checkWorld(*input.world, input.storedSizes, input.lastStatus);
    // Warnings are removed before both the printing and the status, so a world with warnings alone
    // ends with 0 under --errors-only.
    if (line.errorsOnly)
        std::erase_if(report.findings, [](const Finding& finding) { return finding.severity != Severity::Error; });
    const std::string text = line.json ? reportJson(report) : reportText(report);
    std::fwrite(text.data(), 1, text.size(), out);
    // The status follows the findings that were printed, not all that were found.
    return report.findings.empty() ? 0 : 1;
}
