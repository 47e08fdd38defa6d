// Moving the menu between its pages, and the calls by which play opens and closes it.
#pragma once

#include "state/state.h"

// The page comes up without an overlay, as a fresh page; the posted repaint of the caller draws it.
void showMenuPage(MenuPage page);
void showHelpTopic(int topic);

// Play turns the ball window into the menu on `page`; the ball's picture leaves the window before the page draws.
void openMenuAt(MenuPage page);
// Play takes the window back; the menu restores the ball's picture again when it next opens.
void menuClosed();
