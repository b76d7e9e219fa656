// Thousands of random editing keys on boards crowded with status elements, checking after every key
// that the board's bookkeeping still holds.
#include <gtest/gtest.h>

#include <map>
#include <random>

#include "app/board_ops.h"
#include "screen/board_view.h"
#include "support/editor_driver.h"
#include "support/fixtures.h"
#include "world/elements.h"

namespace {

// Every original element carries an identity in opaqueB (copies carry their source's).
constexpr uint32_t kIdBase = 1000;

// Records each bound element's state at board creation so later checks can compare against it;
// entries are keyed by the identity in opaqueB, which copies share with their source.
struct Tracking {
    std::map<uint32_t, uint32_t> boundTo;          // bound element's id -> id of the element it names
    std::map<uint32_t, std::string> runs;          // bound element's id -> the code it runs
    std::map<uint32_t, std::pair<int, int>> home;  // id -> position of the original
    StatusElement player;
    int startLastStatus = 0;
};

// A crowded board whose elements carry their identities.
Editor crowdedEditor(int count, std::mt19937& random, Tracking& tracking) {
    // Identities run from slot 0 through count inclusive, so the player gets kIdBase and element j
    // gets kIdBase + j.
    Editor editor = makeTestEditor();
    crowdBoard(editor, count, random);
    Board& board = currentBoard(editor);
    for (int j = 0; j <= count; ++j) board.elements[j].opaqueB = kIdBase + j;
    for (int j = 1; j <= count; ++j) {
        const StatusElement& element = board.elements[j];
        tracking.home[element.opaqueB] = {element.x, element.y};
        // A negative codeLength binds the element to the element at index -codeLength; when
        // codeSource finds nothing, an empty string is recorded as the code it runs.
        if (element.codeLength < 0) {
            tracking.boundTo[element.opaqueB] = board.elements[-element.codeLength].opaqueB;
            const StatusElement* source = codeSource(board, j);
            tracking.runs[element.opaqueB] = source ? codeText(*source) : "";
        }
    }
    tracking.player = board.elements[0];
    // Used as the lastStatus ceiling when the board starts above 150.
    tracking.startLastStatus = count;
    return editor;
}

// True when the code text matches codeLength for elements with their own code, or when code is
// empty for bound elements and elements with no code.
bool sameCode(const StatusElement& element) {
    if (element.codeLength > 0) return element.code.size() == static_cast<std::size_t>(element.codeLength);
    return element.code.empty();
}

void checkInvariants(const Editor& editor, const Tracking& tracking, int previousLastStatus) {
    const Board& board = currentBoard(editor);
    int last = board.info.lastStatus;
    ASSERT_EQ(editor.map.entries, expectedMap(editor).entries) << "map out of step";
    // lastStatus may never exceed 150, or the starting count if that was larger; for 151 elements
    // the ceiling is 151.
    ASSERT_LE(last, std::max(150, tracking.startLastStatus));
    // Past the limit, no key may add an element, so the count can only stay or fall.
    if (previousLastStatus > 150) {
        ASSERT_LE(last, previousLastStatus) << "rose on a board past the limit";
    }

    const StatusElement& player = board.elements[0];
    ASSERT_EQ(player.opaqueB, kIdBase);
    ASSERT_EQ(player.x, tracking.player.x);
    ASSERT_EQ(player.y, tracking.player.y);
    // The player element keeps its position and identity, and grid cell (30, 12) keeps the player
    // with colour 0x1F.
    ASSERT_EQ(editor.state.playerX, 30);
    ASSERT_EQ(editor.grid.element(30, 12), Element::Player);
    ASSERT_EQ(editor.grid.colour(30, 12), 0x1F);

    for (int j = 0; j < kStatusSlots; ++j) {
        const StatusElement& element = board.elements[j];
        // Slots beyond lastStatus must hold no code.
        if (j > last) {
            ASSERT_TRUE(element.code.empty()) << "a removed element kept its code at " << j;
            continue;
        }
        ASSERT_TRUE(sameCode(element)) << "element " << j;
        auto bound = tracking.boundTo.find(element.opaqueB);
        // Elements that were unbound at creation are only checked by sameCode.
        if (bound == tracking.boundTo.end()) continue;
        if (element.codeLength < 0) {
            int target = -element.codeLength;
            ASSERT_LE(target, last) << "element " << j << " names nothing";
            const StatusElement& named = board.elements[target];
            ASSERT_EQ(named.opaqueB, bound->second) << "element " << j << " names another element";
            // The named element must still sit where its original was created.
            auto home = tracking.home.at(bound->second);
            ASSERT_EQ(std::make_pair(int{named.x}, int{named.y}), home);
        } else {
            // Unbound by an edit (or a copy of a bound element): it runs the same code of its own.
            ASSERT_EQ(codeText(element), tracking.runs.at(element.opaqueB)) << "element " << j;
        }
    }
    // Only slots from kFixedPatterns upward are checked; each template held there must own its
    // code, never be bound.
    for (int slot = kFixedPatterns; slot < kPatternSlots; ++slot) {
        const StatusElement* held = patternTemplate(editor.patterns, slot);
        if (held == nullptr) continue;
        ASSERT_GE(held->codeLength, 0) << "a template still bound, slot " << slot;
        ASSERT_TRUE(sameCode(*held));
    }
}

// Storing and re-entering the board must rebuild the same grid, status map and drawn screen.
void checkStoreAndEnterRoundTrip(Editor& editor) {
    drawBoard(*editor.display, *editor.world, editor.state, editor.grid, editor.map);
    ScreenShot before = memdisplay::snapshot();
    TileGrid grid = editor.grid;
    StatusMap map = editor.map;
    storeBoard(editor);
    // Filling the grid with 0x55 and clearing the map makes sure enterBoard rebuilds both rather
    // than leaving them untouched.
    editor.grid.bytes.fill(0x55);
    editor.map.clear();
    enterBoard(editor);
    ASSERT_EQ(editor.grid.bytes, grid.bytes);
    ASSERT_EQ(editor.map.entries, map.entries);
    drawBoard(*editor.display, *editor.world, editor.state, editor.grid, editor.map);
    ASSERT_EQ(memdisplay::snapshot().chars, before.chars);
    ASSERT_EQ(memdisplay::snapshot().colours, before.colours);
}

// One weighted choice of editing key; afterZero is passed to dispatchKey with the key code.
struct KeyChoice {
    int weight;
    int code;
    bool afterZero;
};

const KeyChoice kKeys[] = {
    {8, key::Up, true},    {8, key::Down, true},    {8, key::Left, true},    {8, key::Right, true},
    {2, key::AltUp, true}, {2, key::AltDown, true}, {2, key::AltLeft, true}, {2, key::AltRight, true},
    {2, key::AltF1, true}, {10, ' ', false},        {6, key::Delete, true},  {2, 'f', false},
    {1, 'F', false},       {7, key::Insert, true},  {2, key::Enter, true},   {3, key::Enter, false},
    {6, 'p', false},       {5, 'P', false},         {3, key::Tab, false},    {1, 'c', false},
    {1, 'C', false},       {1, 'v', false},         {2, 'd', false},         {1, key::Esc, false},
};

void runRandomKeys(int count, unsigned seed, int keyCount) {
    SCOPED_TRACE(testing::Message() << count << " elements, seed " << seed);
    std::mt19937 random(seed);
    Tracking tracking;
    Editor editor = crowdedEditor(count, random, tracking);
    checkInvariants(editor, tracking, count);
    if (testing::Test::HasFatalFailure()) return;

    int total = 0;
    for (const KeyChoice& choice : kKeys) total += choice.weight;
    for (int n = 0; n < keyCount; ++n) {
        // Weights total 93; for example, pick 33 passes Up, Down, Left and Right (8 each) to leave
        // 1, which is below AltUp's weight 2, so AltUp is chosen.
        int pick = static_cast<int>(random() % total);
        const KeyChoice* choice = kKeys;
        while (pick >= choice->weight) pick -= (choice++)->weight;
        // Enter may open the code editor: it reads one Esc and leaves; an unused Esc is taken back.
        if (choice->code == key::Enter && !choice->afterZero) keys("<esc>");
        // Taken before the key so the past-limit check compares against this key's starting count.
        int previous = currentBoard(editor).info.lastStatus;
        dispatchKey(editor, choice->code, choice->afterZero);
        while (memdisplay::pendingKeys() > 0) memdisplay::method.getch();
        // Declared after the key so the trace covers only this key's checks and shows the cursor
        // after it.
        SCOPED_TRACE(testing::Message() << "key " << n << ": " << choice->code << (choice->afterZero ? " after 0" : "")
                                        << " at (" << editor.state.cursorX << ", " << editor.state.cursorY
                                        << ") pattern " << editor.state.pattern);
        checkInvariants(editor, tracking, previous);
        if (testing::Test::HasFatalFailure()) return;
        // The round trip runs at keys 0, 97, 194 and so on.
        if (n % 97 == 0) {
            checkStoreAndEnterRoundTrip(editor);
            if (testing::Test::HasFatalFailure()) return;
        }
    }
    // Writes outside the display's range fail the run only at the end, once all keys have passed.
    EXPECT_EQ(memdisplay::outOfRangeWrites(), 0);
}

// Runs below, at and above the 150-element limit, each with its own seed.
TEST(EditingInvariants, HoldThroughRandomKeysOnCrowdedBoards) {
    runRandomKeys(140, 1, 4000);
    runRandomKeys(150, 2, 4000);
    runRandomKeys(151, 3, 4000);  // a board loaded past the editor's limit
}

}  // namespace
