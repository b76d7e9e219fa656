#include "screen/list_dialog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screen/display/memory_display.h"
#include "support/key_script.h"

namespace {

TEST(ListDialog, RowsFitFromTheTopOrScrollAroundTheMarkedLine) {
    struct Case {
        int count, selected, entry, row;
    };
    const Case cases[] = {
        {1, 0, 0, 6},   {15, 14, 0, 6},  {15, 0, 14, 20},  // fits: from the top, whatever is chosen
        {16, 0, 0, 13}, {16, 0, 7, 20},  {16, 0, 8, -1},   // scrolls: the choice on the marked line
        {16, 15, 8, 6}, {16, 15, 7, -1}, {3, 0, 3, -1},   {3, 0, -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.count) + " " + std::to_string(c.selected) + " " + std::to_string(c.entry));
        EXPECT_EQ(listDialogRow(c.count, c.selected, c.entry), c.row);
    }
}

// The movement keys never leave the list, also when a key removes entries under the choice.
TEST(ListDialog, MovesWithinTheListAsEntriesAreRemoved) {
    memdisplay::reset();
    std::vector<std::string> entries(20, "entry");
    std::vector<int> seen;
    ListDialog dialog;
    dialog.heading = "List";
    dialog.count = [&entries] { return static_cast<int>(entries.size()); };
    dialog.drawEntry = [&](int entry, int y, bool chosen) {
        putListText(memdisplay::method, kListDialogTextColumn, y, entries[entry], chosen ? kListChosenColour : 0x0A,
                    10);
    };
    dialog.onKey = [&](int code, bool, int& selected) {
        if (code == 'x') entries.resize(3);
        if (code == key::Enter) seen.push_back(selected);
        return code == key::Esc ? ListReply::Close : ListReply::Stay;
    };
    keys("<end><ret><pgup><ret><home><up><ret><pgdn><pgdn><pgdn><down><ret><end>x<snap><ret><esc>");
    EXPECT_EQ(runListDialog(dialog, 5, memdisplay::method), 2);
    EXPECT_EQ(seen, (std::vector<int>{19, 12, 0, 19, 2}));
    const auto& shot = memdisplay::snapshots().at(0);
    EXPECT_EQ(shot.text(9, 8, 5), "entry");  // three entries now fit: the last on row 8
    EXPECT_EQ(shot.colourAt(8, 8), kListChosenColour);
    EXPECT_EQ(shot.colourAt(50, 8), kListChosenColour);
    EXPECT_EQ(shot.charAt(7, 13), 0xAF);  // the frame keeps its marks
    EXPECT_EQ(shot.text(9, 9, 5), "     ");
}

}  // namespace
