/*
 * Runs the editor against the in-memory display, feeding console input from a temporary file, then
 * collects the exit status, everything written to the console stream and the snapshots the display
 * recorded. Both streams are temporary files that are closed before returning.
 */
#include "support/editor_driver.h"

#include <cstdio>

namespace {

std::string readAll(std::FILE* f) {
    std::string out;
    // Rewinding first makes this read the whole file, wherever the last write left the position.
    std::rewind(f);
    char buffer[4096];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) out.append(buffer, n);
    return out;
}

}  // namespace

EditorRun runEditorWithScript(const std::vector<std::string>& args, const std::string& consoleInput,
                              const EditorOptions& options) {
    DisplayMethod registry = memdisplay::method;
    // Clearing next leaves the memory display as the only method in the chain.
    registry.next = nullptr;
    std::FILE* in = std::tmpfile();
    std::FILE* out = std::tmpfile();
    std::fwrite(consoleInput.data(), 1, consoleInput.size(), in);
    // fwrite left the position at the end, so this lets runEditor read the input from its first
    // byte.
    std::rewind(in);
    EditorRun run;
    run.status = runEditor(registry, args, in, out, options);
    // The flush puts any buffered output into the file before readAll reads it back.
    std::fflush(out);
    run.console = readAll(out);
    run.snapshots = memdisplay::snapshots();
    std::fclose(in);
    std::fclose(out);
    return run;
}

EditorRun runExtendedEditorWithScript(const std::vector<std::string>& args) {
    return runEditorWithScript(args, "", EditorOptions{.extended = true});
}
