// Drives the whole editor with a world file and a stream of keys, on the in-memory display.
//
// Input format:
//   bytes 0..3   world length L, unsigned 32-bit little-endian; its top bit set runs the editor in
//                extended mode (-x) and is not part of L
//   next L bytes the world file (fewer when the input ends first; L = 0 means no file: a new world)
//   the rest     key codes, one byte for each key read (a key without a character is a 0 byte, then its code)
// An input shorter than four bytes has no world and is all keys.
//
// Each run works in a fresh, empty directory of its own (under /dev/shm when there is one), so Save As,
// Load World and the game's file name touch only files of this run. The world is written there as
// world.zzt and named on the command line; before the loop, every board of it is entered and drawn
// once. R calls a stand-in instead of the game. When the keys run out the target sends Esc, Esc, Q, y,
// Enter over and over, which closes every dialog and quits; an editor still running after a bounded
// number of those is a fault.
//
// Faults reported besides what the sanitizers find: a write off the screen, the display left open
// or opened twice, a game started while the display is open, and a file written by the editor that
// does not read back as a world.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

#include "app/board_ops.h"
#include "app/commands.h"
#include "app/editor.h"
#include "screen/dialogs.h"
#include "screen/display/memory_display.h"
#include "world/world_file.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kWorldName = "world.zzt";
constexpr int kClosingKeys[] = {27, 27, 'Q', 'y', 13};  // Esc (a field), Esc (its dialog), Q, y, Enter
constexpr std::size_t kMaxClosingKeys = 400;

fs::path workDirectory;
fs::path startDirectory;
std::FILE* console = nullptr;

const uint8_t* keys = nullptr;
std::size_t keyCount = 0;
std::size_t keyPosition = 0;
std::size_t closingSent = 0;

[[noreturn]] void fault(const char* what, const std::string& detail = "") {
    std::fprintf(stderr, "editor fuzz target: %s%s%s\n%s", what, detail.empty() ? "" : ": ", detail.c_str(),
                 memdisplay::dump().c_str());
    std::abort();
}

void removeWorkDirectory() {
    std::error_code error;
    fs::current_path(startDirectory, error);
    fs::remove_all(workDirectory, error);
}

void makeWorkDirectory() {
    std::error_code error;
    startDirectory = fs::current_path();
    fs::path base = fs::is_directory("/dev/shm", error) ? fs::path("/dev/shm") : fs::temp_directory_path();
    std::string pattern = (base / "morvane-fuzz-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        std::perror("mkdtemp");
        std::exit(1);
    }
    workDirectory = pattern;
    std::atexit(removeWorkDirectory);
}

void emptyWorkDirectory() {
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(workDirectory, error)) fs::remove_all(entry.path(), error);
}

int fuzzGetch() {
    if (keyPosition < keyCount) return keys[keyPosition++];
    if (closingSent == kMaxClosingKeys) fault("the editor did not quit after the closing keys");
    return kClosingKeys[closingSent++ % std::size(kClosingKeys)];
}

// The game would read the world and draw over the screen; the editor must have closed its display.
void standInGame(const std::string& fileName) {
    if (memdisplay::initCount() != memdisplay::endCount()) fault("the game was started with the display open");
    for (int x = 0; x < 80; ++x) memdisplay::method.putch(x, 0, 'G', 0x4F);
    loadWorld(fileName);
}

void checkScreen() {
    if (memdisplay::outOfRangeWrites() != 0) fault("a write fell outside the screen");
}

// Enters and draws every board of a world that reads, as switching to each in turn would.
void enterEveryBoard(const uint8_t* data, std::size_t size) {
    std::unique_ptr<World> world = loadWorldFromBytes(data, size);
    if (world == nullptr || world->boards.empty()) return;
    memdisplay::reset();
    Editor editor;
    editor.display = &memdisplay::method;
    editor.display->init();
    editor.world = std::move(world);
    initPatternBuffer(editor.patterns);
    for (std::size_t i = 0; i < editor.world->boards.size(); ++i) {
        editor.state.board = static_cast<int>(i);
        enterBoard(editor);
        drawEverything(editor);
        storeBoard(editor);
    }
    checkScreen();
}

std::vector<uint8_t> readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Every file the run left that is not the untouched input is one the editor wrote: it must read back.
void checkWrittenFiles(const uint8_t* world, std::size_t worldSize) {
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(workDirectory, error)) {
        std::vector<uint8_t> bytes = readFile(entry.path());
        std::string name = entry.path().filename().string();
        bool input = name == kWorldName && bytes.size() == worldSize &&
                     (worldSize == 0 || std::memcmp(bytes.data(), world, worldSize) == 0);
        if (!input && loadWorldFromBytes(bytes.data(), bytes.size()) == nullptr)
            fault("a file the editor wrote does not read back", name);
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    makeWorkDirectory();
    console = std::fopen("/dev/null", "w+");
    gameLauncher = standInGame;

    // Inputs run inside the work directory, so a crash's input saved under a relative path would be
    // removed with it: artifact paths are made absolute, and the starting directory is the default.
    static std::vector<std::string> rewritten;
    static std::vector<char*> arguments;
    bool hasPrefix = false;
    for (int i = 0; i < *argc; ++i) {
        std::string argument = (*argv)[i];
        for (const std::string flag : {"-artifact_prefix=", "-exact_artifact_path="}) {
            if (argument.rfind(flag, 0) != 0) continue;
            if (flag == "-artifact_prefix=") hasPrefix = true;
            fs::path value = argument.substr(flag.size());
            if (value.is_relative()) argument = flag + (startDirectory / value).string();
        }
        rewritten.push_back(argument);
    }
    if (!hasPrefix) rewritten.push_back("-artifact_prefix=" + startDirectory.string() + "/");
    for (std::string& argument : rewritten) arguments.push_back(argument.data());
    arguments.push_back(nullptr);
    *argc = static_cast<int>(rewritten.size());
    *argv = arguments.data();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    std::size_t worldSize = 0;
    const uint8_t* world = data;
    EditorOptions options;
    if (size >= 4) {
        uint32_t length = data[0] | data[1] << 8 | data[2] << 16 | static_cast<uint32_t>(data[3]) << 24;
        options.extended = (length & 0x80000000u) != 0;
        length &= 0x7FFFFFFFu;
        world = data + 4;
        worldSize = std::min<std::size_t>(length, size - 4);
    }
    keys = world + worldSize;
    keyCount = data + size - keys;
    keyPosition = 0;
    closingSent = 0;

    emptyWorkDirectory();
    fs::current_path(workDirectory);
    resetCharacterPicker();

    std::vector<std::string> args;
    if (worldSize > 0) {
        std::FILE* file = std::fopen(kWorldName, "wb");
        if (file == nullptr || std::fwrite(world, 1, worldSize, file) != worldSize) fault("cannot write the world");
        std::fclose(file);
        args.push_back(kWorldName);
        enterEveryBoard(world, worldSize);
    }

    memdisplay::reset();
    DisplayMethod registry = memdisplay::method;
    registry.next = nullptr;
    registry.getch = fuzzGetch;
    int status = runEditor(registry, args, console, console, options);
    if (status != 0) fault("the editor failed to start");
    if (memdisplay::initCount() != memdisplay::endCount()) fault("the display was left open");
    checkScreen();
    checkWrittenFiles(world, worldSize);

    fs::current_path(startDirectory);
    return 0;
}
