// Starting the game on a world file: the command MORVANE_GAME names, or `zzt`.
#pragma once

#include <string>
#include <vector>

// The words of the command that plays `fileName`: `setting` (MORVANE_GAME's value) split at spaces,
// or "zzt" when it is missing or holds no word, with the file name added last.
std::vector<std::string> gameCommand(const char* setting, const std::string& fileName);

// Runs `command` without a shell and waits for it; interrupts from the terminal go to it alone
// meanwhile. False when its program could not be executed (missing, not executable); a program
// that ran counts as started whatever its exit status.
bool runProgram(const std::vector<std::string>& command);

// Plays `fileName` with the command MORVANE_GAME names; false when it could not be started.
bool launchGame(const std::string& fileName);
