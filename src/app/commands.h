// World and board commands: New world, Clear board, Quit, Save As, Load, Switch Boards, run the game, About.
#pragma once

#include "app/editor.h"

void newWorldCommand(Editor& editor);
void clearBoardCommand(Editor& editor);
void quitCommand(Editor& editor);
void saveAsCommand(Editor& editor);
void loadCommand(Editor& editor);
void switchBoardsCommand(Editor& editor);
void runGameCommand(Editor& editor);
void aboutCommand(Editor& editor);
