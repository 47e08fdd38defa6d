// Plain labels on the menu window in its default font.
#include "ui/menu_text.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "platform/window.h"
#include "state/state.h"

// Draws each label through a window DC fetched and released within the call, setting mode and
// colour afresh each time; text must be a null-terminated string.
void drawMenuText(int x, int y, platform::Colour colour, const char* text) {
    platform::Dc dc = platform::getDC(windows.ball);
    platform::setBkMode(dc, platform::BkMode::Transparent);
    platform::setTextColour(dc, colour);
    platform::textOut(dc, x, y, text, static_cast<int>(std::strlen(text)));
    platform::releaseDC(windows.ball, dc);
}

void showFileNotWritten() { drawMenuText(5, 10, platform::rgb(0, 0, 0), "Could not open File"); }

// Told once at the start, on the error output too, as a box may itself have no words to show it with.
void warnWhenNoFonts() {
    if (platform::fontsFound()) return;
    constexpr const char* lead = "Can't find any Fonts!!";
    constexpr const char* cause = "The menus will show no words until a font is installed.";
    std::fprintf(stderr, "swishbox: %s %s\n", lead, cause);
    const std::string text = std::string(lead) + "\n" + cause;
    platform::messageBox(text.c_str(), "Swishbox", platform::MessageIcon::Warning);
}
void showFileNotRead() { drawMenuText(5, 30, platform::rgb(0, 0, 0), "Could not read File"); }
