#include "app/commands.h"

#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <string>
#include <vector>

#include "app/board_ops.h"
#include "screen/board_view.h"
#include "screen/dialogs.h"
#include "world/world_file.h"

namespace {

constexpr int kPromptColour = 0x1F;
constexpr int kAnswerColour = 0x1E;
constexpr int kFieldColour = 0x0F;
constexpr int kAboutColour = 0x0A;
constexpr std::size_t kSaveNameLength = 8;
constexpr const char* kNewBoardTitle = "Morvane World";

// Clears the prompt area (columns 60..79 of rows 3..24) to spaces in white on blue.
void clearPromptArea(const DisplayMethod& display) {
    for (int y = 3; y <= 24; ++y)
        for (int x = 60; x <= 79; ++x) display.putch(x, y, ' ', kPromptColour);
}

// Reads codes singly until y, Y, n or N; the two codes of an extended key are tested like any other.
bool readYesNo(const DisplayMethod& display) {
    for (;;) {
        int code = display.getch();
        if (code == 'y' || code == 'Y') return true;
        if (code == 'n' || code == 'N') return false;
    }
}

bool askQuestion(const DisplayMethod& display, const char* question) {
    clearPromptArea(display);
    display.print(61, 3, kPromptColour, question);
    display.print(61, 4, kAnswerColour, "y/n");
    return readYesNo(display);
}

void gotoCursor(const Editor& editor) { editor.display->gotoxy(editor.state.cursorX, editor.state.cursorY); }

void redrawBoardAndPanel(Editor& editor) {
    const DisplayMethod& display = *editor.display;
    drawBoard(display, *editor.world, editor.state, editor.grid, editor.map);
    drawSidebar(display);
    updatePanel(display, editor.state, *editor.world, editor.patterns);
}

// Makes `board` of the world the one being edited when it is a fresh board: its tiles expanded,
// no status element in the map, the player at the top left.
void enterFreshBoard(Editor& editor) {
    const Board& board = currentBoard(editor);
    editor.grid = TileGrid{};
    expandTiles(board.tiles.data(), board.tiles.size(), &editor.grid);
    editor.map.clear();
    editor.state.playerX = 0;
    editor.state.playerY = 0;
}

bool acceptedInSaveName(int code) {
    return code == '-' || code == '_' || (code >= '0' && code <= '9') || (code >= 'A' && code <= 'Z') ||
           (code >= 'a' && code <= 'z');
}

// The name Save As offers: the file's base name without directories, up to its first dot,
// keeping only the characters the field accepts, at most eight of them.
std::string initialSaveName(const std::string& fileName) {
    std::string base = fileName.substr(fileName.find_last_of('/') == std::string::npos
                                           ? 0
                                           : fileName.find_last_of('/') + 1);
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

// Why saveWorld refused, in at most 19 characters; `savedErrno` is errno just after it returned.
const char* saveFailureReason(const World& world, int savedErrno) {
    std::vector<uint8_t> bytes;
    if (!serializeWorld(world, bytes)) return "a board is too big";
    switch (savedErrno) {
    case ENOSPC:
#ifdef EDQUOT
    case EDQUOT:
#endif
        return "the disk is full";
    case EACCES:
    case EPERM:
        return "no permission";
    case EROFS:
        return "read-only disk";
    case EISDIR:
        return "it is a directory";
    default:
        return "cannot write file";
    }
}

// Writes the world under the typed name, asking before replacing a file; returns once the user
// has seen the outcome (or declined to overwrite).
void saveUnderName(Editor& editor, const std::string& name) {
    const DisplayMethod& display = *editor.display;
    World& world = *editor.world;
    if (worldName(world.header) == "UNTITLED") setWorldName(world.header, name);
    editor.state.worldTitle = name;
    editor.state.fileName = name + ".zzt";

    if (nameExists(editor.state.fileName)) {
        display.print(61, 5, kPromptColour, "Overwrite?");
        display.print(72, 5, kAnswerColour, "y/n");
        if (!readYesNo(display)) return;
    }

    world.header.currentBoard = static_cast<uint16_t>(editor.state.board);
    errno = 0;
    if (saveWorld(editor.state.fileName, world) == -1) {
        display.print(61, 6, kPromptColour, "Written.");
        display.gotoxy(69, 6);
    } else {
        const char* reason = saveFailureReason(world, errno);
        display.print(61, 6, kPromptColour, "Not written:");
        display.print(61, 7, kPromptColour, reason);
        display.gotoxy(73, 6);
    }
    display.getch();
}

// Why a chosen world file could not be opened, for the prompt area.
const char* loadFailureReason(const std::string& fileName) {
    std::FILE* file = std::fopen(fileName.c_str(), "rb");
    if (file == nullptr) return "cannot open file";
    std::fclose(file);
    return "not a ZZT world";
}

void showLoadFailure(const DisplayMethod& display, const std::string& fileName) {
    clearPromptArea(display);
    display.print(61, 3, kPromptColour, "Not loaded:");
    display.print(61, 4, kPromptColour, loadFailureReason(fileName));
    display.gotoxy(72, 3);
    display.getch();
}

// The game's own argument: a name that looks like an option is made a path.
std::string gameArgument(const std::string& fileName) {
    if (!fileName.empty() && fileName[0] == '-') return "./" + fileName;
    return fileName;
}

// Starts `zzt` with the file name as its only argument, without a shell, and waits for it.
// Interrupts from the terminal go to the game alone while it runs, as with system().
void runZzt(const std::string& fileName) {
    std::string argument = gameArgument(fileName);
    struct sigaction ignore = {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    struct sigaction oldInt, oldQuit;
    sigaction(SIGINT, &ignore, &oldInt);
    sigaction(SIGQUIT, &ignore, &oldQuit);

    std::fflush(nullptr);
    pid_t child = fork();
    if (child == 0) {
        sigaction(SIGINT, &oldInt, nullptr);
        sigaction(SIGQUIT, &oldQuit, nullptr);
        char program[] = "zzt";
        char* argv[] = {program, argument.data(), nullptr};
        execvp(program, argv);
        _exit(127);  // no game on the PATH: the editor simply comes back
    }
    if (child > 0) {
        int status = 0;
        while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
        }
    }
    sigaction(SIGINT, &oldInt, nullptr);
    sigaction(SIGQUIT, &oldQuit, nullptr);
}

}  // namespace

void (*gameLauncher)(const std::string& fileName) = runZzt;

void newWorldCommand(Editor& editor) {
    if (askQuestion(*editor.display, "Make new world?")) {
        freeWorld(editor.world);
        editor.world = newWorld();
        editor.world->boards.clear();
        editor.world->boards.push_back(newBoard(kNewBoardTitle));
        editor.world->header.lastBoard = 0;
        editor.state.worldTitle = "UNTITLED";
        editor.state.fileName = "untitled.zzt";
        editor.state.board = 0;
        enterFreshBoard(editor);
    }
    redrawBoardAndPanel(editor);
}

void clearBoardCommand(Editor& editor) {
    if (askQuestion(*editor.display, "Clear board?")) {
        std::unique_ptr<Board>& slot = editor.world->boards[editor.state.board];
        std::string title = slot->title;
        slot = newBoard(title);
        enterFreshBoard(editor);
    }
    redrawBoardAndPanel(editor);
}

void quitCommand(Editor& editor) {
    const DisplayMethod& display = *editor.display;
    clearPromptArea(display);
    display.print(61, 3, kPromptColour, "Quit?");
    display.print(67, 3, kAnswerColour, "y/n");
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

    std::string name = initialSaveName(editor.state.fileName);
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

void loadCommand(Editor& editor) {
    const DisplayMethod& display = *editor.display;
    int chosen = loadWorldDialog("zzt", display);
    if (chosen >= 0 && chosen < static_cast<int>(loadWorldNames.size())) {
        std::string fileName = loadWorldNames[chosen];
        // Read first: a file that cannot be read leaves the world being edited as it is.
        std::unique_ptr<World> loaded = loadWorld(fileName);
        if (loaded) {
            freeWorld(editor.world);
            editor.world = std::move(loaded);
            editor.state.fileName = fileName;
            editor.state.worldTitle = worldName(editor.world->header);
            int board = editor.world->header.currentBoard;
            editor.state.board = board <= editor.world->header.lastBoard ? board : 0;
            enterBoard(editor);
        } else {
            showLoadFailure(display, fileName);
        }
    }
    drawBoard(display, *editor.world, editor.state, editor.grid, editor.map);
    drawSidebar(display);
    updatePanel(display, editor.state, *editor.world, editor.patterns);
    gotoCursor(editor);
    drawBoardTitle(display, *editor.world, editor.state);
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
    editor.state.board = chosen > editor.world->header.lastBoard ? 0 : chosen;
    enterBoard(editor);
    gotoCursor(editor);
    updatePanel(display, editor.state, *editor.world, editor.patterns);
    drawBoard(display, *editor.world, editor.state, editor.grid, editor.map);
    drawBoardTitle(display, *editor.world, editor.state);
}

void runGameCommand(Editor& editor) {
    const DisplayMethod& display = *editor.display;
    display.end();
    gameLauncher(editor.state.fileName);
    display.init();
    redrawScreen(editor);
}

void aboutCommand(Editor& editor) {
    const DisplayMethod& display = *editor.display;
    drawWindowFrame(0, 0, display);
    display.print(24, 4, kAboutColour, "About Morvane");
    display.print(9, 12, kAboutColour, "Morvane R5, Version");
    display.print(29, 12, kAboutColour, "0.3");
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
