// The board view must not see the editor's commands: this include is refused.
#include "app/commands.h"
#include "screen/board_view.h"
