// The code editor sees the dialogs it draws through and the world.
#include "codeedit/code_editor.h"
#include "screen/dialogs.h"
