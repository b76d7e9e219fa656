#include <csignal>
#include <cstdio>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/editor.h"
#include "app/tools/console_font.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    const CommandLine line = parseCommandLine(args);
    if (line.mode != RunMode::Editor || !line.error.empty()) {
        // A closed pipe then shows as a failed write (status 2), never as a silent end by a signal.
        std::signal(SIGPIPE, SIG_IGN);
        return runTool(line, kConsoleFontPath, stdout, stderr);
    }
    registerDisplayMethods();
    EditorOptions options;
    options.extended = line.extended;
    return runEditor(displayMethods, line.editorArgs, stdin, stdout, options);
}
