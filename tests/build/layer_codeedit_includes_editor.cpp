// The code editor must not see the board editor: this include is refused.
#include "app/editor.h"
#include "codeedit/code_editor.h"
