// Drives the whole editor through the in-memory display: script keys with memdisplay::press and
// friends, end the script with a quit, run, then check the screen cells and the files written.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/editor.h"
#include "screen/memory_display.h"

// The screen as it stood at one moment of a run.
using ScreenShot = memdisplay::Snapshot;

struct EditorRun {
    int status = 0;
    std::string console;  // what start-up printed before the display came up
    // The screen when the editor asked for a key with `snapshotAtPending` keys left in the script
    // (by default the two of a closing pressQuit: the screen just before quitting).
    ScreenShot snapshot;
    std::vector<ScreenShot> snapshots;  // one per <snap> of the key script, in order
};

// Runs start-up, the main loop and shutdown with the memory display as the only method.
// `consoleInput` is what the display-method prompt would read from standard input.
EditorRun runEditorWithScript(const std::vector<std::string>& args, const std::string& consoleInput = "",
                              std::size_t snapshotAtPending = 2, const EditorOptions& options = {});

// The same in extended mode (morvane -x).
EditorRun runExtendedEditorWithScript(const std::vector<std::string>& args);

// Quit: Q, then y.
void pressQuit();

// The memory display's screen as it stands now.
ScreenShot takeScreenShot();

// An editor on a fresh world, set up as start-up leaves it but without running the loop: for tests of
// single operations. The memory display is reset and already initialised.
Editor makeTestEditor();
