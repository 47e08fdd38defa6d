// Drawing on GDI32: device contexts, 32-bit bitmaps, copies with raster operations, rectangles, pixels and text.
#include "platform/draw.h"

#include <string>
#include <string_view>

#include "platform/win32/handles.h"

namespace {

// What a memory context holds before anything is selected; taken once, never freed (a stock object).
HBITMAP placeholderBitmap() {
    static const HBITMAP placeholder = [] {
        HDC probe = CreateCompatibleDC(nullptr);
        HBITMAP held = HBITMAP(GetCurrentObject(probe, OBJ_BITMAP));
        DeleteDC(probe);
        return held;
    }();
    return placeholder;
}

// A memory context with nothing selected takes part in a copy as nothing, rather than as its 1 x 1 placeholder.
bool holdsNoBitmap(HDC dc) {
    return GetObjectType(dc) == OBJ_MEMDC && HBITMAP(GetCurrentObject(dc, OBJ_BITMAP)) == placeholderBitmap();
}

// Pictures come in any depth; as 32-bit copies they draw and take drawing like every other bitmap of ours.
HBITMAP toPixelBitmap(HBITMAP picture) {
    if (!picture) return nullptr;
    BITMAP info = {};
    GetObjectA(picture, sizeof info, &info);
    DWORD* pixels = nullptr;
    HBITMAP copy = win32::createPixelBitmap(info.bmWidth, info.bmHeight, &pixels);
    if (copy) {
        HDC source = CreateCompatibleDC(nullptr);
        HDC target = CreateCompatibleDC(nullptr);
        HGDIOBJ oldSource = SelectObject(source, picture);
        HGDIOBJ oldTarget = SelectObject(target, copy);
        BitBlt(target, 0, 0, info.bmWidth, info.bmHeight, source, 0, 0, SRCCOPY);
        SelectObject(source, oldSource);
        SelectObject(target, oldTarget);
        DeleteDC(source);
        DeleteDC(target);
        win32::avoidClearKey(copy);
    }
    DeleteObject(picture);
    return copy;
}

bool isRelativePath(std::string_view path) {
    const bool rooted = path.starts_with('\\') || path.starts_with('/');
    const bool onDrive = path.size() >= 2 && path[1] == ':';
    return !path.empty() && !rooted && !onDrive;
}

std::string besideProgram(const char* name) {
    char program[MAX_PATH] = {};
    const DWORD length = GetModuleFileNameA(nullptr, program, MAX_PATH);
    std::string folder(program, length);
    folder.erase(folder.find_last_of("\\/") + 1);
    return folder + name;
}

void fillWithBrush(HDC dc, const platform::Rect& rect, platform::Colour colour, bool frameOnly) {
    const RECT area = {rect.left, rect.top, rect.right, rect.bottom};
    HBRUSH brush = CreateSolidBrush(colour);
    if (frameOnly) {
        FrameRect(dc, &area, brush);
    } else {
        FillRect(dc, &area, brush);
    }
    DeleteObject(brush);
}

}  // namespace

namespace win32 {

HBITMAP createPixelBitmap(int width, int height, DWORD** pixels) {
    if (width <= 0 || height <= 0) return nullptr;
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    *pixels = static_cast<DWORD*>(bits);
    return bitmap;
}

void avoidClearKey(HBITMAP bitmap) {
    DIBSECTION section = {};
    if (GetObjectA(bitmap, sizeof section, &section) != sizeof section || section.dsBm.bmBitsPixel != 32) return;
    GdiFlush();
    // DIB pixels are 0x00RRGGBB, the reverse of COLORREF's byte order.
    constexpr DWORD key = (GetRValue(clearKey) << 16) | (GetGValue(clearKey) << 8) | GetBValue(clearKey);
    auto* pixels = static_cast<DWORD*>(section.dsBm.bmBits);
    const long count = long(section.dsBm.bmWidth) * section.dsBm.bmHeight;
    for (long i = 0; i < count; ++i) {
        if ((pixels[i] & 0x00FFFFFF) == key) pixels[i] -= 0x00010000;
    }
}

}  // namespace win32

namespace platform {

Dc getDC(Window window) { return win32::dc(GetDC(win32::hwnd(window))); }
Dc getWindowDC(Window window) { return win32::dc(GetWindowDC(win32::hwnd(window))); }
Dc getDCEx(Window window) { return win32::dc(GetDCEx(win32::hwnd(window), nullptr, DCX_CACHE)); }
void releaseDC(Window window, Dc dc) { ReleaseDC(win32::hwnd(window), win32::hdc(dc)); }

Dc createCompatibleDC(Dc like) { return win32::dc(CreateCompatibleDC(win32::hdc(like))); }
void deleteDC(Dc dc) { DeleteDC(win32::hdc(dc)); }

// Always 32-bit: a bitmap made like a fresh memory context would otherwise come out monochrome.
Bitmap createCompatibleBitmap(Dc, int width, int height) {
    DWORD* pixels = nullptr;
    return win32::bitmap(win32::createPixelBitmap(width, height, &pixels));
}

Bitmap loadBitmap(Instance instance, const char* name) {
    HANDLE picture = LoadImageA(win32::hinstance(instance), name, IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION);
    return win32::bitmap(toPixelBitmap(HBITMAP(picture)));
}

// A relative name not found in the current folder is looked for beside the program, where the zip puts
// its picture: a shortcut may start the game anywhere.
Bitmap loadImageFile(const char* path) {
    const UINT flags = LR_LOADFROMFILE | LR_CREATEDIBSECTION;
    HANDLE picture = LoadImageA(nullptr, path, IMAGE_BITMAP, 0, 0, flags);
    if (!picture && isRelativePath(path)) {
        picture = LoadImageA(nullptr, besideProgram(path).c_str(), IMAGE_BITMAP, 0, 0, flags);
    }
    return win32::bitmap(toPixelBitmap(HBITMAP(picture)));
}

Size bitmapSize(Bitmap bitmap) {
    BITMAP info = {};
    if (!bitmap || !GetObjectA(win32::hbitmap(bitmap), sizeof info, &info)) return {};
    return {int(info.bmWidth), int(info.bmHeight < 0 ? -info.bmHeight : info.bmHeight)};
}

void deleteBitmap(Bitmap bitmap) { DeleteObject(win32::hbitmap(bitmap)); }

// Null takes the bitmap out; what was selected comes back, null for nothing.
Bitmap selectBitmap(Dc dc, Bitmap bitmap) {
    HBITMAP incoming = bitmap ? win32::hbitmap(bitmap) : placeholderBitmap();
    HBITMAP previous = HBITMAP(SelectObject(win32::hdc(dc), incoming));
    if (previous == placeholderBitmap()) return nullptr;
    return win32::bitmap(previous);
}

Font selectFont(Dc dc, Font font) {
    if (!font) return nullptr;
    return win32::font(HFONT(SelectObject(win32::hdc(dc), win32::hfont(font))));
}

void bitBlt(Dc dst, int x, int y, int width, int height, Dc src, int srcX, int srcY, Rop rop) {
    if (holdsNoBitmap(win32::hdc(dst)) || holdsNoBitmap(win32::hdc(src))) return;
    BitBlt(win32::hdc(dst), x, y, width, height, win32::hdc(src), srcX, srcY, DWORD(rop));
}

// Nearest neighbour: the default mode would AND the rows it drops into the ones it keeps.
void stretchBlt(Dc dst, int x, int y, int width, int height, Dc src, int srcX, int srcY, int srcWidth, int srcHeight,
                Rop rop) {
    if (holdsNoBitmap(win32::hdc(dst)) || holdsNoBitmap(win32::hdc(src))) return;
    SetStretchBltMode(win32::hdc(dst), COLORONCOLOR);
    StretchBlt(win32::hdc(dst), x, y, width, height, win32::hdc(src), srcX, srcY, srcWidth, srcHeight, DWORD(rop));
}

void fillRect(Dc dc, const Rect& rect, Colour colour) { fillWithBrush(win32::hdc(dc), rect, colour, false); }
void frameRect(Dc dc, const Rect& rect, Colour colour) { fillWithBrush(win32::hdc(dc), rect, colour, true); }
void setPixel(Dc dc, int x, int y, Colour colour) { SetPixel(win32::hdc(dc), x, y, colour); }

// Unsmoothed glyphs: edges blended with the clear key would show as a pink fringe on the desktop.
Font createFont(int height, int width, int weight, bool underline, const char* face) {
    return win32::font(CreateFontA(height, width, 0, 0, weight, FALSE, underline, FALSE, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                                   CLIP_DEFAULT_PRECIS, NONANTIALIASED_QUALITY, DEFAULT_PITCH, face));
}

void deleteFont(Font font) { DeleteObject(win32::hfont(font)); }
void setTextColour(Dc dc, Colour colour) { SetTextColor(win32::hdc(dc), colour); }
void setBkColour(Dc dc, Colour colour) { SetBkColor(win32::hdc(dc), colour); }
void setBkMode(Dc dc, BkMode mode) { SetBkMode(win32::hdc(dc), int(mode)); }
void textOut(Dc dc, int x, int y, const char* text, int length) { TextOutA(win32::hdc(dc), x, y, text, length); }

TextMetrics textMetrics(Dc dc) {
    TEXTMETRICA metrics = {};
    GetTextMetricsA(win32::hdc(dc), &metrics);
    return {int(metrics.tmHeight), int(metrics.tmAscent), int(metrics.tmDescent), int(metrics.tmAveCharWidth)};
}

}  // namespace platform
