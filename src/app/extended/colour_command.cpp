/*
 * Runs the colour chooser from the current drawing colour and stores a confirmed choice as its
 * three parts.
 */
#include "app/extended/colour_command.h"

#include "screen/colour_chooser.h"

void chooseDrawingColour(Editor& editor) {
    EditorState& state = editor.state;
    int colour = currentColour(state);
    if (chooseColour(colour, *editor.display)) {
        // Example: 0x9E gives foreground 14, background 1, blink 1.
        state.foreground = colour & 0x0F;
        state.background = (colour >> 4) & 0x07;
        state.blink = (colour & 0x80) != 0 ? 1 : 0;
    }
    redrawScreen(editor);  // the chooser covered part of the board
}
