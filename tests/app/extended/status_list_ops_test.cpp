// Moving and removing status elements by index: every binding, leader and follower still names the
// element it named before, and an element bound to a removed one keeps running that code.
#include "app/extended/status_list_ops.h"

#include <gtest/gtest.h>

#include "support/fixtures.h"
#include "world/board_properties.h"

namespace {

// Five elements: 1 holds code, 2 is bound to 1, 3 and 4 a chain (3 leads 4), 5 bound to 4 and led by 1.
std::unique_ptr<Board> linkedBoard() {
    auto board = newBoard("linked");
    auto add = [&board](int index, StatusElement element, int leaderIndex, int followerIndex) {
        element.x = static_cast<uint8_t>(index + 1);
        element.y = 1;
        setLeader(element, leaderIndex);
        setFollower(element, followerIndex);
        board->elements[index] = std::move(element);
        board->info.lastStatus = static_cast<uint16_t>(index);
    };
    add(1, objectWithCode("@one\r"), -1, 5);
    add(2, boundTo(1), -1, -1);
    add(3, newObjectElement(0, 0, 3, Element::Empty, 0), -1, 4);
    add(4, objectWithCode("@four\r"), 3, -1);
    add(5, boundTo(4), 1, -1);
    return board;
}

// Element `index`'s column tells which element it was (each stood at column index + 1).
int was(const Board& board, int index) { return board.elements[index].x - 1; }

TEST(StatusListOps, MovingSwapsNeighboursAndRenumbersWhatNamesThem) {
    struct Case {
        int index, delta, expectedIndex;
    };
    for (const Case& c : {Case{1, 1, 2}, Case{2, -1, 1}, Case{4, -1, 3}, Case{4, 1, 5}}) {
        SCOPED_TRACE(std::to_string(c.index) + " by " + std::to_string(c.delta));
        auto board = linkedBoard();
        ASSERT_EQ(moveStatusElement(*board, c.index, c.delta), c.expectedIndex);
        EXPECT_EQ(was(*board, c.expectedIndex), c.index);
        // Find every element again by the column it stands in, then check its links by the same.
        int at[6] = {};
        for (int j = 1; j <= 5; ++j) at[was(*board, j)] = j;
        EXPECT_EQ(board->elements[at[2]].codeLength, -at[1]);
        EXPECT_EQ(board->elements[at[5]].codeLength, -at[4]);
        EXPECT_EQ(follower(board->elements[at[1]]), at[5]);
        EXPECT_EQ(follower(board->elements[at[3]]), at[4]);
        EXPECT_EQ(leader(board->elements[at[4]]), at[3]);
        EXPECT_EQ(leader(board->elements[at[5]]), at[1]);
        EXPECT_EQ(codeSource(*board, at[5])->code, board->elements[at[4]].code);
    }
}

TEST(StatusListOps, ThePlayerStaysFirstAndTheEndsHold) {
    auto board = linkedBoard();
    EXPECT_EQ(moveStatusElement(*board, 1, -1), 1);
    EXPECT_EQ(moveStatusElement(*board, 0, 1), 0);
    EXPECT_EQ(moveStatusElement(*board, 5, 1), 5);
    EXPECT_FALSE(removeStatusElementAt(*board, 0));
    EXPECT_FALSE(removeStatusElementAt(*board, 6));
    for (int j = 0; j <= 5; ++j) EXPECT_EQ(was(*board, j), j);
}

TEST(StatusListOps, RemovingGivesBoundElementsTheCodeAndUnlinksOrShiftsTheRest) {
    auto board = linkedBoard();
    ASSERT_TRUE(removeStatusElementAt(*board, 4));
    ASSERT_EQ(board->info.lastStatus, 4);
    EXPECT_EQ(was(*board, 4), 5);
    EXPECT_EQ(codeText(board->elements[4]), "@four\r") << "bound to the removed one: its own copy";
    EXPECT_EQ(follower(board->elements[3]), -1) << "its follower is gone";
    EXPECT_EQ(follower(board->elements[1]), 4) << "5 moved down to 4";
    EXPECT_EQ(board->elements[2].codeLength, -1) << "a binding below stays";

    ASSERT_TRUE(removeStatusElementAt(*board, 1));
    EXPECT_EQ(codeText(board->elements[1]), "@one\r") << "what was 2 runs 1's code itself now";
    EXPECT_EQ(leader(board->elements[3]), -1) << "what was 5 lost its leader";
    EXPECT_EQ(board->info.lastStatus, 3);
}

}  // namespace
