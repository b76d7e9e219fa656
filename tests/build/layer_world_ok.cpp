// The world model sees its own headers.
#include "world/world_file.h"
