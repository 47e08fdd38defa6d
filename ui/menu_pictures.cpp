// Pictures and filled rectangles laid straight onto the menu window.
#include "ui/menu_pictures.h"

#include "state/state.h"

namespace {

constexpr int knobSize = 20;

void copyThrough(platform::Dc slot, platform::Bitmap picture, int srcX, int width, int height, int x, int y,
                 platform::Rop rop) {
    platform::selectBitmap(slot, picture);
    platform::Dc dc = platform::getDC(windows.ball);
    platform::bitBlt(dc, x, y, width, height, slot, srcX, 0, rop);
    platform::releaseDC(windows.ball, dc);
}

}  // namespace

void copyPictureToMenu(platform::Bitmap picture, int srcX, int width, int height, int x, int y, platform::Rop rop) {
    copyThrough(gdi.spriteDC, picture, srcX, width, height, x, y, rop);
}

// The mask punches the knob's shape out, then the picture, black around it, fills the hole.
void copyKnobToMenu(int x, int y) {
    copyThrough(gdi.imageDC, bitmaps.knobMask, 0, knobSize, knobSize, x, y, platform::Rop::DSna);
    copyThrough(gdi.imageDC, bitmaps.knob, 0, knobSize, knobSize, x, y, platform::Rop::SrcPaint);
}

void fillMenuRect(const platform::Rect& rect, platform::Colour colour) {
    platform::Dc dc = platform::getDC(windows.ball);
    platform::fillRect(dc, rect, colour);
    platform::releaseDC(windows.ball, dc);
}
