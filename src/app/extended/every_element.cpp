#include "app/extended/every_element.h"

#include "app/placement.h"

void extendedItemsCommand(Editor& editor) { itemsCommand(editor); }
void extendedCreaturesCommand(Editor& editor) { creaturesCommand(editor); }
void extendedTerrainsCommand(Editor& editor) { terrainsCommand(editor); }
