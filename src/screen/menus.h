// The items, creatures and terrains menus: the element picked, or none on Enter or Esc.
#pragma once

#include <optional>

#include "app/editor_state.h"
#include "screen/display/display.h"
#include "world/element.h"

std::optional<Element> itemsMenu(const DisplayMethod& display, const EditorState& state);
std::optional<Element> creaturesMenu(const DisplayMethod& display, const EditorState& state);
std::optional<Element> terrainsMenu(const DisplayMethod& display, const EditorState& state);

// The same menus in extended mode (-x): every listed entry shows its sample and picks its element.
std::optional<Element> extendedCreaturesMenu(const DisplayMethod& display, const EditorState& state);
std::optional<Element> extendedTerrainsMenu(const DisplayMethod& display, const EditorState& state);
