// World and board commands: New world, Clear board, Quit, Save As, Load, Switch Boards, run the game, About.
#pragma once

#include <string>

#include "app/editor.h"

// What R calls between closing and reopening the display: starts `zzt` on the world file and waits
// for it. A harness that must never start another program puts a stand-in here.
extern void (*gameLauncher)(const std::string& fileName);

void newWorldCommand(Editor& editor);
void clearBoardCommand(Editor& editor);
void quitCommand(Editor& editor);
void saveAsCommand(Editor& editor);
void loadCommand(Editor& editor);
void switchBoardsCommand(Editor& editor);
void runGameCommand(Editor& editor);
void aboutCommand(Editor& editor);
