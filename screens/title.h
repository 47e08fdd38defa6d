// The title screen: the logo laid over the desktop through its mask, with the version beside it.
#pragma once

// Also puts the program into menu mode while the title is up, so that the menu procedure takes its input.
void drawTitle();
