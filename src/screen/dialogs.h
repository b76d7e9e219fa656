// The window frame, the world file list, the board list, the title box and the character picker.
#pragma once

#include <string>
#include <vector>

#include "app/editor_state.h"
#include "screen/display/display.h"
#include "world/world.h"

// Up, Down, PgUp or PgDn (the code after 0) moves `selected` within a list of `count` entries.
void moveListSelection(int extendedCode, int& selected, int count);

// Template rows firstRow..18-rowsCut at screen rows firstRow+3..21-rowsCut.
void drawWindowFrame(int firstRow, int rowsCut, const DisplayMethod& display);

// The names offered by the last loadWorldDialog, sorted by byte value.
extern std::vector<std::string> loadWorldNames;
int loadWorldDialog(const char* extension, const DisplayMethod& display);

int switchBoardsDialog(World& world, const EditorState& state, const DisplayMethod& display);

// A list in the window frame under `heading`, opened on entry `selected`: the chosen index, or -1 on Esc.
int chooseFromList(const std::string& heading, const std::vector<std::string>& entries, int selected,
                   const DisplayMethod& display);

// A title of 1 to 34 characters.
std::string enterTitleDialog(const DisplayMethod& display);

// A character code 0..255; the picker reopens where it was left.
int selectCharacter(const DisplayMethod& display);
void resetCharacterPicker();  // back to code 0, as at program start
