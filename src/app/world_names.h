// World file names matched without regard to the case of letters, as on the system the worlds
// were made for: most worlds are named in capitals (TOWN.ZZT) and are asked for in any case.
#pragma once

#include <string>

// The one entry in the directory of `path` whose name is the last part of `path` but for the case of
// the letters A to Z, returned with the directory part as given. Empty when no entry matches or more
// than one does (the exact name then stands), or when the directory cannot be read.
std::string caseBlindMatch(const std::string& path);
