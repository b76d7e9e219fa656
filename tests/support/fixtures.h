// Worlds, boards and editors built for tests and benchmarks. Nothing here depends on the test
// framework, so the benchmarks link the same fixtures the tests use.
#pragma once

#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "app/editor.h"
#include "world/world.h"

// A fresh world named `name` with one board per title, the first being the title screen.
std::unique_ptr<World> worldWithBoards(const std::vector<std::string>& titles, const std::string& name = "UNTITLED");
// A fresh world of `boards` boards titled prefix + "0", prefix + "1", ...
std::unique_ptr<World> worldWithBoards(int boards, std::string_view prefix = "Board ");

// `base` (by default an object of character 1 on empty ground) running `code`.
StatusElement objectWithCode(std::string_view code, StatusElement base = newObjectElement(0, 0, 1, Element::Empty, 0));
// `base` (by default an object of character 2) bound to element `target` of the same board.
StatusElement boundTo(int target, StatusElement base = newObjectElement(0, 0, 2, Element::Empty, 0));
std::string codeText(const StatusElement& element);

// Sets up `editor` on `display` as start-up leaves it (a fresh world, the pattern buffer filled),
// without running the loop. False when the display does not start.
bool startEditorOn(Editor& editor, const DisplayMethod& display);
// An editor on a fresh world on the in-memory display, which is reset and already initialised.
Editor makeTestEditor();

// Appends `element` standing on cell (x, y) to the current board, writes its tile and enters it in
// the map as a rebuild would. Returns its index.
int addElement(Editor& editor, int x, int y, Element tile, int colour, StatusElement element);
// What rebuildStatusMap would compute for the current board, without touching the editor.
StatusMap expectedMap(const Editor& editor);

// Crowds the current board with `count` elements besides the player, who moves to the middle (30, 12):
// objects and scrolls with code, passages, some stacked two to a cell, some bound to an element with
// code, some to themselves; and walls, water and lines in a few colours around them.
void crowdBoard(Editor& editor, int count, std::mt19937& random);
