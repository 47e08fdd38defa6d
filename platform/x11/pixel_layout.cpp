// The server's pixel formats: the stores' XRGB packed for our windows' visual and read back from the root's.
#include <bit>
#include <cstdio>
#include <cstdlib>

#include "platform/x11/x11.h"

namespace x11 {

namespace {

constexpr unsigned long plainRed = 0xFF0000, plainGreen = 0xFF00, plainBlue = 0xFF;
// Fewer bits than 5-6-5 cannot show the pictures, and the palette visuals would need colours allocated one by one.
constexpr int fewestColourBits = 15;

int bitsPerPixelOf(::Display* display, int depth) {
    int count = 0, bits = 0;
    XPixmapFormatValues* formats = XListPixmapFormats(display, &count);
    for (int i = 0; i < count; ++i)
        if (formats[i].depth == depth) bits = formats[i].bits_per_pixel;
    if (formats) XFree(formats);
    return bits;
}

const char* className(int visualClass) {
    switch (visualClass) {
    case StaticGray: return "StaticGray";
    case GrayScale: return "GrayScale";
    case StaticColor: return "StaticColor";
    case PseudoColor: return "PseudoColor";
    case TrueColor: return "TrueColor";
    case DirectColor: return "DirectColor";
    default: return "unknown";
    }
}

bool drawable(const XVisualInfo& info) { return info.c_class == TrueColor && info.depth >= fewestColourBits; }

}  // namespace

PixelLayout layoutOf(::Display* display, const Visual* visual, int depth) {
    PixelLayout layout;
    layout.bitsPerPixel = bitsPerPixelOf(display, depth);
    const unsigned long masks[3] = {visual->red_mask, visual->green_mask, visual->blue_mask};
    for (int c = 0; c < 3; ++c) {
        // A palette visual has no masks: nothing to shift (its layout is only looked at to be refused).
        const int shift = masks[c] ? std::countr_zero(masks[c]) : 0;
        const unsigned long top = masks[c] >> shift;
        layout.shift[c] = shift;
        layout.top[c] = top;
        for (unsigned long v = 0; v < 256; ++v) layout.encode[c][v] = ((v * top + 127) / 255) << shift;
    }
    layout.plain = layout.bitsPerPixel == 32 && masks[0] == plainRed && masks[1] == plainGreen && masks[2] == plainBlue;
    return layout;
}

unsigned long encodePixel(const PixelLayout& layout, std::uint32_t xrgb) {
    return layout.encode[0][xrgb >> 16 & 0xFF] | layout.encode[1][xrgb >> 8 & 0xFF] | layout.encode[2][xrgb & 0xFF];
}

std::uint32_t decodePixel(const PixelLayout& layout, unsigned long pixel) {
    std::uint32_t xrgb = 0;
    for (int c = 0; c < 3; ++c) {
        const unsigned long top = layout.top[c];
        const unsigned long value = top ? ((pixel >> layout.shift[c] & top) * 255 + top / 2) / top : 0;
        xrgb = xrgb << 8 | std::uint32_t(value);
    }
    return xrgb;
}

// Written in the host's byte order, which the image then says it has, so that Xlib swaps only for a server of the other.
void fillImage(XImage* image, const PixelLayout& layout, const std::uint32_t* pixels, bool keepAlpha) {
    image->byte_order = std::endian::native == std::endian::little ? LSBFirst : MSBFirst;
    for (int y = 0; y < image->height; ++y) {
        char* row = image->data + std::ptrdiff_t(y) * image->bytes_per_line;
        const std::uint32_t* source = pixels + std::ptrdiff_t(y) * image->width;
        for (int x = 0; x < image->width; ++x) {
            unsigned long pixel = encodePixel(layout, source[x]);
            if (keepAlpha) pixel |= source[x] & 0xFF000000u;
            if (layout.bitsPerPixel == 32) reinterpret_cast<std::uint32_t*>(row)[x] = std::uint32_t(pixel);
            else if (layout.bitsPerPixel == 16) reinterpret_cast<std::uint16_t*>(row)[x] = std::uint16_t(pixel);
            else XPutPixel(image, x, y, pixel);
        }
    }
}

// A screen the game cannot draw on ends the start with a message that says what it would need.
XVisualInfo drawableVisual(::Display* display, int screen) {
    XVisualInfo wanted{};
    wanted.visualid = XVisualIDFromVisual(DefaultVisual(display, screen));
    wanted.screen = screen;
    int count = 0;
    XVisualInfo* found = XGetVisualInfo(display, VisualIDMask | VisualScreenMask, &wanted, &count);
    XVisualInfo chosen = count > 0 ? found[0] : XVisualInfo{};
    if (found) XFree(found);
    if (count > 0 && drawable(chosen)) return chosen;
    const XVisualInfo fallback = chosen;
    wanted.c_class = TrueColor;
    found = XGetVisualInfo(display, VisualClassMask | VisualScreenMask, &wanted, &count);
    bool any = false;
    for (int i = 0; i < count; ++i)
        if (drawable(found[i]) && (!any || found[i].depth == 24 || (chosen.depth != 24 && found[i].depth > chosen.depth))) {
            chosen = found[i];
            any = true;
        }
    if (found) XFree(found);
    if (any) return chosen;
    std::fprintf(stderr,
                 "swishbox: this screen cannot show the game: its colours are %d-bit %s, and the game needs a TrueColor "
                 "screen of %d bits or more (depth 16, 24 or 30)\n",
                 fallback.depth, className(fallback.c_class), fewestColourBits);
    std::exit(1);
}

}  // namespace x11
