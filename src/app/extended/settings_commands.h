// The settings dialogs of extended mode: I (board), W (world), E (element under the cursor).
#pragma once

#include "app/editor.h"

void boardSettingsCommand(Editor& editor);
void worldSettingsCommand(Editor& editor);
void elementSettingsCommand(Editor& editor);
// The settings of element `index`, whose tile stands at (x, y) (the status element list opens them).
void elementSettingsFor(Editor& editor, int index, int x, int y);
