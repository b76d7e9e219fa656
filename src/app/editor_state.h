// Everything the user has chosen in the editor besides the world itself.
#pragma once

#include <string>

struct EditorState {
    int cursorX = 0;
    int cursorY = 0;
    int drawMode = 0;
    int blink = 0;
    int defaultColours = 1;
    int foreground = 15;
    int background = 0;
    int pattern = 0;
    int playerX = 0;
    int playerY = 0;
    std::string fileName = "untitled.zzt";  // kept whole, also when longer than a DOS name
    std::string worldTitle = "UNTITLED";
    int board = 0;
};

// background*16 + foreground, plus 128 when blink is on.
inline int currentColour(const EditorState& state) {
    return state.background * 16 + state.foreground + (state.blink ? 128 : 0);
}

// Nothing is plotted, typed or opened over the player's cell.
inline bool isPlayerCell(const EditorState& state, int x, int y) { return x == state.playerX && y == state.playerY; }
inline bool cursorOnPlayer(const EditorState& state) { return isPlayerCell(state, state.cursorX, state.cursorY); }
