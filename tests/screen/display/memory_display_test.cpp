/*
 * Checks the key-script helper against the memory display: keys() turns a script of characters and
 * <name> tags into queued codes that getch returns in order, <snap> records the screen, and an
 * unknown name fails the test. readAll drains the queue through getch until pendingKeys is zero.
 */
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <vector>

#include "screen/display/memory_display.h"
#include "support/key_script.h"

namespace {

std::vector<int> readAll() {
    std::vector<int> codes;
    while (memdisplay::pendingKeys() > 0) codes.push_back(memdisplay::method.getch());
    return codes;
}

TEST(KeyScript, NamesBecomeTheCodesTheEditorReads) {
    memdisplay::reset();
    keys("S<bs>a<ret><esc><up><f1><f10><ctrl-a><ctrl-z><x:62><0><200><lt><alt-minus><quit>");
    EXPECT_EQ(readAll(), (std::vector<int>{'S', 8,  'a', 13, 27, 0,   72,  0, 59,  0,   68,
                                           1,   26, 0,   62, 0,  200, '<', 0, 130, 'Q', 'y'}));
}

// The snapshot is taken when 'b' is read, not where <snap> stands, so the putch made after 'a'
// shows in it.
TEST(KeyScript, SnapshotIsTakenWhenTheNextKeyIsRead) {
    memdisplay::reset();
    keys("a<snap>b");
    EXPECT_EQ(memdisplay::pendingKeys(), 2u);
    memdisplay::method.getch();
    memdisplay::method.putch(3, 4, 'X', 0x1F);
    EXPECT_TRUE(memdisplay::snapshots().empty());
    EXPECT_EQ(memdisplay::method.getch(), 'b');
    ASSERT_EQ(memdisplay::snapshots().size(), 1u);
    EXPECT_EQ(memdisplay::snapshots()[0].charAt(3, 4), 'X');
    EXPECT_EQ(memdisplay::snapshots()[0].colourAt(3, 4), 0x1F);
}

TEST(KeyScript, UnknownNameFailsTheTest) {
    memdisplay::reset();
    EXPECT_NONFATAL_FAILURE(keys("<nosuchkey>"), "unknown key <nosuchkey>");
}

}  // namespace
