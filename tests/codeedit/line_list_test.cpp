/*
 * Checks the LineList operations one at a time: appending, inserting after current, taking or
 * deleting the current node, and freeing. Each returns 0 on success and 1 when it is given no list
 * or no current node, and such a failure leaves the list as it was. After each change, linkFault
 * confirms that both link directions, the ends and current still agree.
 */
#include "codeedit/line_list.h"

#include <gtest/gtest.h>

#include "codeedit/line_list_checks.h"

using Lines = std::vector<std::string>;

TEST(LineList, AppendMakesOnlyTheFirstNodeCurrent) {
    LineList list;
    lineListInit(&list);
    EXPECT_EQ(lineListAppend(&list, "one"), 0);
    EXPECT_EQ(list.current, list.first.get());
    EXPECT_EQ(lineListAppend(&list, "two"), 0);
    // Built with an explicit length of 3, so the byte 0 stays inside the text instead of ending
    // it.
    EXPECT_EQ(lineListAppend(&list, std::string("a\0b", 3)), 0);
    EXPECT_EQ(list.current->text, "one");
    EXPECT_EQ(list.last->text, std::string("a\0b", 3));  // a byte 0 is kept as a character
    EXPECT_EQ(linkFault(list), "");
}

TEST(LineList, InsertAfterLinksBehindCurrentWithoutMovingIt) {
    LineList list;
    // No lineListInit call here: a default-constructed list takes the insert as well.
    EXPECT_EQ(lineListInsertAfter(&list, "b"), 0);  // empty list: becomes the only, current node
    EXPECT_EQ(list.current->text, "b");

    EXPECT_EQ(lineListInsertAfter(&list, "d"), 0);  // current is last: the new node becomes last
    EXPECT_EQ(list.last->text, "d");
    EXPECT_EQ(list.current->text, "b");

    EXPECT_EQ(lineListInsertAfter(&list, "c"), 0);  // in the middle
    EXPECT_EQ(list.current->text, "b");
    EXPECT_EQ(lineTexts(list), (Lines{"b", "c", "d"}));
    EXPECT_EQ(linkFault(list), "");
}

TEST(LineList, TakeMovesCurrentToTheNextElseThePrevious) {
    LineList list;
    fillLines(list, {"a", "b", "c"});
    list.current = list.first->next.get();  // b
    // Take returns the removed node's text, so the caller keeps the line after its node is gone.
    auto taken = lineListTake(&list);
    ASSERT_TRUE(taken);
    EXPECT_EQ(*taken, "b");
    EXPECT_EQ(list.current->text, "c");
    EXPECT_EQ(linkFault(list), "");

    taken = lineListTake(&list);  // c is last: a becomes current and last
    EXPECT_EQ(*taken, "c");
    EXPECT_EQ(list.current, list.last);
    EXPECT_EQ(list.last->text, "a");
    EXPECT_EQ(linkFault(list), "");

    taken = lineListTake(&list);  // the only node: the list ends empty
    EXPECT_EQ(*taken, "a");
    EXPECT_EQ(linkFault(list), "");
    EXPECT_FALSE(list.first);
}

TEST(LineList, DeleteTheFirstNodeMakesItsSuccessorFirst) {
    LineList list;
    fillLines(list, {"a", "b"});
    EXPECT_EQ(lineListDelete(&list), 0);
    EXPECT_EQ(lineTexts(list), (Lines{"b"}));
    EXPECT_EQ(list.current, list.first.get());
    EXPECT_EQ(linkFault(list), "");
}

TEST(LineList, OperationsWithoutAListOrCurrentNodeFailAndChangeNothing) {
    LineList list;
    // On an empty list, delete and take fail, while free succeeds with nothing to release.
    EXPECT_EQ(lineListDelete(&list), 1);
    EXPECT_FALSE(lineListTake(&list));
    EXPECT_EQ(lineListFree(&list), 0);
    EXPECT_EQ(linkFault(list), "");

    EXPECT_EQ(lineListAppend(nullptr, "x"), 1);
    EXPECT_EQ(lineListInsertAfter(nullptr, "x"), 1);
    EXPECT_FALSE(lineListTake(nullptr));
    EXPECT_EQ(lineListDelete(nullptr), 1);
    EXPECT_EQ(lineListFree(nullptr), 1);

    fillLines(list, {"a", "b"});
    // A list with nodes but no current node still makes insert fail, and nothing is added.
    list.current = nullptr;
    EXPECT_EQ(lineListInsertAfter(&list, "x"), 1);
    EXPECT_EQ(lineTexts(list), (Lines{"a", "b"}));
}

TEST(LineList, FreeEmptiesAListOfManyLines) {
    LineList list;
    for (int i = 0; i < 100000; ++i) lineListAppend(&list, "line");
    EXPECT_EQ(lineListFree(&list), 0);
    EXPECT_EQ(linkFault(list), "");
    EXPECT_FALSE(list.first);
    // The second run of appends is left for the list's destructor to release.
    for (int i = 0; i < 100000; ++i) lineListAppend(&list, "left for the destructor");
}
