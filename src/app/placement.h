// Placing the element chosen in the F1, F2 and F3 menus.
#pragma once

#include "app/editor.h"

void itemsCommand(Editor& editor);
void creaturesCommand(Editor& editor);
void terrainsCommand(Editor& editor);
