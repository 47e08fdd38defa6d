// Pictures of one known colour, so that a pixel tells which picture, and which part of it, was copied.
#include "tests/support/solid_pictures.h"

namespace support {

platform::Bitmap solidBitmap(int width, int height, platform::Colour colour) {
    platform::Bitmap bitmap = platform::createCompatibleBitmap(nullptr, width, height);
    fillBitmap(bitmap, {0, 0, width, height}, colour);
    return bitmap;
}

void fillBitmap(platform::Bitmap bitmap, const platform::Rect& rect, platform::Colour colour) {
    platform::Dc dc = platform::createCompatibleDC(nullptr);
    platform::Bitmap previous = platform::selectBitmap(dc, bitmap);
    platform::fillRect(dc, rect, colour);
    platform::selectBitmap(dc, previous);
    platform::deleteDC(dc);
}

}  // namespace support
