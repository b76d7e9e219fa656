// What draws through the display sees the display, the world and the editor's two shared records.
#include "screen/board_view.h"
#include "screen/dialogs.h"
#include "screen/menus.h"
#include "screen/settings_dialog.h"
