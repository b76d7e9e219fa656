// Small boards for the editing tests: elements placed with their tiles, and world files on disk.
#pragma once

#include <string>
#include <string_view>

#include "app/editor.h"

// An object element with the given code (no code when empty).
StatusElement objectWithCode(std::string_view code);
// An element bound to element `target` of the same board.
StatusElement boundTo(int target);

// Appends `element` standing on cell (x, y) to the current board, writes its tile and enters it in
// the map as a rebuild would. Returns its index.
int addElement(Editor& editor, int x, int y, int code, int colour, StatusElement element);

// What rebuildStatusMap would compute for the current board, without touching the editor.
StatusMap expectedMap(const Editor& editor);

std::string codeText(const StatusElement& element);

// A fresh world of `boards` boards titled "Board 0", "Board 1", ...
std::unique_ptr<World> worldWithBoards(int boards);
// Puts a tile on a stored board (which keeps its tiles compressed).
void setStoredTile(Board& board, int x, int y, int code, int colour);
void writeWorldFile(const std::string& path, const World& world);
