// Enter on the board: the code of an object or scroll opens in the code editor, then the tile is grabbed.
#include <gtest/gtest.h>

#include "app/board_ops.h"
#include "support/editor_driver.h"
#include "support/fixtures.h"
#include "support/test_support.h"
#include "world/elements.h"
#include "world/world_file.h"

namespace {

TEST(CodeEntry, EditedCodeIsSavedAndTheObjectGrabbed) {
    ScratchDir dir;
    auto world = worldWithBoards(1);
    Board& board = *world->boards[0];
    StatusElement object = objectWithCode("@bob\r");
    // Stored 1-based: the object stands on cell (3, 3), where its tile is set; three Right-Down
    // pairs bring the cursor there.
    object.x = 4;
    object.y = 4;
    board.elements[1] = object;
    board.info.lastStatus = 1;
    setStoredTile(board, 3, 3, Element::Object, 0x0B);
    writeWorldFile("w.zzt", *world);

    memdisplay::reset();
    keys(times(3, "<right><down>"));
    keys("<ret>#end<ret>");  // splits "#end@bob" after "#end"
    keys("<esc>S<ret>");     // Save As offers "w"
    keys("y");               // overwrite
    keys("x");               // after "Written."
    keys("<snap><quit>");
    EditorRun run = runEditorWithScript({"w"});
    EXPECT_EQ(run.status, 0);
    ASSERT_EQ(run.snapshots.size(), 1u);
    EXPECT_EQ(run.snapshots[0].charAt(68, 21), 1);  // the object's character, newest in the backbuffer
    EXPECT_EQ(run.snapshots[0].colourAt(68, 21), 0x0B);

    // The world is read back from the file Save As overwrote.
    auto saved = loadWorld("w.zzt");
    ASSERT_NE(saved, nullptr);
    ASSERT_EQ(saved->boards[0]->info.lastStatus, 1);
    // Enter in the code editor split the first line, so the typed "#end" and the old "@bob" are
    // now two lines.
    EXPECT_EQ(codeText(saved->boards[0]->elements[1]), "#end\r@bob\r");
}

TEST(CodeEntry, OnlyObjectsAndScrollsWithAnElementOpen) {
    struct Case {
        const char* name;
        Element tile;
        bool withElement;
        bool opens;
    };
    const Case cases[] = {
        {"object", Element::Object, true, true},
        {"scroll", Element::Scroll, true, true},
        {"passage", Element::Passage, true, false},
        {"object tile without element", Element::Object, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Editor editor = makeTestEditor();
        if (c.withElement)
            addElement(editor, 7, 7, c.tile, 0x0B, objectWithCode("hello\r"));
        else
            editor.grid.set(7, 7, c.tile, 0x0B);
        editor.state.cursorX = 7;
        editor.state.cursorY = 7;
        // Queues X and Esc before Enter: an opened code editor takes both keys, types X before the
        // code and closes.
        keys("X<esc>");
        dispatchKey(editor, key::Enter, false);
        // When nothing opened, both queued keys are still unread.
        EXPECT_EQ(memdisplay::pendingKeys(), c.opens ? 0u : 2u);
        if (c.withElement) {
            EXPECT_EQ(codeText(currentBoard(editor).elements[1]), c.opens ? "Xhello\r" : "hello\r");
            EXPECT_EQ(codeText(*patternTemplate(editor.patterns, 6)), c.opens ? "Xhello\r" : "hello\r");
        }
        // The tile goes into slot 6 even where no code editor opened.
        EXPECT_EQ(editor.patterns.slots[6].element, c.tile);  // grabbed in every case
    }
}

// Elements 2 and 3 are both bound to element 1.
TEST(CodeEntry, ABoundObjectEditsTheCodeItRunsAndKeepsItsBinding) {
    Editor editor = makeTestEditor();
    addElement(editor, 1, 5, Element::Object, 0x0B, objectWithCode("A\r"));
    addElement(editor, 2, 5, Element::Object, 0x0B, boundTo(1));
    addElement(editor, 3, 5, Element::Object, 0x0B, boundTo(1));
    editor.state.cursorX = 2;
    editor.state.cursorY = 5;
    // Typing through element 2 edits the code it runs, which lives in element 1.
    keys("Z<esc>");
    dispatchKey(editor, key::Enter, false);
    const Board& board = currentBoard(editor);
    EXPECT_EQ(codeText(board.elements[1]), "ZA\r");
    // Both bindings stay -1, and codeSource follows element 3's binding to the edited code.
    EXPECT_EQ(board.elements[2].codeLength, -1);
    EXPECT_EQ(board.elements[3].codeLength, -1);
    EXPECT_EQ(codeText(*codeSource(board, 3)), "ZA\r");
    // The grabbed copy runs the new code of its own.
    EXPECT_EQ(patternTemplate(editor.patterns, 6)->codeLength, 3);
    EXPECT_EQ(codeText(*patternTemplate(editor.patterns, 6)), "ZA\r");
}

// A self-binding reaches no code, so the edit turns element 2 into one with its own "hi\r", length
// 3, and leaves element 1's "A" alone.
TEST(CodeEntry, ABindingThatRunsNothingOpensAsEmptyCodeOfItsOwn) {
    Editor editor = makeTestEditor();
    addElement(editor, 1, 5, Element::Object, 0x0B, objectWithCode("A\r"));
    addElement(editor, 2, 5, Element::Object, 0x0B, boundTo(2));  // bound to itself
    editor.state.cursorX = 2;
    editor.state.cursorY = 5;
    keys("hi<esc>");
    dispatchKey(editor, key::Enter, false);
    const Board& board = currentBoard(editor);
    EXPECT_EQ(board.elements[2].codeLength, 3);
    EXPECT_EQ(codeText(board.elements[2]), "hi\r");
    EXPECT_EQ(codeText(board.elements[1]), "A\r");
}

}  // namespace
