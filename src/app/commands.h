// World and board commands: New world, Clear board, Quit, Save As, Load, Switch Boards, run the game, About.
#pragma once

#include <string>

#include "app/editor.h"

// What R calls between closing and reopening the display: starts the game (MORVANE_GAME, else `zzt`)
// on the world file and waits for it; false when it could not be started. A harness that must never
// start another program puts a stand-in here.
extern bool (*gameLauncher)(const std::string& fileName);

// A `note`, when given, stands in yellow under the question (extended mode's "Not saved!").
// True when a new world was made.
bool newWorldCommand(Editor& editor, const char* note = nullptr);
void clearBoardCommand(Editor& editor);
void quitCommand(Editor& editor, const char* note = nullptr);
void saveAsCommand(Editor& editor);
// True when a world was loaded.
bool loadCommand(Editor& editor);
// What Load does once a file is chosen: reads it and makes it the world being edited, or tells why it
// cannot; then redraws. True when a world was loaded.
bool loadWorldFileCommand(Editor& editor, const std::string& fileName);
void switchBoardsCommand(Editor& editor);
// True when the game could be started (the default editor does not look: it stays silent).
bool runGameCommand(Editor& editor);
void aboutCommand(Editor& editor);

// Clears the prompt area (the side panel's rows 3..24) to spaces in white on blue.
void clearPromptArea(const DisplayMethod& display);
// Clears the prompt area, asks `question` with "y/n" (and `note`) under it, and waits for y or n.
bool askQuestion(const DisplayMethod& display, const char* question, const char* note = nullptr);
