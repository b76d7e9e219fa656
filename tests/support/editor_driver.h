// Drives the whole editor through the in-memory display: script the keys with keys("..."), end the
// script with <quit>, run, then check the screens kept at each <snap> and the files written.
#pragma once

#include <string>
#include <vector>

#include "app/editor.h"
#include "screen/display/memory_display.h"
#include "support/fixtures.h"
#include "support/key_script.h"

// The screen as it stood at one moment of a run.
using ScreenShot = memdisplay::Snapshot;

struct EditorRun {
    int status = 0;
    std::string console;                // what start-up printed before the display came up
    std::vector<ScreenShot> snapshots;  // one per <snap> of the key script, in order
};

// Runs start-up, the main loop and shutdown with the memory display as the only method.
// `consoleInput` is what the display-method prompt would read from standard input.
EditorRun runEditorWithScript(const std::vector<std::string>& args, const std::string& consoleInput = "",
                              const EditorOptions& options = {});

// As runEditorWithScript, with the editor in extended mode (-x).
EditorRun runExtendedEditorWithScript(const std::vector<std::string>& args);
