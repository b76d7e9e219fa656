// The items, creatures and terrains menus: an element code, or -1 on Enter or Esc.
#pragma once

#include "app/editor_state.h"
#include "screen/display/display.h"

int itemsMenu(const DisplayMethod& display, const EditorState& state);
int creaturesMenu(const DisplayMethod& display, const EditorState& state);
int terrainsMenu(const DisplayMethod& display, const EditorState& state);

// The same menus in extended mode (-x): every listed entry shows its sample and picks its element.
int extendedCreaturesMenu(const DisplayMethod& display, const EditorState& state);
int extendedTerrainsMenu(const DisplayMethod& display, const EditorState& state);
