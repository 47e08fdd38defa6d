// The player names: the one-player confirmation, ENTER NEW NAME, SET SCORE LIMIT and the page with both names.
#pragma once

#include "platform/window.h"

void drawPlayerNamePage(platform::Window window);
void drawTwoPlayerNamesPage(platform::Window window);
void drawScoreLimitPage(platform::Window window);
void drawNameEntryScreen(platform::Window window);
// The text field, composed in the work buffer so it is copied in one piece; the caret is kept off it meanwhile.
void drawNameField();
void drawColourSwatch();

// The last place the caret reaches, so the 20th character of a name always stays a space.
inline constexpr int lastNameIndex = 18;

// A new name for player 1 or 2, starting from a blank field; `leavingPage` is the flag of the page it leaves.
void beginNameEntry(platform::Window window, int& leavingPage, int player);
