// The entry that runs the editor, its main loop, and the redraws its keys share.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "app/editor_data.h"
#include "screen/display/display.h"

// How the editor was started beyond the world name.
struct EditorOptions {
    bool extended = false;  // -x, --extended
};

// Start-up, main loop and shutdown. `registry` is the head of the display method list; the
// console streams are used only before the display is up (the method prompt). Returns the exit status.
int runEditor(DisplayMethod& registry, const std::vector<std::string>& args, std::FILE* consoleIn,
              std::FILE* consoleOut, const EditorOptions& options = {});

// Opens the world named on the command line (name, then name + ".zzt", then each of the two without
// regard to case), else a new world.
void openStartupWorld(Editor& editor, const std::vector<std::string>& args);

// Replaces the world being edited by a new untitled one of one empty board.
void startNewWorld(Editor& editor);

// Makes `world`, read from `fileName`, the one being edited, on the board its header names.
void openWorld(Editor& editor, std::unique_ptr<World> world, const std::string& fileName);

// Carries out one key of the board editor (afterZero: it was read after the 0 prefix).
void dispatchKey(Editor& editor, int code, bool afterZero);

// The panel again after a key changed what it shows.
void showPanel(Editor& editor);
// The cursor's cell and its neighbours again (line walls join across them).
void redrawAroundCursor(Editor& editor);

// The whole screen again after something covered it: panel, board, then the cursor.
void redrawScreen(Editor& editor);

// The first draw of the whole screen: as redrawScreen, then the board title.
void drawEverything(Editor& editor);
