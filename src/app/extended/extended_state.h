// What extended mode (morvane -x) keeps besides the specified editor's state. Absent without -x.
#pragma once

#include "app/extended/clipboard.h"
#include "app/extended/world_history.h"

struct ExtendedState {
    // Text entry (F4).
    bool textEntry = false;
    int textReturnColumn = 0;  // where Enter goes back to
    bool typingRun = false;    // the last key typed text, so the next one joins its undo step

    WorldHistory history;
    // The newest step of the history was made by the typed run still going on, on board `runBoard`.
    bool runStepOpen = false;
    int runBoard = -1;
    // Set by the key being carried out when it put another world in place (Load, New world).
    bool worldReplaced = false;

    // Blocks (X): while marking, the corner the block was started at; the clipboard lasts the whole run.
    bool blockMode = false;
    int blockX = 0;
    int blockY = 0;
    Clipboard clipboard;
    // A note stands in the prompt area until the next key.
    bool promptNote = false;
};
