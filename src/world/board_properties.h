// The game's meaning of the raw bytes a board, the world header and a status element carry: board
// properties, the player's starting stock, keys and flags, an element's direction and its chain links.
#pragma once

#include <string>
#include <string_view>

#include "world/world.h"

// Board properties (the bytes after the tiles).
enum class Exit { North, South, West, East };

int maxShots(const BoardInfo& info);  // "Can fire": player bullets at once, 0..255
void setMaxShots(BoardInfo& info, int shots);
bool isDark(const BoardInfo& info);
void setDark(BoardInfo& info, bool dark);
int exitBoard(const BoardInfo& info, Exit exit);  // the board reached off that edge, 0 for none
void setExitBoard(BoardInfo& info, Exit exit, int board);
bool reenterWhenZapped(const BoardInfo& info);
void setReenterWhenZapped(BoardInfo& info, bool reenter);
int timeLimit(const BoardInfo& info);  // seconds, 0 for none; signed as the game reads it
void setTimeLimit(BoardInfo& info, int seconds);

// World header: what the player starts with. The numbers are signed 16-bit values.
int health(const WorldHeader& header);
void setHealth(WorldHeader& header, int value);
int ammo(const WorldHeader& header);
void setAmmo(WorldHeader& header, int value);
int gems(const WorldHeader& header);
void setGems(WorldHeader& header, int value);
int torches(const WorldHeader& header);
void setTorches(WorldHeader& header, int value);
int score(const WorldHeader& header);
void setScore(WorldHeader& header, int value);

// Keys 0..6: blue, green, cyan, red, purple, yellow, white.
constexpr int kKeyCount = 7;
bool hasKey(const WorldHeader& header, int key);
void setKey(WorldHeader& header, int key, bool held);

// Flags 0..9, each up to 20 characters; an empty flag is a free slot.
constexpr int kFlagCount = 10;
constexpr int kMaxFlagLength = 20;
std::string flag(const WorldHeader& header, int slot);
// Stores the first 20 characters of `text`, the rest of the slot zero; empty frees the slot.
void setFlag(WorldHeader& header, int slot, std::string_view text);

// Status element fields: the chain links of centipedes (-1 for none), shown but not edited.
int follower(const StatusElement& element);  // the 16-bit value at offset 11 of the record
int leader(const StatusElement& element);    // the 16-bit value at offset 13 of the record
void setFollower(StatusElement& element, int index);
void setLeader(StatusElement& element, int index);
