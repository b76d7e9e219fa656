// The names extended mode gives elements in its dialogs.
#pragma once

// The element's name ("Lion", "Blink wall"), or null for a code that names no element.
const char* elementName(int code);
