// Plain labels on the menu window in its default font.
#pragma once

#include "platform/draw.h"

// Text with its top-left at (x, y) of the ball window's client area, on a transparent background.
void drawMenuText(int x, int y, platform::Colour colour, const char* text);
// What the player sees when a data file could not be written.
void showFileNotWritten();
// A message box, and a line on the error output, when the system has no font for the menus' words.
void warnWhenNoFonts();
// What the player sees, once at start-up, when a data file was there but could not be read; below the other one.
void showFileNotRead();
