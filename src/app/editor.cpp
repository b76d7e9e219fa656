/*
 * Starts the editor, runs it and shuts it down. runEditor asks on the console for a display method
 * (only when more than one is registered), initialises it, opens the world named on the command
 * line or a new one, draws the whole screen and hands control to mainLoop. mainLoop reads one key
 * at a time and passes it to the plain or extended dispatcher until a command sets quitRequested.
 * Both ways of taking on a world here, startNewWorld and openWorld, set the file name, title and
 * board before enterBoard and then call the worldOpened hook.
 */
#include "app/editor.h"

#include <cstring>

#include "app/board_ops.h"
#include "app/extended/extended_mode.h"
#include "app/platform_hooks.h"
#include "app/world_names.h"
#include "screen/board_view.h"
#include "world/world_file.h"

namespace {

// The answer is read as one digit, so at most nine methods are offered; any past the ninth are
// never listed.
constexpr int kMaxListedMethods = 9;

// Asks on the console which display method to use; null when the input ends before a valid answer.
const DisplayMethod* chooseDisplayMethod(DisplayMethod& registry, std::FILE* in, std::FILE* out) {
    int count = 1;
    for (const DisplayMethod* method = &registry; method->next != nullptr && count < kMaxListedMethods;
         method = method->next)
        ++count;
    // With a single method there is nothing to ask and the console is not touched.
    if (count == 1) return &registry;

    std::fputs(
        "Hi.  This seems to be your first time running Morvane.  What display method\n"
        "works best on your platform?\n\n",
        out);
    int listed = 1;
    for (const DisplayMethod* method = &registry; listed <= count; method = method->next, ++listed)
        std::fprintf(out, "[%d] %s\n", listed, method->name);

    char line[256];
    for (;;) {
        std::fprintf(out, "\nSelect [1-%i]: ", count);
        std::fflush(out);
        if (std::fgets(line, sizeof line, in) == nullptr) {
            std::fputs("\n", out);
            return nullptr;
        }
        // The rest of an over-long line is not taken as the next answer.
        if (std::strchr(line, '\n') == nullptr) {
            int c;
            while ((c = std::fgetc(in)) != EOF && c != '\n') {}
        }
        // Only the first character counts: with four methods, "3x" picks the third, while "5" or
        // "0" asks again.
        if (line[0] >= '1' && line[0] < '1' + count) break;
    }
    int index = line[0] - '1';
    std::fprintf(out, "\n%d SELECT\n", index);
    const DisplayMethod* chosen = &registry;
    for (int i = 0; i < index; ++i) chosen = chosen->next;
    return chosen;
}

void mainLoop(Editor& editor) {
    const DisplayMethod& display = *editor.display;
    // Runs until some command sets quitRequested; nothing else ends the loop.
    while (!editor.quitRequested) {
        drawCursorCell(display, *editor.world, editor.state, editor.grid, editor.map);
        // Hooks left null are skipped, here and at each worldOpened call.
        if (platformHooks.waitingForKey != nullptr) platformHooks.waitingForKey(editor);
        const auto [code, afterZero] = readKey(display);
        // The highlight goes before the command runs.
        drawBoardCell(display, *editor.world, editor.state, editor.grid, editor.map, editor.state.cursorX,
                      editor.state.cursorY);
        // ExtendedState exists only when started with the extended option, and then every key goes
        // to the extended dispatcher instead.
        if (editor.extended)
            dispatchExtendedKey(editor, code, afterZero);
        else
            dispatchKey(editor, code, afterZero);
    }
}

}  // namespace

PlatformHooks platformHooks;

// The world is replaced first because enterBoard and the hook work on the editor's new world and
// board 0.
void startNewWorld(Editor& editor) {
    editor.world = newWorld();
    editor.world->boards.push_back(newBoard("Morvane World"));
    editor.world->header.lastBoard = 0;
    editor.state.worldTitle = "UNTITLED";
    editor.state.fileName = "untitled.zzt";
    editor.state.board = 0;
    enterBoard(editor);
    if (platformHooks.worldOpened != nullptr) platformHooks.worldOpened(editor);
}

void openWorld(Editor& editor, std::unique_ptr<World> world, const std::string& fileName) {
    editor.world = std::move(world);
    // The name kept whole: Save As and the game get exactly what the user gave.
    editor.state.fileName = fileName;
    editor.state.worldTitle = worldName(editor.world->header);
    // The board index is taken from the file's header, and enterBoard then works from it.
    editor.state.board = editor.world->header.currentBoard;
    enterBoard(editor);
    if (platformHooks.worldOpened != nullptr) platformHooks.worldOpened(editor);
}

void openStartupWorld(Editor& editor, const std::vector<std::string>& args) {
    if (!args.empty()) {
        const std::string& name = args[0];
        // The name as typed, kept whole: Save As and the game get exactly what the user gave.
        std::string opened = name;
        std::unique_ptr<World> world = loadWorld(name);
        // When the ".zzt" form is the one that loads, `opened` still holds the bare name as typed.
        if (world == nullptr) world = loadWorld(name + ".zzt");
        // Then both again without regard to case; the name found is the one Save As and the game get.
        for (const std::string& tried : {name, name + ".zzt"}) {
            if (world != nullptr) break;
            const std::string match = caseBlindMatch(tried);
            // An empty result means no match; a result equal to `tried` already failed to load, so
            // it is not read again.
            if (match.empty() || match == tried) continue;
            world = loadWorld(match);
            if (world != nullptr) opened = match;
        }
        // A world without boards is dropped in favour of a new one, since currentBoard indexes the
        // board list unchecked.
        if (world != nullptr && !world->boards.empty()) {
            openWorld(editor, std::move(world), opened);
            return;
        }
    }
    startNewWorld(editor);
}

void showPanel(Editor& editor) { updatePanel(*editor.display, editor.state, *editor.world, editor.patterns); }

void redrawAroundCursor(Editor& editor) {
    redrawCursorArea(*editor.display, *editor.world, editor.state, editor.grid, editor.map);
}

void redrawScreen(Editor& editor) {
    const DisplayMethod& display = *editor.display;
    drawSidebar(display);
    updatePanel(display, editor.state, *editor.world, editor.patterns);
    drawBoard(display, *editor.world, editor.state, editor.grid, editor.map);
    display.gotoxy(editor.state.cursorX, editor.state.cursorY);
}

void drawEverything(Editor& editor) {
    redrawScreen(editor);
    drawBoardTitle(*editor.display, *editor.world, editor.state);
}

int runEditor(DisplayMethod& registry, const std::vector<std::string>& args, std::FILE* consoleIn,
              std::FILE* consoleOut, const EditorOptions& options) {
    auto editor = std::make_unique<Editor>();

    const DisplayMethod* display = chooseDisplayMethod(registry, consoleIn, consoleOut);
    // Input ended without a choice: exit status 1 and the display is never started.
    if (display == nullptr) return 1;
    std::fprintf(consoleOut, "Initializing %s version %s...\n", display->name, display->version);
    std::fflush(consoleOut);
    // init returning 0 means failure, reported on the console, since no display is up.
    if (display->init() == 0) {
        std::fputs("\nDisplay initialization failed.  Exiting.\n", consoleOut);
        std::fflush(consoleOut);
        return 1;
    }
    editor->display = display;

    editor->state = EditorState{};
    // Created before the world opens so that enterBoard and the worldOpened hook already see
    // extended mode.
    if (options.extended) editor->extended = std::make_unique<ExtendedState>();
    openStartupWorld(*editor, args);
    initPatternBuffer(editor->patterns);
    drawEverything(*editor);
    // The extended panel is drawn over the finished screen, after the board title.
    if (editor->extended) drawExtendedPanel(*editor);

    mainLoop(*editor);

    // The display is ended before the world is freed, once the loop has returned.
    display->end();
    freeWorld(editor->world);
    return 0;
}
