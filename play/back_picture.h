// The backdrop picture BACK.BMP, read from the disk when full screen first needs it.
#pragma once

#include "platform/draw.h"

// Null when there is no readable picture; bitmaps.backPictureWidth and Height hold its size once it is read.
platform::Bitmap backPicture();
