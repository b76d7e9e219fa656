// The world model must not see the editor: this include is refused.
#include "world/world.h"
#include "app/editor.h"
