// The settings dialogs of extended mode: I (board), W (world), E (element under the cursor).
#pragma once

#include "app/editor.h"

void boardSettingsCommand(Editor& editor);
void worldSettingsCommand(Editor& editor);
void elementSettingsCommand(Editor& editor);
