// The world model must not see the editor: this include is refused.
#include "app/editor.h"
#include "world/world.h"
