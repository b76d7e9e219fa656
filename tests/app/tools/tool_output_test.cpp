// What the tools write and print: nothing but a regular file is replaced, names from outside cannot
// talk to the terminal, and output that never arrived is not a success.
#include "app/tools/tool_output.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

#include "app/command_line.h"
#include "app/tools/console_font.h"
#include "support/fixtures.h"
#include "support/test_support.h"
#include "tool_test_support.h"

namespace {

namespace fs = std::filesystem;

// Runs the tool with the real font and returns its status together with both captured streams.
ToolRun run(const std::vector<std::string>& args) { return runToolCapturing(args, kConsoleFontPath); }

// Judges by the first four signature bytes; used to show a file was written as a picture, or that
// the world was not overwritten.
bool isPng(const fs::path& path) {
    const std::vector<uint8_t> bytes = readFileBytes(path);
    return bytes.size() > 8 && bytes[0] == 0x89 && bytes[1] == 'P' && bytes[2] == 'N' && bytes[3] == 'G';
}

// Masking with 07777 drops the file-type bits and keeps the permission and special bits.
mode_t modeOf(const char* path) {
    struct stat info {};
    EXPECT_EQ(::stat(path, &info), 0) << path;
    return info.st_mode & 07777;
}

// Each case prepares something at the output path, runs --png into it and checks the message, the
// status and the printed name. The after predicate then checks what remains at the path: status 0
// with the name printed on success, status 2 and empty standard output otherwise.
TEST(ToolOutput, OnlyARegularFileIsEverReplaced) {
    struct Case {
        const char* name;
        std::function<void()> prepare;
        std::string out;
        std::string err;  // empty: written
        std::function<bool()> after;
    };
    // A link is judged by what it leads to: links to a device or to nothing are refused and kept,
    // while a link to a regular file has that file replaced. The world is recognised by its own
    // name, through a symbolic link and through a hard link alike, so the check goes by the file
    // rather than by the name.
    const std::vector<Case> cases = {
        {"a device", [] {}, "/dev/null",
         "morvane: cannot write /dev/null: it is a character device, not a regular file\n",
         [] { return fs::is_character_file("/dev/null"); }},
        {"a link to a device", [] { fs::create_symlink("/dev/null", "null.png"); }, "null.png",
         "morvane: cannot write null.png: it is a link to a character device, not to a regular file\n",
         [] { return fs::is_symlink("null.png"); }},
        {"a FIFO", [] { ASSERT_EQ(::mkfifo("pipe.png", 0644), 0); }, "pipe.png",
         "morvane: cannot write pipe.png: it is a FIFO, not a regular file\n", [] { return fs::is_fifo("pipe.png"); }},
        {"a folder", [] { fs::create_directory("taken.png"); }, "taken.png",
         "morvane: cannot write taken.png: it is a folder, not a regular file\n",
         [] { return fs::is_directory("taken.png") && fs::is_empty("taken.png"); }},
        {"a dangling link", [] { fs::create_symlink("gone.png", "dangle.png"); }, "dangle.png",
         "morvane: cannot write dangle.png: it is a link that leads to no file\n",
         [] { return fs::is_symlink("dangle.png") && !fs::exists("gone.png"); }},
        {"the world itself", [] {}, "w.zzt", "morvane: cannot write w.zzt: it is the world being read\n",
         [] { return !isPng("w.zzt"); }},
        {"the world through a link", [] { fs::create_symlink("w.zzt", "alias.png"); }, "alias.png",
         "morvane: cannot write alias.png: it is the world being read\n", [] { return !isPng("w.zzt"); }},
        {"the world through a second name", [] { fs::create_hard_link("w.zzt", "hard.png"); }, "hard.png",
         "morvane: cannot write hard.png: it is the world being read\n", [] { return !isPng("w.zzt"); }},
        {"a link to a file: the file is replaced, the link stays",
         [] {
             writeFileBytes("real.png", {'o', 'l', 'd'});
             fs::create_symlink("real.png", "link.png");
         },
         "link.png", "", [] { return fs::is_symlink("link.png") && isPng("real.png"); }},
        {"an existing file keeps its mode",
         [] {
             writeFileBytes("private.png", {'o', 'l', 'd'});
             ::chmod("private.png", 0600);
         },
         "private.png", "", [] { return isPng("private.png") && modeOf("private.png") == 0600; }},
        {"a new file gets the mode the umask leaves", [] { ::umask(027); }, "new.png", "",
         [] { return isPng("new.png") && modeOf("new.png") == 0640; }},
    };
    // New files get 0666 less the umask, so 027 in the last case gives 0640. The umask is saved
    // here and restored after the loop, and reset to 022 after every run because that case's
    // prepare changes it.
    const mode_t umaskBefore = ::umask(022);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh scratch directory per case keeps one case's files from affecting the next.
        ScratchDir dir;
        writeWorldFile("w.zzt", *worldWithBoards(2));
        c.prepare();
        const ToolRun png = run({"--png", "-o", c.out, "w.zzt"});
        ::umask(022);
        EXPECT_EQ(png.err, c.err);
        EXPECT_EQ(png.status, c.err.empty() ? 0 : 2);
        EXPECT_EQ(png.out, c.err.empty() ? c.out + "\n" : "");
        EXPECT_TRUE(c.after());
        // No temporary file is left behind.
        for (const auto& entry : fs::directory_iterator("."))
            EXPECT_EQ(entry.path().string().find(".tmp"), std::string::npos) << entry.path();
    }
    ::umask(umaskBefore);
}

TEST(ToolOutput, BoardFilesFollowTheSameRules) {
    ScratchDir dir;
    writeWorldFile("w.zzt", *worldWithBoards(2));
    ASSERT_EQ(::mkfifo("pipe.brd", 0644), 0);
    const ToolRun fifo = run({"--export-board", "1", "-o", "pipe.brd", "w.zzt"});
    EXPECT_EQ(fifo.status, 2);
    EXPECT_EQ(fifo.err, "morvane: cannot write pipe.brd: it is a FIFO, not a regular file\n");
    const ToolRun world = run({"--export-board", "1", "-o", "w.zzt", "w.zzt"});
    EXPECT_EQ(world.err, "morvane: cannot write w.zzt: it is the world being read\n");
}

// "-o -" sends the PNG bytes to standard output and creates no file named "-". With --all there
// would be several pictures, so parsing refuses that combination.
TEST(ToolOutput, DashWritesThePictureToStandardOutput) {
    ScratchDir dir;
    writeWorldFile("w.zzt", *worldWithBoards(2));
    const ToolRun png = run({"--png", "-o", "-", "w.zzt"});
    EXPECT_EQ(png.status, 0) << png.err;
    ASSERT_GT(png.out.size(), 8u);
    EXPECT_EQ(png.out.substr(0, 4), "\x89PNG");
    EXPECT_FALSE(fs::exists("-"));
    EXPECT_EQ(parseCommandLine({"--png", "--all", "-o", "-", "w.zzt"}).error,
              "-o - writes one picture to standard output: choose a folder for --all");
}

// /dev/full opens but fails writes for lack of space, so every mode, help and version included,
// must notice the lost standard output and exit 2 rather than 0.
TEST(ToolOutput, OutputThatNeverArrivesGivesStatusTwo) {
    ScratchDir dir;
    writeWorldFile("w.zzt", *worldWithBoards(2));
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{{"--check", "w.zzt"},
                                                                                      {"--check", "--json", "w.zzt"},
                                                                                      {"--png", "w.zzt"},
                                                                                      {"--png", "-o", "-", "w.zzt"},
                                                                                      {"--export-board", "1", "w.zzt"},
                                                                                      {"--help"},
                                                                                      {"--version"}}) {
        SCOPED_TRACE(args.front() + " " + args.back());
        std::FILE* full = std::fopen("/dev/full", "w");
        ASSERT_NE(full, nullptr);
        CapturedStream err;
        EXPECT_EQ(runTool(parseCommandLine(args), kConsoleFontPath, full, err.file()), 2);
        std::fclose(full);
        EXPECT_EQ(err.text(), "morvane: cannot write to standard output: No space left on device\n");
    }
    // A full standard error also counts: the status cannot read as "no findings".
    std::FILE* full = std::fopen("/dev/full", "w");
    CapturedStream out;
    EXPECT_EQ(runTool(parseCommandLine({"--check", "missing.zzt"}), "", out.file(), full), 2);
    std::fclose(full);
}

// shownName writes control bytes and bytes that are not valid UTF-8 as lowercase \xNN escapes, and
// passes valid multibyte UTF-8 through. A C1 control is escaped byte by byte even when validly
// encoded as C2 9B, and so are a lone continuation byte and a cut-off three-byte sequence, while
// U+00A0 is kept.
TEST(ShownName, ControlBytesAndBrokenUtf8AreEscaped) {
    struct Case {
        std::string in, shown;
    };
    // The C1 case is split into two literals because a C++ hex escape takes every following hex
    // digit, so "\x9B31m" in one literal would not be the byte 0x9B followed by "31m".
    for (const Case& c :
         {Case{"town.zzt", "town.zzt"}, Case{"\x1b]0;owned\x07.zzt", "\\x1b]0;owned\\x07.zzt"},
          Case{"two\nlines", "two\\x0alines"}, Case{"del\x7f", "del\\x7f"},
          Case{"c1 \xC2\x9B"
               "31m",
               "c1 \\xc2\\x9b31m"},
          Case{"lone \x9B", "lone \\x9b"}, Case{"\xC3\xA9t\xC3\xA9 \xE2\x99\xA5", "\xC3\xA9t\xC3\xA9 \xE2\x99\xA5"},
          Case{"cut \xE2\x99", "cut \\xe2\\x99"}, Case{"nbsp \xC2\xA0", "nbsp \xC2\xA0"}}) {
        EXPECT_EQ(shownName(c.in), c.shown);
    }
}

TEST(ShownName, NamesFromOutsideNeverReachTheTerminalRaw) {
    ScratchDir dir;
    // The same raw name is used for the file on disk, and every expected message shows it in
    // escaped form.
    const std::string name = "\x1b]0;owned\x07";
    const std::string shown = "\\x1b]0;owned\\x07";
    auto world = worldWithBoards(2);
    // The title's 0x1B byte is expected to print as a code page glyph (UTF-8 E2 86 90), not
    // escaped like a file name.
    world->boards[1]->title = "Cave \x1b";  // a title keeps its code page glyphs
    writeWorldFile(name + ".zzt", *world);

    const ToolRun check = run({"--check", name});
    EXPECT_EQ(check.status, 0) << check.err;
    // The check report starts with the escaped name, then ".zzt: ", six characters.
    EXPECT_EQ(check.out.substr(0, shown.size() + 6), shown + ".zzt: ");
    EXPECT_NE(check.out.find("board 1 \"Cave \xE2\x86\x90\""), std::string::npos) << check.out;

    const ToolRun png = run({"--png", name});
    // The printed picture name is escaped while the file on disk keeps the raw bytes, and option
    // values echoed in errors are escaped too.
    EXPECT_EQ(png.out, shown + "-board0.png\n");
    EXPECT_TRUE(isPng(name + "-board0.png"));

    const ToolRun missing = run({"--check", name + "x"});
    EXPECT_EQ(missing.err, "morvane: no world named " + shown + "x (nor " + shown + "x.zzt)\n");
    const ToolRun badValue = run({"--png", "--scale", "\x1b[2J", name});
    EXPECT_EQ(badValue.err.substr(0, badValue.err.find('\n')),
              "morvane: --scale needs a whole number from 1 to 8, not '\\x1b[2J'");

    // JSON escapes control characters its own way, C1 and DEL included.
    writeWorldFile("c1\xC2\x9B\x7F.zzt", *worldWithBoards(1));
    const ToolRun json = run({"--check", "--json", "c1\xC2\x9B\x7F.zzt"});
    EXPECT_NE(json.out.find("\"file\": \"c1\\u009b\\u007f.zzt\""), std::string::npos) << json.out;
    // Bytes that are not UTF-8 (an overlong lead, one past U+10FFFF) read as U+FFFD: the document stays UTF-8.
    writeWorldFile("bad\xC0\xAF\xF5\x80\x80\x80.zzt", *worldWithBoards(1));
    const ToolRun broken = run({"--check", "--json", "bad\xC0\xAF\xF5\x80\x80\x80.zzt"});
    EXPECT_NE(broken.out.find("\"file\": \"bad\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"
                              "\xEF\xBF\xBD.zzt\""),
              std::string::npos)
        << broken.out;
}

// Names are tried as given and with ".zzt" added, matching regardless of case: "caves" and
// "Caves.zzt" both read CAVES.ZZT. A file that is not a world and a folder of the same name are
// passed over. Each report starts with the file actually read, then a colon.
TEST(WorldNames, TheToolsFindWorldsAsTheEditorDoes) {
    ScratchDir dir;
    writeWorldFile("CAVES.ZZT", *worldWithBoards(2));
    writeWorldFile("town", *worldWithBoards(3));
    writeFileBytes("junk", {'x'});
    writeWorldFile("junk.zzt", *worldWithBoards(1));
    fs::create_directory("DEEP.ZZT");
    writeWorldFile("deep.Zzt", *worldWithBoards(1));
    struct Case {
        const char* name;
        const char* read;
    };
    for (const Case& c : {Case{"caves", "CAVES.ZZT"}, Case{"Caves.zzt", "CAVES.ZZT"}, Case{"town", "town"},
                          Case{"junk", "junk.zzt"},  // a file that is no world is passed over, as the editor does
                          Case{"deep.zzt", "deep.Zzt"}}) {  // a folder of the same name is not counted
        SCOPED_TRACE(c.name);
        const ToolRun check = run({"--check", c.name});
        EXPECT_EQ(check.status, 0) << check.err;
        EXPECT_EQ(check.out.substr(0, std::string(c.read).size() + 1), std::string(c.read) + ":");
    }
}

// A --name=value argument gets a hint in both positions. As the world's name, it reports no such
// world and lists the options; before the name, it is rejected as not being an option.
TEST(WorldNames, AnArgumentLikeAnOptionGetsAHint) {
    ScratchDir dir;
    writeWorldFile("w.zzt", *worldWithBoards(1));
    const ToolRun lone = run({"--check", "--scale=2"});
    EXPECT_EQ(lone.status, 2);
    EXPECT_EQ(lone.err.substr(0, lone.err.find('\n') + 1),
              "morvane: '--scale=2': no world of that name; options take their value after a space\n");
    EXPECT_NE(lone.err.find("options: --png --check --export-board N --import-board FILE"), std::string::npos)
        << lone.err;
    const ToolRun before = run({"--png", "--scale=2", "w.zzt"});
    EXPECT_EQ(before.err.substr(0, before.err.find('\n') + 1),
              "morvane: '--scale=2' is not an option; options take their value after a space\n");
}

}  // namespace
