#include "app/placement.h"

void itemsCommand(Editor&) {}
void creaturesCommand(Editor&) {}
void terrainsCommand(Editor&) {}
