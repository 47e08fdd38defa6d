// Pictures of one known colour, so that a pixel tells which picture, and which part of it, was copied.
#pragma once

#include "platform/draw.h"

namespace support {

// A new picture filled with `colour`; the caller frees it.
platform::Bitmap solidBitmap(int width, int height, platform::Colour colour);
// Fills part of a picture that no context holds.
void fillBitmap(platform::Bitmap bitmap, const platform::Rect& rect, platform::Colour colour);

}  // namespace support
