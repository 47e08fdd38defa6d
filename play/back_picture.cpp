// The backdrop picture BACK.BMP, read from the disk when full screen first needs it.
#include "play/back_picture.h"

#include "state/state.h"

// Play on the live desktop never needs the court picture, and decoded it is the largest thing the game holds. It is
// only ever drawn stretched to the work area, so it is read at no more than that size, whatever the file claims.
platform::Bitmap backPicture() {
    if (bitmaps.backPicture || bitmaps.backPictureRead) return bitmaps.backPicture;
    bitmaps.backPictureRead = 1;
    bitmaps.backPicture = platform::loadImageFile("BACK.BMP", {screen.workRight, screen.workBottom});
    const platform::Size size = platform::bitmapSize(bitmaps.backPicture);
    bitmaps.backPictureWidth = size.width;
    bitmaps.backPictureHeight = size.height;
    return bitmaps.backPicture;
}
