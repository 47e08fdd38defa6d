// Drawing: device contexts, bitmaps, copies with raster operations, rectangles, pixels, fonts and text.
#pragma once

#include <cstdint>

#include "platform/window.h"

namespace platform {

struct BitmapObject;
using Bitmap = BitmapObject*;
struct FontObject;
using Font = FontObject*;

// 24-bit colour packed as on Win32: red + 256 * green + 65536 * blue.
using Colour = std::uint32_t;
constexpr Colour rgb(int red, int green, int blue) {
    return Colour(red & 0xFF) | (Colour(green & 0xFF) << 8) | (Colour(blue & 0xFF) << 16);
}

enum class Rop : std::uint32_t {
    SrcCopy = 0x00CC0020,
    SrcPaint = 0x00EE0086,   // destination OR source
    DSna = 0x00220326,       // destination AND NOT source
};

enum class BkMode { Transparent = 1, Opaque = 2 };

struct Size {
    int width = 0, height = 0;
};

struct TextMetrics {
    int height = 0;   // cell height: ascent plus descent
    int ascent = 0;
    int descent = 0;
    int averageCharWidth = 0;
};

// Window device contexts come with the default window font selected and must be released in the same operation.
Dc getDC(Window window);
Dc getWindowDC(Window window);
Dc getDCEx(Window window);   // from the cache; the same pixels as getDC
void releaseDC(Window window, Dc dc);

// Memory device contexts; `like` may be null for one compatible with the screen.
Dc createCompatibleDC(Dc like);
void deleteDC(Dc dc);

// Bitmaps: empty (black), from a resource by name, or from a picture file; null on failure.
Bitmap createCompatibleBitmap(Dc like, int width, int height);
Bitmap loadBitmap(Instance instance, const char* name);
// A picture file that will be drawn stretched to `drawnAt` (program pixels; 0 x 0: at its own size) comes at no
// more than that size at the device scale, in pixels of its own (a bitmap of scale 1).
Bitmap loadImageFile(const char* path, Size drawnAt = {});
Size bitmapSize(Bitmap bitmap);   // 0 x 0 for null
void deleteBitmap(Bitmap bitmap);
// Selecting returns what was selected before; a bitmap is selected into at most one context at a time.
Bitmap selectBitmap(Dc dc, Bitmap bitmap);
Font selectFont(Dc dc, Font font);

// Copies clip to both sides; a null or bitmap-less context takes part as nothing.
void bitBlt(Dc dst, int x, int y, int width, int height, Dc src, int srcX, int srcY, Rop rop);
void stretchBlt(Dc dst, int x, int y, int width, int height, Dc src, int srcX, int srcY, int srcWidth, int srcHeight, Rop rop);
void fillRect(Dc dc, const Rect& rect, Colour colour);
void frameRect(Dc dc, const Rect& rect, Colour colour);   // one-pixel frame inside the rectangle
void setPixel(Dc dc, int x, int y, Colour colour);

// Fonts as on Win32: height is the cell height, a non-zero width the average character width, weight 400 normal, 700 bold.
Font createFont(int height, int width, int weight, bool underline, const char* face);
void deleteFont(Font font);
void setTextColour(Dc dc, Colour colour);
void setBkMode(Dc dc, BkMode mode);
// Text with its cell's top-left at (x, y); `length` bytes of Latin-1.
void textOut(Dc dc, int x, int y, const char* text, int length);
TextMetrics textMetrics(Dc dc);
// False when the system has no font to draw text with: every textOut then draws nothing.
bool fontsFound();

}  // namespace platform
