// The title screen: the logo laid over the desktop through its mask, with the version beside it.
#include "core/title.h"

#include <string>

#include "core/state.h"
#include "menus/menu_text.h"
#include "platform/draw.h"
#include "platform/window.h"
#include "records/number_fields.h"
#include "records/options_file.h"

namespace {

using platform::Rop;

// The band under the picture is never drawn: it shows the desktop like the rest of the window.
constexpr int bandBelowTitle = 80;
constexpr int versionX = 300, versionY = 38;
constexpr platform::Colour versionColour = platform::rgb(128, 0, 0);

// The title shows the same version as the options file it writes.
std::string versionText() {
    formatHundredths(optionsFileVersion);
    return std::string("v").append(fieldDigits, fieldLength);
}

void overlay(platform::Dc window, platform::Bitmap picture, platform::Size size, Rop rop) {
    platform::Dc dc = platform::createCompatibleDC(nullptr);
    platform::Bitmap previous = platform::selectBitmap(dc, picture);
    platform::bitBlt(window, 0, 0, size.width, size.height, dc, 0, 0, rop);
    platform::selectBitmap(dc, previous);
    platform::deleteDC(dc);
}

}  // namespace

// The pictures are loaded for each drawing: start-up shows the title before the other pictures exist.
void drawTitle() {
    platform::Bitmap title = platform::loadBitmap(windows.instance, "TITLE");
    platform::Bitmap mask = platform::loadBitmap(windows.instance, "TITLMASK");
    const platform::Size size = platform::bitmapSize(title);
    platform::moveWindow(windows.ball, screen.workRight / 2 - size.width / 2, screen.workBottom / 2 - size.height / 2,
                         size.width, size.height + bandBelowTitle, true);
    platform::Dc dc = platform::getDC(windows.ball);
    overlay(dc, mask, size, Rop::DSna);
    overlay(dc, title, size, Rop::SrcPaint);
    platform::releaseDC(windows.ball, dc);
    platform::deleteBitmap(mask);
    platform::deleteBitmap(title);
    drawMenuText(versionX, versionY, versionColour, versionText().c_str());
    if (menu.titleShown == 1) {
        modes.menu = 1;
        menu.topPage = 0;
        menu.restoreBallImage = 0;
    }
    platform::validateRect(windows.ball, nullptr);
}
