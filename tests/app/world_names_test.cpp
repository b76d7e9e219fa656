// The case-blind lookup of world file names that the command line and Save As share.
#include "app/world_names.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/test_support.h"

namespace {

TEST(CaseBlindMatch, FindsTheOneEntryThatDiffersOnlyInCase) {
    ScratchDir dir;
    std::filesystem::create_directory("maps");
    for (const char* name : {"TOWN.ZZT", "Cave.zzt", "cave.ZZT", "maps/Deep.Zzt", "\xC9t\xC9.zzt"})
        writeFileBytes(name, {1});
    struct Case {
        const char* path;
        const char* found;
    };
    for (Case c : {Case{"town.zzt", "TOWN.ZZT"}, Case{"TOWN.ZZT", "TOWN.ZZT"}, Case{"town", ""},
                   Case{"cave.zzt", ""},  // two entries match: none is chosen
                   Case{"maps/DEEP.ZZT", "maps/Deep.Zzt"}, Case{"MAPS/deep.zzt", ""},  // directories as given
                   Case{"\xE9t\xE9.zzt", ""}, Case{"\xC9T\xC9.ZZT", "\xC9t\xC9.zzt"},  // only A to Z fold
                   Case{"", ""}, Case{"maps/", ""}, Case{"nowhere/town.zzt", ""}}) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(caseBlindMatch(c.path), c.found);
    }
}

}  // namespace
