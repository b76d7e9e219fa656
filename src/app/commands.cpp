#include "app/commands.h"

#include <sys/stat.h>
#include <sys/types.h>

#include <string>

#include "app/board_ops.h"
#include "app/extended/extended_mode.h"
#include "app/game_launch.h"
#include "app/platform_hooks.h"
#include "app/world_names.h"
#include "screen/board_view.h"
#include "screen/dialogs.h"
#include "screen/screen_layout.h"
#include "world/world_file.h"

namespace {

constexpr int kFieldColour = 0x0F;
constexpr int kAboutColour = 0x0A;

// Reads codes singly until y, Y, n or N; the two codes of a key without a character are tested like any other.
bool readYesNo(const DisplayMethod& display) {
    for (;;) {
        int code = display.getch();
        if (code == 'y' || code == 'Y') return true;
        if (code == 'n' || code == 'N') return false;
    }
}

void gotoCursor(const Editor& editor) { editor.display->gotoxy(editor.state.cursorX, editor.state.cursorY); }

void redrawBoardAndPanel(Editor& editor) {
    const DisplayMethod& display = *editor.display;
    drawBoard(display, *editor.world, editor.state, editor.grid, editor.map);
    drawSidebar(display);
    updatePanel(display, editor.state, *editor.world, editor.patterns);
}

// The name Save As offers: the file's base name without directories, up to its first dot,
// keeping only the characters the field accepts, at most eight of them.
std::string initialSaveName(const std::string& fileName) {
    std::string base =
        fileName.substr(fileName.find_last_of('/') == std::string::npos ? 0 : fileName.find_last_of('/') + 1);
    base = base.substr(0, base.find('.'));
    std::string name;
    for (char c : base) {
        if (name.size() == kSaveNameLength) break;
        if (acceptedInSaveName(static_cast<unsigned char>(c))) name += c;
    }
    return name;
}

// Any directory entry of that name counts, also one that cannot be read or a dangling link.
bool nameExists(const std::string& fileName) {
    struct stat info;
    return lstat(fileName.c_str(), &info) == 0;
}

// The last part of a file name as it fits the prompt area under a question.
std::string shownFileName(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    return path.substr(slash == std::string::npos ? 0 : slash + 1, kScreenWidth - 61);
}

// Writes the world under the typed name, asking before replacing a file; returns once the user
// has seen the outcome (or declined to overwrite).
void saveUnderName(Editor& editor, const std::string& name) {
    const DisplayMethod& display = *editor.display;
    World& world = *editor.world;
    if (worldName(world.header) == "UNTITLED") setWorldName(world.header, name);
    editor.state.worldTitle = name;
    editor.state.fileName = name + ".zzt";
    // MULTI.ZZT is the file a user who typed MULTI means: it is asked about and replaced, rather than
    // a second file beside it that the next start would not open.
    if (!nameExists(editor.state.fileName)) {
        std::string match = caseBlindMatch(editor.state.fileName);
        if (!match.empty()) editor.state.fileName = match;
    }

    if (nameExists(editor.state.fileName)) {
        display.print(61, 5, kPromptColour, "Overwrite?");
        display.print(72, 5, kLitColour, "y/n");
        // A file named in another case is shown by its real name, so the user knows which one goes.
        const bool otherCase = editor.state.fileName != name + ".zzt";
        if (otherCase) display.print(61, 6, kPromptColour, shownFileName(editor.state.fileName).c_str());
        if (!readYesNo(display)) return;
        if (otherCase) display.print(61, 6, kPromptColour, std::string(kScreenWidth - 61, ' ').c_str());
    }

    // Extended mode keeps the start board its world settings name.
    if (!editor.extended) world.header.currentBoard = static_cast<uint16_t>(editor.state.board);
    const SaveFailure failure = saveWorldChecked(editor.state.fileName, world);
    if (failure == SaveFailure::None) {
        display.print(61, 6, kPromptColour, "Written.");
        if (editor.extended) noteWorldWritten(editor);
        if (platformHooks.worldWritten != nullptr) platformHooks.worldWritten(editor);
        display.gotoxy(69, 6);
    } else {
        const char* reason = saveFailureReason(failure);
        display.print(61, 6, kPromptColour, "Not written:");
        display.print(61, 7, kPromptColour, reason);
        display.gotoxy(73, 6);
    }
    display.getch();
}

// Why a chosen world file could not be opened, for the prompt area (at most 19 characters).
const char* loadFailureReason(LoadFailure failure) {
    switch (failure) {
    case LoadFailure::Directory: return "it is a directory";
    case LoadFailure::NotRegularFile: return "not a regular file";
    case LoadFailure::NotWorld: return "not a ZZT world";
    case LoadFailure::None:
    case LoadFailure::CannotOpen: break;
    }
    return "cannot open file";
}

void showLoadFailure(const DisplayMethod& display, LoadFailure failure) {
    clearPromptArea(display);
    display.print(61, 3, kPromptColour, "Not loaded:");
    display.print(61, 4, kPromptColour, loadFailureReason(failure));
    display.gotoxy(72, 3);
    display.getch();
}

}  // namespace

bool (*gameLauncher)(const std::string& fileName) = launchGame;

void clearPromptArea(const DisplayMethod& display) { clearPanelRows(display, 3, kScreenHeight - 1); }

bool askQuestion(const DisplayMethod& display, const char* question, const char* note) {
    clearPromptArea(display);
    display.print(61, 3, kPromptColour, question);
    display.print(61, 4, kLitColour, "y/n");
    if (note != nullptr) display.print(61, 5, kLitColour, note);
    return readYesNo(display);
}

bool newWorldCommand(Editor& editor, const char* note) {
    bool made = askQuestion(*editor.display, "Make new world?", note);
    if (made) {
        freeWorld(editor.world);
        startNewWorld(editor);
    }
    redrawBoardAndPanel(editor);
    return made;
}

void clearBoardCommand(Editor& editor) {
    if (askQuestion(*editor.display, "Clear board?")) {
        std::unique_ptr<Board>& slot = editor.world->boards[editor.state.board];
        std::string title = slot->title;
        slot = newBoard(title);
        enterBoard(editor);
    }
    redrawBoardAndPanel(editor);
}

void quitCommand(Editor& editor, const char* note) {
    const DisplayMethod& display = *editor.display;
    clearPromptArea(display);
    display.print(61, 3, kPromptColour, "Quit?");
    display.print(67, 3, kLitColour, "y/n");
    if (note != nullptr) display.print(61, 5, kLitColour, note);
    if (readYesNo(display)) {
        editor.quitRequested = true;
        return;
    }
    drawSidebar(display);
    updatePanel(display, editor.state, *editor.world, editor.patterns);
}

void saveAsCommand(Editor& editor) {
    const DisplayMethod& display = *editor.display;
    storeBoard(editor);
    clearPromptArea(display);
    display.print(61, 3, kPromptColour, "Save As");

    std::string name = initialSaveName(editor.extended ? offeredSaveName(editor) : editor.state.fileName);
    for (int i = 0; i < 9; ++i) {
        int character = i < static_cast<int>(name.size()) ? static_cast<unsigned char>(name[i]) : ' ';
        display.putch(61 + i, 4, character, kFieldColour);
    }
    display.print(70, 4, kPromptColour, ".zzt");

    for (;;) {
        int column = 61 + static_cast<int>(name.size());
        display.gotoxy(column, 4);
        int code = display.getch();
        if (code == key::Backspace) {
            if (!name.empty()) {
                name.pop_back();
                display.putch(column - 1, 4, ' ', kFieldColour);
            }
        } else if (code == key::Enter) {
            if (!name.empty()) {
                saveUnderName(editor, name);
                break;
            }
        } else if (code == key::Esc) {
            break;
        } else if (name.size() < kSaveNameLength && acceptedInSaveName(code)) {
            name += static_cast<char>(code);
            display.putch(column, 4, code, kFieldColour);
        }
    }

    drawSidebar(display);
    updatePanel(display, editor.state, *editor.world, editor.patterns);
    gotoCursor(editor);
}

namespace {

// Read first: a file that cannot be read leaves the world being edited as it is.
bool readChosenWorld(Editor& editor, const std::string& fileName) {
    LoadResult loaded = loadWorldChecked(fileName);
    if (!loaded.world) {
        showLoadFailure(*editor.display, loaded.failure);
        return false;
    }
    freeWorld(editor.world);
    openWorld(editor, std::move(loaded.world), fileName);
    return true;
}

void redrawAfterLoad(Editor& editor) {
    const DisplayMethod& display = *editor.display;
    drawBoard(display, *editor.world, editor.state, editor.grid, editor.map);
    drawSidebar(display);
    updatePanel(display, editor.state, *editor.world, editor.patterns);
    gotoCursor(editor);
    drawBoardTitle(display, *editor.world, editor.state);
}

}  // namespace

bool loadCommand(Editor& editor) {
    bool loadedOne = false;
    int chosen = loadWorldDialog("zzt", *editor.display);
    if (chosen >= 0 && chosen < static_cast<int>(loadWorldNames.size()))
        loadedOne = readChosenWorld(editor, loadWorldNames[chosen]);
    redrawAfterLoad(editor);
    return loadedOne;
}

bool loadWorldFileCommand(Editor& editor, const std::string& fileName) {
    bool loaded = readChosenWorld(editor, fileName);
    redrawAfterLoad(editor);
    return loaded;
}

void switchBoardsCommand(Editor& editor) {
    const DisplayMethod& display = *editor.display;
    int chosen = switchBoardsDialog(*editor.world, editor.state, display);
    if (chosen < 0) {
        gotoCursor(editor);
        updatePanel(display, editor.state, *editor.world, editor.patterns);
        drawBoard(display, *editor.world, editor.state, editor.grid, editor.map);
        return;
    }
    storeBoard(editor);
    editor.state.board = chosen;
    enterBoard(editor);
    gotoCursor(editor);
    updatePanel(display, editor.state, *editor.world, editor.patterns);
    drawBoard(display, *editor.world, editor.state, editor.grid, editor.map);
    drawBoardTitle(display, *editor.world, editor.state);
}

bool runGameCommand(Editor& editor) {
    const DisplayMethod& display = *editor.display;
    display.end();
    const bool started = gameLauncher(editor.state.fileName);
    display.init();
    redrawScreen(editor);
    return started;
}

void aboutCommand(Editor& editor) {
    const DisplayMethod& display = *editor.display;
    drawWindowFrame(0, 0, display);
    display.print(24, 4, kAboutColour, "About Morvane");
    display.print(9, 12, kAboutColour, "Morvane R5, Version");
    display.print(29, 12, kAboutColour, MORVANE_VERSION);
    display.print(9, 13, kAboutColour, "An editor for ZZT game worlds.");
    display.print(9, 14, kAboutColour, "Keys are listed in the side panel.");
    display.gotoxy(9, 13);
    for (;;) {
        int code = display.getch();
        if (code == key::Enter || code == key::Esc) break;
    }
    drawBoard(display, *editor.world, editor.state, editor.grid, editor.map);
    gotoCursor(editor);
}
