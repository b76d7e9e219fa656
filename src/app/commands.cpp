#include "app/commands.h"

#include "screen/board_view.h"

namespace {

// Clears the prompt area (columns 60..79 of rows 3..24) to spaces in white on blue.
void clearPromptArea(const DisplayMethod& display) {
    for (int y = 3; y <= 24; ++y)
        for (int x = 60; x <= 79; ++x) display.putch(x, y, ' ', 0x1F);
}

// Reads codes singly until y, Y, n or N; true for yes.
bool readYesNo(const DisplayMethod& display) {
    for (;;) {
        int code = display.getch();
        if (code == 'y' || code == 'Y') return true;
        if (code == 'n' || code == 'N') return false;
    }
}

}  // namespace

void newWorldCommand(Editor&) {}
void clearBoardCommand(Editor&) {}

void quitCommand(Editor& editor) {
    const DisplayMethod& display = *editor.display;
    clearPromptArea(display);
    display.print(61, 3, 0x1F, "Quit?");
    display.print(67, 3, 0x1E, "y/n");
    if (readYesNo(display)) {
        editor.quitRequested = true;
        return;
    }
    drawSidebar(display);
    updatePanel(display, editor.state, *editor.world, editor.patterns);
}

void saveAsCommand(Editor&) {}
void loadCommand(Editor&) {}
void switchBoardsCommand(Editor&) {}
void runGameCommand(Editor&) {}
void aboutCommand(Editor&) {}
