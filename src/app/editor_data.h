// The data the editor owns for the whole run: what every editing operation works on. Kept apart
// from the main loop's entry points so that board edits need not see the loop that calls them.
#pragma once

#include <memory>

#include "app/editor_state.h"
#include "app/extended/extended_state.h"
#include "app/pattern_buffer.h"
#include "screen/display/display.h"
#include "world/tiles.h"
#include "world/world.h"

struct Editor {
    const DisplayMethod* display = nullptr;
    std::unique_ptr<World> world;
    EditorState state;
    TileGrid grid;
    StatusMap map;
    PatternBuffer patterns;
    bool quitRequested = false;
    std::unique_ptr<ExtendedState> extended;  // only with the -x option
};

// The board being edited. Unchecked: the editor's `board` always names a board of its world, since
// every world and board it takes on goes through enterBoard, which puts it in range.
inline Board& currentBoard(Editor& editor) { return *editor.world->boards[editor.state.board]; }
inline const Board& currentBoard(const Editor& editor) { return *editor.world->boards[editor.state.board]; }
