// The board view and the side panel.
#pragma once

#include "app/editor_state.h"
#include "app/pattern_buffer.h"
#include "screen/display/display.h"
#include "world/tiles.h"
#include "world/world.h"

void drawSidebar(const DisplayMethod& display);
// Blanks rows `first` to `last` of the side panel in its colour, for a prompt or a list of keys.
void clearPanelRows(const DisplayMethod& display, int first, int last);
void updatePanel(const DisplayMethod& display, const EditorState& state, const World& world,
                 const PatternBuffer& patterns);
void drawBoard(const DisplayMethod& display, const World& world, const EditorState& state, const TileGrid& grid,
               const StatusMap& map);
void drawCursorCell(const DisplayMethod& display, const World& world, const EditorState& state, const TileGrid& grid,
                    const StatusMap& map);
// One board cell highlighted as the cursor's cell is.
void drawHighlightedCell(const DisplayMethod& display, const World& world, const EditorState& state,
                         const TileGrid& grid, const StatusMap& map, int x, int y);
void redrawCursorArea(const DisplayMethod& display, const World& world, const EditorState& state, const TileGrid& grid,
                      const StatusMap& map);
// One board cell in its plain appearance.
void drawBoardCell(const DisplayMethod& display, const World& world, const EditorState& state, const TileGrid& grid,
                   const StatusMap& map, int x, int y);
// The current board's title centred on row 0 in 0x70.
void drawBoardTitle(const DisplayMethod& display, const World& world, const EditorState& state);
