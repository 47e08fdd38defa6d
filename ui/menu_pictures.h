// Pictures and filled rectangles laid straight onto the menu window.
#pragma once

#include "platform/draw.h"

// Through the shared sprite slot, which returning to play gives back its own picture.
void copyPictureToMenu(platform::Bitmap picture, int srcX, int width, int height, int x, int y,
                       platform::Rop rop = platform::Rop::SrcCopy);
// The slider knob through its mask, by way of the slot the slider strip takes it into, since a picture can be
// selected into one context only.
void copyKnobToMenu(int x, int y);
void fillMenuRect(const platform::Rect& rect, platform::Colour colour);
