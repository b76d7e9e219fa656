// The native editor on the in-memory display, for the browser tests to compare the page with: runs in
// the folder given, on the world named (if any), reads its keys as decimal getch results from a file,
// and prints the screen as it stands when the keys are used up: 2,000 "character colour" lines.
// The world files the keys wrote stay in the folder.
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "app/editor.h"
#include "screen/display/memory_display.h"

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fputs("usage: web_reference FOLDER KEYS [-x] [WORLD]\n", stderr);
        return 2;
    }
    if (chdir(argv[1]) != 0) return 2;
    std::FILE* keyFile = std::fopen(argv[2], "r");
    if (keyFile == nullptr) return 2;
    EditorOptions options;
    std::vector<std::string> args;
    for (int i = 3; i < argc; ++i) {
        if (std::string(argv[i]) == "-x")
            options.extended = true;
        else
            args.emplace_back(argv[i]);
    }
    memdisplay::reset();
    int code = 0;
    while (std::fscanf(keyFile, "%d", &code) == 1) memdisplay::press(code);
    std::fclose(keyFile);
    memdisplay::markSnapshot();
    memdisplay::type("Qy");  // the extended editor's question about unsaved changes takes the same answer

    DisplayMethod registry = memdisplay::method;
    registry.next = nullptr;
    std::FILE* console = std::tmpfile();
    runEditor(registry, args, console, console, options);
    std::fclose(console);
    if (memdisplay::snapshots().empty()) return 1;
    const memdisplay::Snapshot& screen = memdisplay::snapshots().back();
    for (int i = 0; i < 2000; ++i)
        std::printf("%d %d\n", static_cast<unsigned char>(screen.chars[i]),
                    static_cast<unsigned char>(screen.colours[i]));
    return 0;
}
