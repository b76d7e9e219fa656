// World file names matched without regard to the case of letters, as on the system the worlds
// were made for: most worlds are named in capitals (TOWN.ZZT) and are asked for in any case.
#pragma once

#include <cstddef>
#include <string>

// A world is saved under a name of at most eight letters, digits, - and _: the name the game reloads
// it by, typed in Save As and in the world settings alike.
constexpr std::size_t kSaveNameLength = 8;
bool acceptedInSaveName(int code);

// The one regular file (or link to one) in the directory of `path` whose name is the last part of
// `path` but for the case of the letters A to Z, returned with the directory part as given. Empty when
// no such file matches or more than one does (the exact name then stands), or when the directory
// cannot be read. Folders, devices and links that lead nowhere are not counted.
std::string caseBlindMatch(const std::string& path);
