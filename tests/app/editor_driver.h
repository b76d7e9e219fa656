// Drives the whole editor through the in-memory display: script keys with memdisplay::press and
// friends, end the script with a quit, run, then check the screen cells and the files written.
#pragma once

#include <string>
#include <vector>

#include "app/editor.h"
#include "screen/memory_display.h"

struct EditorRun {
    int status = 0;
    std::string console;  // what start-up printed before the display came up
};

// Runs start-up, the main loop and shutdown with the memory display as the only method.
// `consoleInput` is what the display-method prompt would read from standard input.
EditorRun runEditorWithScript(const std::vector<std::string>& args, const std::string& consoleInput = "");

// Quit: Q, then y.
void pressQuit();

// An editor on a fresh world, set up as start-up leaves it but without running the loop: for tests of
// single operations. The memory display is reset and already initialised.
Editor makeTestEditor();
