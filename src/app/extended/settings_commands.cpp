/*
 * Builds the rows of three settings dialogs (board, world, element) and runs each through
 * settingsDialog; each row carries a lambda that writes its value straight into the board info,
 * world header, status element or grid cell it came from. The lambdas hold references to those
 * records and to locals of the command, so they stay valid only until the command returns, which
 * comes after the dialog closes. Exit rows may also write another board's opposite exit, noted
 * with noteBoardChange so it joins the same undo step as the key. Every dialog ends with a full
 * redraw plus extended mode's panel.
 */
#include "app/extended/settings_commands.h"

#include <array>
#include <string>
#include <vector>

#include "app/code_entry.h"
#include "app/extended/extended_mode.h"
#include "app/extended/world_history.h"
#include "app/world_names.h"
#include "codeedit/code_editor.h"
#include "screen/board_view.h"
#include "screen/settings_dialog.h"
#include "world/board_properties.h"
#include "world/elements.h"

namespace {

// The top of the time limit and of the world's stock counts: the largest value a signed 16-bit
// number holds.
constexpr int kMaxNumber = 32767;

// Board titles take every character a key can type.
int acceptTitle(int code) { return key::isPrintable(code) ? code : -1; }

// The world name is also the file the game reloads: the characters Save As accepts.
int acceptWorldName(int code) { return acceptedInSaveName(code) ? code : -1; }

// Flags are kept in capitals, as the game compares them.
int acceptFlag(int code) {
    // Lower-case letters become capitals, e.g. 'q' gives 'Q'.
    if (code >= 'a' && code <= 'z') return code - 'a' + 'A';
    // Anything but digits, capitals, ':' and '_' gives -1, as the other accept functions give for
    // keys they refuse; e.g. '-' gives -1.
    const bool ok = code == ':' || code == '_' || (code >= '0' && code <= '9') || (code >= 'A' && code <= 'Z');
    return ok ? code : -1;
}

// The label a list shows for a board number it has no entry for, e.g. "Board 40 (missing)" when
// the world's last board is lower.
std::string missingBoard(int board) { return "Board " + std::to_string(board) + " (missing)"; }

// The titles of boards `first` to the last, for a list of destinations.
std::vector<std::string> boardTitles(const World& world, int first) {
    std::vector<std::string> titles;
    // Entry i - first belongs to board i, so with first 0 a list position is the board number
    // itself; exit lists keep this by putting None in front.
    for (int i = first; i <= world.header.lastBoard; ++i) {
        const Board* board = findBoard(world, i);
        // A board findBoard does not return still takes a slot, with an empty title, so later
        // positions stay aligned with their board numbers.
        titles.push_back(board != nullptr ? board->title : std::string());
    }
    return titles;
}

Exit oppositeExit(Exit exit) {
    switch (exit) {
    case Exit::North: return Exit::South;
    case Exit::South: return Exit::North;
    case Exit::West: return Exit::East;
    case Exit::East: return Exit::West;
    }
    // Reached only by a value outside the four named exits.
    return Exit::North;
}

// An exit of the current board set to board `to` is made both ways: `to`'s opposite exit leads back
// when it led nowhere. Exits from and to the title screen stay one-way. True when the link was made.
bool linkBack(Editor& editor, Exit exit, int to) {
    const int from = editor.state.board;
    // No link when either side is the title screen, when the exit leads back to its own board, or
    // when the number lies past the loaded boards; e.g. setting board 3's North exit to 5 can make
    // board 5's South exit 3.
    if (from == 0 || to == 0 || to == from || static_cast<std::size_t>(to) >= editor.world->boards.size()) return false;
    Board* target = editor.world->boards[static_cast<std::size_t>(to)].get();
    // A target whose opposite exit already leads somewhere keeps it, and an empty board slot is
    // left alone.
    if (target == nullptr || exitBoard(target->info, oppositeExit(exit)) != 0) return false;
    noteBoardChange(editor, to);  // the other board is part of the same undo step
    setExitBoard(target->info, oppositeExit(exit), from);
    return true;
}

// A link made while the dialog is open is taken away again when the exit is set elsewhere.
void unlinkBack(Editor& editor, Exit exit, int to) {
    // `to` is always a board linkBack accepted, so the index is in range, and that call already
    // noted the board for the undo step.
    Board* target = editor.world->boards[static_cast<std::size_t>(to)].get();
    // Cleared only while the back link still leads to the current board.
    if (target != nullptr && exitBoard(target->info, oppositeExit(exit)) == editor.state.board)
        setExitBoard(target->info, oppositeExit(exit), 0);
}

// The whole screen again once a dialog closes.
void redrawAfterDialog(Editor& editor) {
    // Full redraw first, since it puts back the panel as specified, without the size line and text
    // entry mark that drawExtendedPanel then adds.
    redrawScreen(editor);
    drawExtendedPanel(editor);
}

// ---------------------------------------------------------------------------------------------
// Element settings.

struct Direction {
    const char* name;
    int stepX;
    int stepY;
};
// Matched by step in directionRow; None, step (0,0), is the direction of an element standing
// still.
constexpr std::array<Direction, 5> kDirections = {{
    {"Up", 0, -1},
    {"Down", 0, 1},
    {"Left", -1, 0},
    {"Right", 1, 0},
    {"None", 0, 0},
}};

SettingsRow directionRow(StatusElement& element) {
    std::vector<std::string> names;
    int chosen = -1;
    // chosen ends on the last direction whose step matches, or stays -1 when none does, e.g. a
    // step of (2,0) shows as "2,0".
    for (int i = 0; i < static_cast<int>(kDirections.size()); ++i) {
        names.emplace_back(kDirections[i].name);
        if (element.stepX == kDirections[i].stepX && element.stepY == kDirections[i].stepY) chosen = i;
    }
    // A step no direction names (as a file may hold) is shown as it is until changed.
    const std::string other = std::to_string(element.stepX) + "," + std::to_string(element.stepY);
    // Writes the chosen direction's step back; e.g. picking Left stores stepX -1 and stepY 0.
    return cycleRow("Direction", names, chosen, other, [&element](const SettingsRow& row) {
        element.stepX = static_cast<int16_t>(kDirections[row.chosen].stepX);
        element.stepY = static_cast<int16_t>(kDirections[row.chosen].stepY);
    });
}

// A value shown 1 to 9 and stored 0 to 8.
SettingsRow oneToNineRow(const char* label, StatusElement& element, uint8_t StatusElement::*field) {
    // The pointer to member lets one helper serve p1, p2 or p3; e.g. stored 4 shows as 5, and
    // choosing 9 stores 8.
    return numberRow(label, element.*field + 1, 1, 9, [&element, field](const SettingsRow& row) {
        element.*field = static_cast<uint8_t>(row.number - 1);
    });
}

// The field's full byte range, shown and stored unchanged.
SettingsRow byteRow(const char* label, StatusElement& element, uint8_t StatusElement::*field) {
    return numberRow(label, element.*field, 0, 255,
                     [&element, field](const SettingsRow& row) { element.*field = static_cast<uint8_t>(row.number); });
}

// A shooter's P2: the firing rate in the low bits, 128 added when it fires stars.
constexpr uint8_t kFiresStars = 0x80;

void addShooterRows(std::vector<SettingsRow>& rows, StatusElement& element) {
    // The rate is the low seven bits plus one; e.g. P2 0x84 shows rate 5 with stars, and choosing
    // 9 keeps the star bit: 0x80 | 8 = 0x88.
    rows.push_back(numberRow("Firing rate", (element.p2 & ~kFiresStars) + 1, 1, 9, [&element](const SettingsRow& row) {
        element.p2 = static_cast<uint8_t>((element.p2 & kFiresStars) | (row.number - 1));
    }));
    // Toggles only the top bit, leaving the rate as it is.
    rows.push_back(yesNoRow("Fires stars", (element.p2 & kFiresStars) != 0, [&element](const SettingsRow& row) {
        element.p2 = static_cast<uint8_t>((element.p2 & ~kFiresStars) | (row.yes ? kFiresStars : 0));
    }));
}

// The rows between Cycle and the chain links, by the kind of the element's tile.
void addKindRows(std::vector<SettingsRow>& rows, Editor& editor, int index, Element tile) {
    Board& board = currentBoard(editor);
    StatusElement& element = board.elements[index];
    // Looks the board up again when the action runs, then hands the element's code to the code
    // editor.
    const auto editCode = [&editor, index] {
        Board& current = currentBoard(editor);
        editObjectCode(*editor.display, codeToEdit(current, index));
        redrawScreen(editor);  // the code editor covered the screen; the dialog draws itself again
    };
    // Rows follow the tile in the grid, not anything stored in the status element, so the same
    // record shows other rows under another tile.
    switch (tile) {
    case Element::Bear: rows.push_back(oneToNineRow("Sensitivity", element, &StatusElement::p1)); return;
    case Element::Ruffian:
        rows.push_back(oneToNineRow("Intelligence", element, &StatusElement::p1));
        rows.push_back(oneToNineRow("Resting time", element, &StatusElement::p2));
        rows.push_back(directionRow(element));
        return;
    case Element::Slime: rows.push_back(oneToNineRow("Speed", element, &StatusElement::p2)); return;
    case Element::Shark:
    case Element::Lion: rows.push_back(oneToNineRow("Intelligence", element, &StatusElement::p1)); return;
    case Element::SpinningGun:
    case Element::Tiger:
        rows.push_back(oneToNineRow("Intelligence", element, &StatusElement::p1));
        addShooterRows(rows, element);
        return;
    case Element::Head:
        rows.push_back(oneToNineRow("Intelligence", element, &StatusElement::p1));
        rows.push_back(oneToNineRow("Deviance", element, &StatusElement::p2));
        return;
    case Element::BlinkWall:
        rows.push_back(byteRow("Start time", element, &StatusElement::p1));
        rows.push_back(oneToNineRow("Period", element, &StatusElement::p2));
        rows.push_back(directionRow(element));
        return;
    case Element::Transporter:
    case Element::Pusher:
    case Element::Bullet:
    case Element::Star: rows.push_back(directionRow(element)); return;
    case Element::Duplicator:
        rows.push_back(directionRow(element));
        rows.push_back(oneToNineRow("Rate", element, &StatusElement::p2));
        return;
    case Element::Passage: {
        // Any board may be a destination, the title screen included.
        const World& world = *editor.world;
        // A destination past the last board shows as missing until one is picked; list positions
        // are board numbers, so row.chosen goes straight into P3.
        const int chosen = element.p3 <= world.header.lastBoard ? element.p3 : -1;
        rows.push_back(listRow("Destination", boardTitles(world, 0), chosen, missingBoard(element.p3),
                               [&element](const SettingsRow& row) { element.p3 = static_cast<uint8_t>(row.chosen); }));
        return;
    }
    case Element::Object:
        // The character row edits the object's P1.
        rows.push_back(characterRow("Character", element.p1, [&element](const SettingsRow& row) {
            element.p1 = static_cast<uint8_t>(row.number);
        }));
        rows.push_back(actionRow("Edit code", editCode));
        return;
    case Element::Scroll: rows.push_back(actionRow("Edit code", editCode)); return;
    case Element::Bomb: rows.push_back(byteRow("Countdown", element, &StatusElement::p1)); return;
    // Kinds without rows of their own get their three parameters as raw bytes.
    default:
        rows.push_back(byteRow("P1", element, &StatusElement::p1));
        rows.push_back(byteRow("P2", element, &StatusElement::p2));
        rows.push_back(byteRow("P3", element, &StatusElement::p3));
        return;
    }
}

}  // namespace

void boardSettingsCommand(Editor& editor) {
    Board& board = currentBoard(editor);
    BoardInfo& info = board.info;
    const World& world = *editor.world;
    // Kept so the title bar is drawn again only when the dialog changed the title.
    const std::string oldTitle = board.title;

    std::vector<SettingsRow> rows;
    rows.push_back(textRow("Title", board.title, kMaxTitleLength, acceptTitle,
                           [&board](const SettingsRow& row) { board.title = row.text; }));
    // The shot count is a byte, 0 to 255.
    rows.push_back(numberRow("Can fire", maxShots(info), 0, 255,
                             [&info](const SettingsRow& row) { setMaxShots(info, row.number); }));
    rows.push_back(yesNoRow("Dark", isDark(info), [&info](const SettingsRow& row) { setDark(info, row.yes); }));

    // Board 0, the title screen, is never an exit: 0 stands for none, first in the list.
    std::vector<std::string> exits = boardTitles(world, 1);
    // With None in front, position 0 means no exit and position k means board k, the values the
    // exits store.
    exits.insert(exits.begin(), "None");
    constexpr std::array<std::pair<const char*, Exit>, 4> kExits = {{
        {"North exit", Exit::North},
        {"South exit", Exit::South},
        {"West exit", Exit::West},
        {"East exit", Exit::East},
    }};
    std::array<int, kExits.size()> linkedBack{};  // per exit, the board this dialog linked back from; 0: none
    for (std::size_t i = 0; i < kExits.size(); ++i) {
        const Exit exit = kExits[i].second;
        const int current = exitBoard(info, exit);
        // An exit past the last board shows as missing.
        const int chosen = current <= world.header.lastBoard ? current : -1;
        rows.push_back(listRow(kExits[i].first, exits, chosen, missingBoard(current),
                               [&editor, &info, &linked = linkedBack[i], exit](const SettingsRow& row) {
                                   // Each change first takes away the back link this dialog made
                                   // for the exit, then sets it and links again; e.g. on board 3,
                                   // North 5 then 7 sets 5's South back to 0 and 7's South to 3 if
                                   // it was free. Choosing None leaves linked at 0.
                                   if (linked != 0) unlinkBack(editor, exit, linked);
                                   setExitBoard(info, exit, row.chosen);
                                   linked = linkBack(editor, exit, row.chosen) ? row.chosen : 0;
                               }));
    }

    rows.push_back(yesNoRow("Re-enter when zapped", reenterWhenZapped(info),
                            [&info](const SettingsRow& row) { setReenterWhenZapped(info, row.yes); }));
    rows.push_back(numberRow("Time limit", timeLimit(info), 0, kMaxNumber,
                             [&info](const SettingsRow& row) { setTimeLimit(info, row.number); }));

    settingsDialog("Board Settings", rows, *editor.display);
    redrawAfterDialog(editor);
    if (board.title != oldTitle) drawBoardTitle(*editor.display, *editor.world, editor.state);
}

void worldSettingsCommand(Editor& editor) {
    WorldHeader& header = editor.world->header;
    EditorState& state = editor.state;

    std::vector<SettingsRow> rows;
    SettingsRow name = textRow("World name", worldName(header), kSaveNameLength, acceptWorldName,
                               [&header, &state](const SettingsRow& row) {
                                   setWorldName(header, row.text);
                                   state.worldTitle = row.text;  // the panel's and the window's title
                               });
    name.keepWhenEmpty = true;  // the game reloads the world by this name
    rows.push_back(std::move(name));

    // The board the game starts on; Save As in extended mode writes it as it stands.
    const int start = header.currentBoard;
    // Positions count from board 0, so row.chosen is stored as the board number.
    rows.push_back(listRow(
        "Start board", boardTitles(*editor.world, 0), start <= header.lastBoard ? start : -1, missingBoard(start),
        [&header](const SettingsRow& row) { header.currentBoard = static_cast<uint16_t>(row.chosen); }));

    // Pairs each stock count's getter with its setter so one loop builds all five rows.
    struct Stock {
        const char* label;
        int (*get)(const WorldHeader&);
        void (*set)(WorldHeader&, int);
    };
    constexpr Stock kStock[] = {
        {"Health", health, setHealth},    {"Ammo", ammo, setAmmo},    {"Gems", gems, setGems},
        {"Torches", torches, setTorches}, {"Score", score, setScore},
    };
    for (const Stock& stock : kStock) {
        // Each count runs 0 to 32767; the setter is copied into the lambda, the header held by
        // reference.
        rows.push_back(numberRow(stock.label, stock.get(header), 0, kMaxNumber,
                                 [&header, set = stock.set](const SettingsRow& row) { set(header, row.number); }));
    }

    constexpr std::array<const char*, kKeyCount> kKeys = {"Blue key",   "Green key",  "Cyan key", "Red key",
                                                          "Purple key", "Yellow key", "White key"};
    // Key k of the header goes with the k-th label, blue first.
    for (int k = 0; k < kKeyCount; ++k) {
        rows.push_back(yesNoRow(kKeys[k], hasKey(header, k),
                                [&header, k](const SettingsRow& row) { setKey(header, k, row.yes); }));
    }
    for (int f = 0; f < kFlagCount; ++f) {
        // Labels count flags from 1 while the header counts them from 0; each flag is limited to
        // kMaxFlagLength characters passed through acceptFlag.
        rows.push_back(textRow("Flag " + std::to_string(f + 1), flag(header, f), kMaxFlagLength, acceptFlag,
                               [&header, f](const SettingsRow& row) { setFlag(header, f, row.text); }));
    }

    settingsDialog("World Settings", rows, *editor.display);
    redrawAfterDialog(editor);
}

void elementSettingsCommand(Editor& editor) {
    const EditorState& state = editor.state;
    const bool onPlayer = cursorOnPlayer(state);
    // The player's status element is index 0; any other cell takes its index from editor.map.
    const int index = onPlayer ? 0 : editor.map.at(state.cursorX, state.cursorY);
    if (!onPlayer && index == 0) return;  // no status element here
    elementSettingsFor(editor, index, state.cursorX, state.cursorY);
}

void elementSettingsFor(Editor& editor, int index, int x, int y) {
    Board& board = currentBoard(editor);
    // An index below 0 or past lastStatus, or a cell outside the board, ends the command without a
    // dialog.
    if (index < 0 || index > board.info.lastStatus || x < 0 || x >= kBoardWidth || y < 0 || y >= kBoardHeight) return;
    StatusElement& element = board.elements[index];
    // The tile at (x, y) picks the kind rows and the dialog's title; it is read once, before any
    // row runs.
    const Element tile = editor.grid.element(x, y);
    std::vector<SettingsRow> rows;
    rows.push_back(numberRow("Cycle", element.cycle, 0, 255, [&element](const SettingsRow& row) {
        element.cycle = static_cast<uint16_t>(row.number);
    }));
    rows.push_back(colourRow("Colour", editor.grid.colour(x, y), [&editor, x, y, tile](const SettingsRow& row) {
        // Rewrites the cell with the same tile and the new colour, so only the colour changes.
        editor.grid.set(x, y, tile, row.number);
    }));
    addKindRows(rows, editor, index, tile);
    // Leader and follower are only shown, never edited here.
    rows.push_back(shownRow("Leader", std::to_string(leader(element))));
    rows.push_back(shownRow("Follower", std::to_string(follower(element))));

    // The dialog is titled by the tile's label.
    settingsDialog(elementLabel(tile), rows, *editor.display);
    redrawAfterDialog(editor);
}
