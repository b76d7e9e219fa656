// The web page's entry point: the editor on the web display method, with what a browser cannot do
// (run the game, leave to a shell) told on the page, and the world's folder kept in the browser.
#include <emscripten.h>

#include <cstdint>
#include <string>
#include <vector>

#include "app/board_ops.h"
#include "app/commands.h"
#include "app/editor.h"
#include "app/extended/extended_mode.h"
#include "app/extended/extended_state.h"
#include "app/extended/world_history.h"
#include "app/platform_hooks.h"
#include "screen/board_view.h"
#include "screen/display/cp437.h"
#include "screen/display/web_display.h"
#include "world/world_file.h"

namespace {

constexpr int kPromptColour = 0x1F;

struct Session {
    Editor* editor = nullptr;           // the editor, from the first key it waits for
    unsigned long mainLoopMark = ~0UL;  // keys taken when the board editor last began to wait
    std::string pendingOpen;            // a world the page put in the folder, to open at the board editor
    bool opening = false;
    uint64_t savedFingerprint = 0;  // the world as loaded or last written
    bool changed = false;
};

Session session;

// The page paints the cells and resolves once a key or a world to open has come.
EM_ASYNC_JS(void, pageWaitForInput, (), { await Module.morvaneWaitForInput(); });
EM_JS(void, pageWorldWritten, (const char* name), { Module.morvaneWorldWritten(UTF8ToString(name)); });
EM_JS(void, pageEnded, (), { Module.morvaneEnded(); });

// FNV-1a over the world as it would be stored: its header and every board's record.
uint64_t fingerprint(Editor& editor) {
    storeBoard(editor);
    uint64_t hash = 14695981039346656037ULL;
    auto add = [&hash](const std::vector<uint8_t>& bytes) {
        for (uint8_t byte : bytes) hash = (hash ^ byte) * 1099511628211ULL;
        hash = (hash ^ 0x100) * 1099511628211ULL;  // a record's end, so moved bytes still count
    };
    std::vector<uint8_t> bytes;
    serializeHeader(editor.world->header, bytes);
    add(bytes);
    for (const auto& board : editor.world->boards) {
        bytes.clear();
        if (board) serializeBoard(*board, bytes);
        add(bytes);
    }
    return hash;
}

void rememberWorld(Editor& editor) {
    session.savedFingerprint = fingerprint(editor);
    session.changed = false;
}

// Opens a world the page copied into the folder, as Load does once a file is chosen; extended mode
// first asks when the world holds changes never written, as its Load does.
void openPendingWorld(Editor& editor) {
    std::string name = std::move(session.pendingOpen);
    session.pendingOpen.clear();
    const DisplayMethod& display = *editor.display;
    if (editor.extended && worldUnsaved(editor.extended->history) && !askQuestion(display, "Not saved! Load?")) {
        drawSidebar(display);
        updatePanel(display, editor.state, *editor.world, editor.patterns);
    } else if (loadWorldFileCommand(editor, name) && editor.extended) {
        // A new world starts without history, as after Load.
        resetHistory(editor.extended->history);
        editor.extended->runStepOpen = false;
    }
    if (editor.extended) drawExtendedPanel(editor);
    drawCursorCell(display, *editor.world, editor.state, editor.grid, editor.map);
}

// A world to open waits until the board editor itself waits for a key, so no dialog is cut short; it
// is opened before waiting again, so one that came while a dialog was up needs no further key.
void waitForInput() {
    bool atBoardEditor = session.editor != nullptr && webdisplay::keysTaken() == session.mainLoopMark;
    if (session.pendingOpen.empty() || !atBoardEditor || session.opening) {
        pageWaitForInput();
        return;
    }
    session.opening = true;
    openPendingWorld(*session.editor);
    session.opening = false;
    session.mainLoopMark = webdisplay::keysTaken();
}

void waitingForKey(Editor& editor) {
    session.editor = &editor;
    session.mainLoopMark = webdisplay::keysTaken();
    if (!session.changed) session.changed = fingerprint(editor) != session.savedFingerprint;
}

void worldWritten(Editor& editor) {
    rememberWorld(editor);
    pageWorldWritten(editor.state.fileName.c_str());
}

// R: there is no game to start in a page. The message stands until a key; reported as handled, so
// extended mode adds no "No game found" of its own.
bool gameCannotRun(const std::string&) {
    const DisplayMethod& display = webdisplay::method;
    display.print(61, 3, kPromptColour, "The game cannot run");
    display.print(61, 4, kPromptColour, "in a browser.");
    if (display.getch() == 0) display.getch();  // a key with the 0 prefix is taken whole
    return true;
}

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE const uint8_t* morvane_cells() { return webdisplay::cells(); }
EMSCRIPTEN_KEEPALIVE int morvane_cursor_x() { return webdisplay::cursorX(); }
EMSCRIPTEN_KEEPALIVE int morvane_cursor_y() { return webdisplay::cursorY(); }
EMSCRIPTEN_KEEPALIVE void morvane_push_key(int code) { webdisplay::pushKey(code); }
EMSCRIPTEN_KEEPALIVE int morvane_cp437(int codePoint) { return unicodeToCp437(static_cast<char32_t>(codePoint)); }
EMSCRIPTEN_KEEPALIVE int morvane_changed() { return session.changed ? 1 : 0; }
// The name the world is edited under, for restarting on it; empty before the editor runs.
EMSCRIPTEN_KEEPALIVE const char* morvane_file_name() {
    return session.editor != nullptr ? session.editor->state.fileName.c_str() : "";
}
EMSCRIPTEN_KEEPALIVE void morvane_open(const char* name) { session.pendingOpen = name; }

}  // extern "C"

// Arguments from the page: "-x" for extended mode, then "--" and the name of a world in the folder.
int main(int argc, char** argv) {
    EditorOptions options;
    std::vector<std::string> args;
    bool names = false;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (!names && arg == "-x")
            options.extended = true;
        else if (!names && arg == "--")
            names = true;
        else
            args.push_back(arg);
    }
    registerDisplayMethods();
    webdisplay::setWaitForInput(waitForInput);
    gameLauncher = gameCannotRun;
    platformHooks.noGame = true;
    platformHooks.waitingForKey = waitingForKey;
    platformHooks.worldOpened = rememberWorld;
    platformHooks.worldWritten = worldWritten;
    int status = runEditor(displayMethods, args, stdin, stdout, options);
    session.editor = nullptr;
    pageEnded();
    return status;
}
