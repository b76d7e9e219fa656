// The element menus in extended mode: every listed element can be placed, with its status element.
#pragma once

#include "app/editor.h"

void extendedItemsCommand(Editor& editor);
void extendedCreaturesCommand(Editor& editor);
void extendedTerrainsCommand(Editor& editor);
