/*
 * Runs the whole editor on the in-memory display with a scripted key queue, and gathers its exit
 * status, console output, snapshot list and one chosen screen. runEditorWithScript installs a copy
 * of the memory method whose getch captures the screen whenever the pending-key count equals
 * snapshotPending. That count and the capture live at file level and are reset at the start of
 * each run. makeTestEditor instead resets the display and builds an editor without running the
 * loop.
 */
#include "editor_driver.h"

#include <cstdio>

#include "app/board_ops.h"

namespace {

std::string readAll(std::FILE* f) {
    std::string out;
    std::rewind(f);
    char buffer[4096];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) out.append(buffer, n);
    return out;
}

std::size_t snapshotPending = 2;
ScreenShot pendingSnapshot;

int snapshottingGetch() {
    // The capture is taken before the key is read, so with the default of 2 it shows the screen
    // while the Q and y of pressQuit still wait. A later getch at the same count overwrites it.
    if (memdisplay::pendingKeys() == snapshotPending) pendingSnapshot = takeScreenShot();
    return memdisplay::method.getch();
}

}  // namespace

ScreenShot takeScreenShot() { return memdisplay::snapshot(); }

EditorRun runEditorWithScript(const std::vector<std::string>& args, const std::string& consoleInput,
                              std::size_t snapshotAtPending, const EditorOptions& options) {
    DisplayMethod registry = memdisplay::method;
    registry.next = nullptr;
    registry.getch = snapshottingGetch;
    snapshotPending = snapshotAtPending;
    pendingSnapshot = ScreenShot{};
    std::FILE* in = std::tmpfile();
    std::FILE* out = std::tmpfile();
    std::fwrite(consoleInput.data(), 1, consoleInput.size(), in);
    std::rewind(in);
    EditorRun run;
    run.status = runEditor(registry, args, in, out, options);
    std::fflush(out);
    run.console = readAll(out);
    run.snapshot = pendingSnapshot;
    run.snapshots = memdisplay::snapshots();
    std::fclose(in);
    std::fclose(out);
    return run;
}

EditorRun runExtendedEditorWithScript(const std::vector<std::string>& args) {
    return runEditorWithScript(args, "", 2, EditorOptions{.extended = true});
}

void pressQuit() {
    memdisplay::press('Q');
    memdisplay::press('y');
}

Editor makeTestEditor() {
    memdisplay::reset();
    Editor editor;
    editor.display = &memdisplay::method;
    editor.display->init();
    initPatternBuffer(editor.patterns);
    openStartupWorld(editor, {});
    return editor;
}
