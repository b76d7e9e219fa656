#include "app/extended/settings_commands.h"

void boardSettingsCommand(Editor& editor) { (void)editor; }
void worldSettingsCommand(Editor& editor) { (void)editor; }
void elementSettingsCommand(Editor& editor) { (void)editor; }
