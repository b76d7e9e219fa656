// Colouring one line of object code.
#pragma once

#include <string_view>

#include "screen/display.h"

void drawCodeLine(const DisplayMethod& display, int x, int y, std::string_view line, bool firstLine);
int isCommand(std::string_view word);
int isMessage(std::string_view word);
int isDirection(std::string_view word);
