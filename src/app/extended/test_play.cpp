#include "app/extended/test_play.h"

#include "app/commands.h"
#include "app/extended/extended_state.h"
#include "app/extended/world_history.h"
#include "app/platform_hooks.h"
#include "screen/board_view.h"
#include "screen/screen_layout.h"

namespace {

enum class Answer { Yes, No, Cancel };

// "Save first?" as Quit asks about unsaved changes; Esc cancels, other keys are ignored.
Answer askSaveFirst(const DisplayMethod& display) {
    clearPromptArea(display);
    display.print(61, 3, kPromptColour, "Save first?");
    display.print(61, 4, kLitColour, "y/n");
    display.print(61, 5, kLitColour, "Not saved!");
    for (;;) {
        const auto [code, afterZero] = readKey(display);
        if (afterZero) continue;  // keys without a character are ignored whole
        if (code == 'y' || code == 'Y') return Answer::Yes;
        if (code == 'n' || code == 'N') return Answer::No;
        if (code == key::Esc) return Answer::Cancel;
    }
}

void restorePanel(Editor& editor) {
    drawSidebar(*editor.display);
    showPanel(editor);
}

// Stays until a key is pressed, which does nothing else.
void showNoGame(Editor& editor) {
    const DisplayMethod& display = *editor.display;
    clearPromptArea(display);
    display.print(61, 3, kPromptColour, "No game found:");
    display.print(61, 4, kPromptColour, "set MORVANE_GAME");
    display.gotoxy(75, 3);
    readKey(display);
    restorePanel(editor);
}

}  // namespace

void testPlayCommand(Editor& editor) {
    if (!platformHooks.noGame && worldUnsaved(editor.extended->history)) {
        switch (askSaveFirst(*editor.display)) {
        case Answer::Cancel: restorePanel(editor); return;
        case Answer::No: break;
        case Answer::Yes:
            saveAsCommand(editor);
            if (worldUnsaved(editor.extended->history)) return;  // not written: the game would not see the changes
            break;
        }
    }
    if (!runGameCommand(editor)) showNoGame(editor);
}
