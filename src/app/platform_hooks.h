// Points where a host other than a Unix terminal (the web page) follows the editor. Each is null unless
// that host's entry point sets it, so the terminal editor runs exactly as without them.
#pragma once

struct Editor;

struct PlatformHooks {
    void (*waitingForKey)(Editor&) = nullptr;  // the board editor is about to wait for its next key
    void (*worldOpened)(Editor&) = nullptr;    // a world was loaded or made new, and is now being edited
    void (*worldWritten)(Editor&) = nullptr;   // Save As wrote the world to the editor's file name
    bool noGame = false;  // no game can run on this host: test-play neither asks to save nor saves
};

extern PlatformHooks platformHooks;
