/*
 * Exercises the check mode of the tool. Each test writes a world into a scratch directory, runs
 * --check on it through runToolCapturing, and compares the text or JSON report and the exit
 * status. The status is 0 with no findings, 1 with findings and 2 when the file cannot be read.
 * soundWorld sits at several limits at once, so each fault case can push a single one over and
 * expect exactly one finding line, which findingLines cuts from the report.
 */
#include "app/tools/world_check.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "app/tools/console_font.h"
#include "support/fixtures.h"
#include "support/test_support.h"
#include "tool_test_support.h"
#include "world/elements.h"
#include "world/world_file.h"

namespace {

namespace fs = std::filesystem;

ToolRun check(const std::vector<std::string>& args) { return runToolCapturing(args); }

// The lines of the text report that follow its "N findings:" line.
std::vector<std::string> findingLines(const std::string& report) {
    std::vector<std::string> lines;
    // The first "finding" in the report is the header, either "N findings:" or "no findings"; with
    // the latter, the next line start equals the report's size and the list stays empty.
    const std::size_t start = report.find("finding");
    if (start == std::string::npos) return lines;
    std::size_t at = report.find('\n', start) + 1;
    while (at < report.size()) {
        const std::size_t end = report.find('\n', at);
        // Each line is taken up to, but not including, its newline.
        lines.push_back(report.substr(at, end - at));
        at = end + 1;
    }
    return lines;
}

// Three boards that keep every limit, several of them exactly: the title screen's exits lead to the
// last board, a passage leads to the title screen, 150 elements besides the player, a valid binding,
// a board of 20000 bytes.
std::unique_ptr<World> soundWorld() {
    auto world = worldWithBoards(3);
    // Board 2 is the last of three, so the current board is at the limit, not past it.
    world->header.currentBoard = 2;
    Board& title = *world->boards[0];
    // Entries 2 to 5 of infoBytes all lead to board 2; the fault case below shows entry 4 reported
    // as the west exit.
    for (int exit = 2; exit <= 5; ++exit) title.info.infoBytes[exit] = 2;
    Board& full = *world->boards[1];
    // The passage leads to board 0, the title screen, which keeps it in range.
    placeElement(full, 5, 5, Element::Passage, 0x1F, newPassageElement(0, 0, 0));
    const int source = placeElement(full, 6, 5, Element::Object, 0x0F, objectWithCode("@guard\n#end\n"));
    // boundTo takes the index returned for the guard, so this element borrows its code; its target
    // is not itself bound, which the bound-to-bound case relies on.
    placeElement(full, 7, 5, Element::Object, 0x0F, boundTo(source));
    // Plain objects fill rows 10 and on, 60 to a row, until exactly kStatusLimit elements besides
    // the player are present; one more gives the 151 fault below.
    while (full.info.lastStatus < kStatusLimit) {
        const int n = full.info.lastStatus;
        placeElement(full, n % 60, 10 + n / 60, Element::Object, 0x0F, newObjectElement(0, 0, 1, Element::Empty, 0));
    }
    // The code length is chosen so the title board stores exactly 20000 bytes; one more character
    // gives the 20001 fault below.
    placeElement(title, 3, 3, Element::Object, 0x0F, objectWithCode(std::string(19768, 'x')));
    return world;
}

TEST(WorldCheck, ASoundWorldHasNoFindings) {
    ScratchDir dir;
    writeWorldFile("sound.zzt", *soundWorld());
    const ToolRun run = check({"--check", "sound.zzt"});
    EXPECT_EQ(run.status, 0) << run.out;
    const std::size_t size = fs::file_size("sound.zzt");
    // File size minus the header, the three 2-byte size fields, board 0's 20000 bytes and board
    // 2's 193 bytes leaves board 1's size.
    const std::size_t board1 = size - 512 - 3 * 2 - 20000 - 193;  // what the other boards leave
    EXPECT_EQ(run.out, "sound.zzt: 3 boards, " + std::to_string(size) +
                           " bytes\n"
                           "board 0 \"Board 0\": 20000 bytes\n"
                           "board 1 \"Board 1\": " +
                           std::to_string(board1) +
                           " bytes\n"
                           "board 2 \"Board 2\": 193 bytes\n"
                           "no findings\n");
    EXPECT_EQ(run.err, "");
}

TEST(WorldCheck, EachFaultGivesExactlyItsFinding) {
    struct Case {
        const char* name;
        std::function<void(World&)> fault;
        std::string line;
    };
    const std::vector<Case> cases = {
        {"board too large",
         [](World& w) {
             // Element 1 on the title board is the code object soundWorld placed; growing its code
             // and codeLength together adds one stored byte.
             StatusElement& big = w.boards[0]->elements[1];
             big.code.push_back('x');
             ++big.codeLength;
         },
         "board 0 \"Board 0\" error: stored size of 20001 bytes is over 20000, the largest board the game handles"},
        {"151 elements besides the player",
         [](World& w) { placeElement(*w.boards[1], 59, 24, Element::Object, 0x0F, newObjectElement(0, 0, 1, Element::Empty, 0)); },
         "board 1 \"Board 1\" error: 151 status elements besides the player, more than the 150 the game allows"},
        {"element off the board",
         [](World& w) {
             const int i = placeElement(*w.boards[2], 0, 0, Element::Object, 0x0F, newObjectElement(0, 0, 1, Element::Empty, 0));
             // Stored coordinates start at 1 while placeElement takes them from 0, so the report
             // shows the raw x of 61 and y of 0 + 1 = 1, and x 61 lies outside the board.
             w.boards[2]->elements[i].x = 61;
         },
         "board 2 \"Board 2\" (61,1) error: status element 1 stands outside the board"},
        {"element at (0, 0)",
         [](World& w) {
             const int i = placeElement(*w.boards[2], 0, 3, Element::Object, 0x0F, newObjectElement(0, 0, 1, Element::Empty, 0));
             // A stored (0,0) is outside because stored coordinates start at 1, as the (10,5)
             // report for a passage placed at (9,4) shows.
             w.boards[2]->elements[i].x = 0;
             w.boards[2]->elements[i].y = 0;
         },
         "board 2 \"Board 2\" (0,0) error: status element 1 stands outside the board"},
        {"passage to a missing board",
         [](World& w) { placeElement(*w.boards[2], 9, 4, Element::Passage, 0x2F, newPassageElement(0, 0, 3)); },
         "board 2 \"Board 2\" (10,5) error: passage leads to board 3, which does not exist"},
        {"exit to a missing board", [](World& w) { w.boards[2]->info.infoBytes[4] = 7; },
         "board 2 \"Board 2\" error: west exit leads to board 7, which does not exist"},
        {"bound to a missing element",
         [](World& w) { placeElement(*w.boards[2], 30, 20, Element::Object, 0x0F, boundTo(2)); },
         "board 2 \"Board 2\" (31,21) error: status element 1 is bound to element 2, which does not exist"},
        {"bound to a bound element",
         [](World& w) {
             // Room for one more element on the full board: its last plain object goes.
             Board& full = *w.boards[1];
             full.elements[full.info.lastStatus--] = StatusElement{};
             placeElement(full, 30, 20, Element::Object, 0x0F, boundTo(3));
         },
         "board 1 \"Board 1\" (31,21) error: status element 150 is bound to element 3, which is itself bound"},
        {"current board past the last", [](World& w) { w.header.currentBoard = 3; },
         "world error: the current board is 3, past the last board (2)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchDir dir;
        // A fresh sound world per case keeps faults from piling up, and a scratch directory per
        // case keeps the files apart.
        auto world = soundWorld();
        c.fault(*world);
        writeWorldFile("w.zzt", *world);
        const ToolRun run = check({"--check", "w.zzt"});
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(findingLines(run.out), std::vector<std::string>{c.line}) << run.out;
        // The header must count exactly one finding, matching the single line.
        EXPECT_NE(run.out.find("\n1 finding:\n"), std::string::npos);
    }
}

TEST(WorldCheck, JsonHoldsTheSameSummaryAndFindings) {
    ScratchDir dir;
    auto world = worldWithBoards(2);
    // The title mixes a quote, a backslash, a control byte and bytes above 127, to test the JSON
    // escaping in both the boards list and the finding.
    world->boards[1]->title = "Say \"hi\"\\\x01\x80\xDB";
    placeElement(*world->boards[1], 9, 4, Element::Passage, 0x2F, newPassageElement(0, 0, 5));
    // Board 4 is past the last board (1) of two, which gives a world-level finding; the JSON lists
    // it before the board finding.
    world->header.currentBoard = 4;
    writeWorldFile("w.zzt", *world);
    const ToolRun run = check({"--check", "--json", "w.zzt"});
    EXPECT_EQ(run.status, 1);
    // File size minus the header, board 0's size field, its 193 bytes and board 1's own size
    // field.
    const std::string board1 = std::to_string(fs::file_size("w.zzt") - 512 - 2 - 193 - 2);
    EXPECT_EQ(run.out,
              "{\n"
              "  \"file\": \"w.zzt\",\n"
              "  \"size\": " +
                  std::to_string(fs::file_size("w.zzt")) +
                  ",\n"
                  "  \"boards\": [\n"
                  "    {\"number\": 0, \"title\": \"Board 0\", \"size\": 193},\n"
                  "    {\"number\": 1, \"title\": \"Say \\\"hi\\\"\\\\\\u0001\xC3\x87\xE2\x96\x88\", \"size\": " +
                  board1 +
                  "}\n"
                  "  ],\n"
                  "  \"findings\": [\n"
                  "    {\"kind\": \"current-board\", \"board\": null, \"title\": null, \"x\": null, \"y\": null, "
                  "\"severity\": \"error\", "
                  "\"object\": null, \"line\": null, "
                  "\"message\": \"the current board is 4, past the last board (1)\"},\n"
                  "    {\"kind\": \"passage-destination\", \"board\": 1, \"title\": \"Say "
                  "\\\"hi\\\"\\\\\\u0001\xC3\x87\xE2\x96\x88\", "
                  "\"x\": 10, \"y\": 5, \"severity\": \"error\", \"object\": null, \"line\": null, \"message\": "
                  "\"passage leads to board 5, which does not exist\"}\n"
                  "  ]\n"
                  "}\n");
}

TEST(WorldCheck, JsonStringsEscapeControlBytesAndShowTheRestAsTheirGlyphs) {
    EXPECT_EQ(jsonString(std::string("a\tb\n\x1F\x7F\xFF", 7)), "\"a\\tb\\n\\u001f\xE2\x8C\x82\xC2\xA0\"");
    // The string is built with an explicit length because a literal would end at the nul byte.
    EXPECT_EQ(jsonString(std::string(1, '\0')), "\"\\u0000\"");
}

TEST(WorldCheck, TestFixtureWorldsAreSoundButTheSelfBoundSeed) {
    // The fuzz seeds beside the sources; the bound-objects seed holds an element bound to itself.
    const fs::path seeds = fs::path(__FILE__).parent_path() / "../../../fuzz/seeds/world_file";
    // The seeds are found relative to this source file; asserting on one stops the test if the
    // directory is not there.
    ASSERT_TRUE(fs::exists(seeds / "new_world.zzt"));
    for (const char* name : {"new_world.zzt", "objects_with_code.zzt"}) {
        const ToolRun run = check({"--check", (seeds / name).string()});
        EXPECT_EQ(run.status, 0) << name << "\n" << run.out;
    }
    const ToolRun bound = check({"--check", (seeds / "bound_objects.zzt").string()});
    // Its element 5 is bound to itself, which counts as being bound to a bound element.
    EXPECT_EQ(bound.status, 1);
    EXPECT_EQ(findingLines(bound.out),
              std::vector<std::string>{
                  "board 0 \"Guards\" (20,5) error: status element 5 is bound to element 5, which is itself bound"});

    // Worlds the editing tests build.
    ScratchDir dir;
    writeWorldFile("boards.zzt", *worldWithBoards(5));
    // The name is given without its .zzt ending, and the check still resolves it to boards.zzt.
    EXPECT_EQ(check({"--check", "boards"}).status, 0);
}

// A world whose board 1 holds one object for each piece of code, object k at cell (k, 1).
std::unique_ptr<World> worldWithCode(const std::vector<std::string>& codes) {
    auto world = worldWithBoards(2);
    for (std::size_t k = 0; k < codes.size(); ++k) {
        // An entry "bound N" makes an object bound to element N instead of one with code; entry k
        // lands at cell (k,0), which is reported as (k+1,1).
        StatusElement element =
            codes[k].starts_with("bound ") ? boundTo(std::stoi(codes[k].substr(6))) : objectWithCode(codes[k]);
        placeElement(*world->boards[1], static_cast<int>(k), 0, Element::Object, 0x0F, element);
    }
    return world;
}

TEST(WorldCheck, ObjectCodeThatCannotWorkGivesExactlyItsWarning) {
    struct Case {
        std::vector<std::string> codes;
        std::string line;  // empty: no finding
    };
    const std::string at = "board 1 \"Board 1\" (1,1) object 1 line 2 warning: ";
    const std::vector<Case> cases = {
        {{"@a\r#send bob:hi\r"}, at + "#send names the object \"bob\", but no object on this board has that name"},
        {{"@a\r#zap bob:hi\r"}, at + "#zap names the object \"bob\", but no object on this board has that name"},
        {{"@a\r#bob:hi\r"}, at + "#bob:hi names the object \"bob\", but no object on this board has that name"},
        {{"@a\r#bind bob\r"}, at + "#bind names the object \"bob\", but no object on this board has that name"},
        {{"@a\r#send b:hi\r", "@B\r#end\r:hello\r"},
         at + "#send sends \"hi\" to \"b\", whose code has no such label: the message never arrives"},
        {{"@a\r#send hi\r"},
         at + "#send sends \"hi\" to this object, whose code has no such label: the message never arrives"},
        {{"@a\r#send self:hi\r"},
         at + "#send sends \"hi\" to this object, whose code has no such label: the message never arrives"},
        {{"@a\r#sned b\r"}, at + "#sned is neither a command nor a label of this object"},
        {{"@a\r#give keys 1\r"}, at + "#give names the counter \"keys\", which the game does not have"},
        {{"@a\r#become sold\r"}, at + "#become names \"sold\", which is neither an element nor a colour"},
        {{"@a\r#put n bluee boulder\r"}, at + "#put names \"bluee\", which is neither an element nor a colour"},
        {{"@a\r#change red keyy blue door\r"}, at + "#change names \"keyy\", which is neither an element nor a colour"},
        {{"@a\r#go northh\r"}, at + "#go has the direction \"northh\", which the game does not know"},
        {{"@a\r#if contact #sned\r"}, at + "#sned is neither a command nor a label of this object"},
        {{"@a\r#try up #end\r"}, at + "#try has the direction \"up\", which the game does not know"},
        // Sound code: nothing to say.
        {{"@a\r#send b:open\r#send B:touch\r#b:open\r", "@b\r#end\r:open\r", "bound 2"}, ""},
        {{"@a\r#send guard:open\r", "@guard\r#end\r'open\r", "bound 2"}, ""},  // a zapped label, a bound name
        {{"@a\r#send door\r#door\r:door2\r"}, ""},                             // a label that starts with the message
        {{"@a\r#send all:xyz\r#send others:q\r#zap self:touch\r#restore touch\r"}, ""},
        {{"@a\r#if not blocked cw opp n #go rndp seek\r#if any red key then #give score 10 #end\r"}, ""},
        {{"@a\r#change red key blue door\r#put opp flow cyan boulder\r#become monitor\r#i\r#walk i\r"}, ""},
        {{"#end\r:shot\r#take health 5 #send shot\r#char 2\r/n/n?e#end\r#cycle 3\r#endgame\r"}, ""},
        {{"@Old Man\r#send old:hi\r:hi\r#send OLD:HI\r"}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.codes[0]);
        ScratchDir dir;
        writeWorldFile("w.zzt", *worldWithCode(c.codes));
        const ToolRun run = check({"--check", "w.zzt"});
        // Warnings alone still give status 1 when --errors-only is not given.
        EXPECT_EQ(run.status, c.line.empty() ? 0 : 1);
        EXPECT_EQ(findingLines(run.out), c.line.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.line})
            << run.out;
        if (!c.line.empty()) {
            // Warnings alone: --errors-only prints none and gives status 0.
            const ToolRun errors = check({"--check", "--errors-only", "w.zzt"});
            EXPECT_EQ(errors.status, 0);
            EXPECT_NE(errors.out.find("no findings"), std::string::npos);
        }
    }
}

TEST(WorldCheck, JsonGivesTheSeverityObjectAndLineOfACodeFinding) {
    ScratchDir dir;
    auto world = worldWithCode({"@a\r:x\r#sned\r"});
    // With 100 more boards there are 102 counting the title screen, over 101, which adds an error
    // beside the warning.
    for (int i = 0; i < 100; ++i) world->boards.push_back(newBoard("More"));
    writeWorldFile("w.zzt", *world);
    const ToolRun run = check({"--check", "--json", "w.zzt"});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(
        run.out.find("{\"kind\": \"too-many-boards\", \"board\": null, \"title\": null, \"x\": null, \"y\": null, "
                     "\"severity\": \"error\", \"object\": null, \"line\": null, \"message\": \"102 boards with the "
                     "title screen, more than the 101 the game plays\"}"),
        std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find("{\"kind\": \"object-code\", \"board\": 1, \"title\": \"Board 1\", \"x\": 1, \"y\": 1, "
                           "\"severity\": \"warning\", \"object\": 1, \"line\": 3, \"message\": \"#sned is neither a "
                           "command nor a label of this object\"}"),
              std::string::npos)
        << run.out;
}

TEST(WorldCheck, ABoardWithMoreElementsThanTheEditorKeepsIsAFindingNotDamage) {
    ScratchDir dir;
    // 151 + 1800 gives the 1951 elements reported below; the board's stored size then passes 20000
    // too.
    writeFileBytes("crowded.zzt", crowdedWorldBytes(1800));
    const ToolRun run = check({"--check", "crowded.zzt"});
    EXPECT_EQ(run.status, 1) << run.err;
    // Board 1's stored size is the file less the header, board 0's size field, its 193 bytes and
    // board 1's size field.
    const std::size_t stored = fs::file_size("crowded.zzt") - 512 - 2 - 193 - 2;
    EXPECT_EQ(findingLines(run.out),
              (std::vector<std::string>{
                  "board 1 \"Board 1\" error: stored size of " + std::to_string(stored) +
                      " bytes is over 20000, the largest board the game handles",
                  "board 1 \"Board 1\" error: 1951 status elements besides the player, more than the 150 the game "
                  "allows"}));
    CapturedStream out, err;
    // Rendering board 1 to an image still succeeds, so the tool reads such a board even though
    // loadWorld refuses it.
    EXPECT_EQ(
        runTool(parseCommandLine({"--png", "--board", "1", "crowded.zzt"}), kConsoleFontPath, out.file(), err.file()),
        0)
        << err.text();
    // The editor keeps refusing such a board.
    EXPECT_EQ(loadWorld("crowded.zzt"), nullptr);
}

TEST(WorldCheck, AWorldThatCannotBeReadGivesStatusTwo) {
    ScratchDir dir;
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(serializeWorld(*worldWithBoards(2), bytes));
    // Cutting the last 10 bytes leaves a world the reader rejects with status 2 and only a message
    // on the error stream.
    bytes.resize(bytes.size() - 10);
    writeFileBytes("cut.zzt", bytes);
    const ToolRun run = check({"--check", "cut.zzt"});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "morvane: cut.zzt is not a ZZT world file, or it is damaged\n");

    // A pipe holding a whole world is refused at once, not read (nor waited on).
    ASSERT_TRUE(serializeWorld(*worldWithBoards(2), bytes));
    // FilledFifo presents the world bytes through a named pipe; the check rejects it as not a
    // regular file.
    FilledFifo fifo("pipe.zzt", bytes);
    const ToolRun piped = check({"--check", "pipe.zzt"});
    EXPECT_EQ(piped.status, 2);
    EXPECT_EQ(piped.err, "morvane: pipe.zzt is not a regular file\n");
}

}  // namespace
