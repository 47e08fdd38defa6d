// Plain labels on the menu window in its default font.
#include "ui/menu_text.h"

#include <cstring>

#include "state/state.h"

void drawMenuText(int x, int y, platform::Colour colour, const char* text) {
    platform::Dc dc = platform::getDC(windows.ball);
    platform::setBkMode(dc, platform::BkMode::Transparent);
    platform::setTextColour(dc, colour);
    platform::textOut(dc, x, y, text, static_cast<int>(std::strlen(text)));
    platform::releaseDC(windows.ball, dc);
}

void showFileNotWritten() { drawMenuText(5, 10, platform::rgb(0, 0, 0), "Could not open File"); }

void showFileNotRead() { drawMenuText(5, 30, platform::rgb(0, 0, 0), "Could not read File"); }
