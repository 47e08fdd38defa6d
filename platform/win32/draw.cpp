// Drawing on GDI32: device contexts, 32-bit bitmaps, copies with raster operations, rectangles, pixels and text.
#include "platform/draw.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/raster/picture_files.h"
#include "platform/win32/handles.h"
#include "platform/win32/png_decoder.h"
#include "platform/win32/paths.h"

namespace {

// The scale of each bitmap made at more than 1; written when the game makes, loads or deletes a bitmap, lives
// for the process.
std::unordered_map<HBITMAP, int> bitmapScales;

int scaleOf(HBITMAP bitmap) {
    const auto found = bitmapScales.find(bitmap);
    return found == bitmapScales.end() ? 1 : found->second;
}

// `width` x `height` game pixels of `scale` x `scale` screen pixels each.
HBITMAP newBitmapAtScale(int width, int height, int scale, DWORD** pixels) {
    HBITMAP bitmap = win32::createPixelBitmap(width * scale, height * scale, pixels);
    if (bitmap && scale != 1) bitmapScales[bitmap] = scale;
    return bitmap;
}

// Drawing takes the game's coordinates whatever the scale of the pixels behind the context; a copy between
// scales is a stretch that repeats pixels.
void drawAtScale(HDC dc, int scale) {
    SetGraphicsMode(dc, GM_ADVANCED);
    const XFORM transform = {FLOAT(scale), 0, 0, FLOAT(scale), 0, 0};
    SetWorldTransform(dc, &transform);
    SetStretchBltMode(dc, COLORONCOLOR);
}

// What every context of ours writes labels in until the game picks a font: the system font as it is at 96 dpi,
// a narrow bold sans with a 16-pixel cell. The stock font follows the system's DPI, on Windows and under Wine
// alike, which the game's own scale already covers; made at first use, lives for the process.
HFONT labelFont() {
    static const HFONT font = CreateFontA(16, 7, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                                          CLIP_DEFAULT_PRECIS, NONANTIALIASED_QUALITY, DEFAULT_PITCH, "Arial");
    return font;
}

platform::Dc windowContext(HDC dc) {
    if (dc) win32::drawAtDeviceScale(dc);
    return win32::dc(dc);
}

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

BITMAP bitmapInfo(HBITMAP bitmap) {
    BITMAP info = {};
    GetObjectA(bitmap, sizeof info, &info);
    return info;
}

// Each pixel of `source` becomes a `scale` x `scale` square of `target`.
void copyEnlarged(HBITMAP source, HBITMAP target, int scale) {
    const BITMAP info = bitmapInfo(source);
    HDC from = CreateCompatibleDC(nullptr);
    HDC to = CreateCompatibleDC(nullptr);
    HGDIOBJ oldFrom = SelectObject(from, source);
    HGDIOBJ oldTo = SelectObject(to, target);
    SetStretchBltMode(to, COLORONCOLOR);
    StretchBlt(to, 0, 0, info.bmWidth * scale, info.bmHeight * scale, from, 0, 0, info.bmWidth, info.bmHeight, SRCCOPY);
    SelectObject(from, oldFrom);
    SelectObject(to, oldTo);
    DeleteDC(from);
    DeleteDC(to);
}

// Resource pictures come in any depth; as 32-bit copies they draw and take drawing like every other bitmap of ours.
HBITMAP toPixelBitmap(HBITMAP picture) {
    if (!picture) return nullptr;
    const BITMAP info = bitmapInfo(picture);
    DWORD* pixels = nullptr;
    HBITMAP copy = win32::createPixelBitmap(info.bmWidth, info.bmHeight, &pixels);
    if (copy) {
        copyEnlarged(picture, copy, 1);
        win32::avoidClearKey(copy);
    }
    DeleteObject(picture);
    return copy;
}

// Pictures with no drawing of their own at the scale are enlarged pixel by pixel, which keeps their edges sharp.
HBITMAP enlarged(HBITMAP plain, int scale) {
    const BITMAP info = bitmapInfo(plain);
    DWORD* pixels = nullptr;
    HBITMAP bitmap = newBitmapAtScale(info.bmWidth, info.bmHeight, scale, &pixels);
    if (bitmap) copyEnlarged(plain, bitmap, scale);
    return bitmap;
}

// A picture drawn at the device scale, as the PNG resource NAME@2 or NAME@3, of exactly the scaled size.
HBITMAP drawnAtScale(HINSTANCE module, const char* name, HBITMAP plain, int scale) {
    HRSRC found = FindResourceA(module, win32::scaledName(name, scale).c_str(), RT_RCDATA);
    HGLOBAL loaded = found ? LoadResource(module, found) : nullptr;
    const void* data = loaded ? LockResource(loaded) : nullptr;
    if (!data) return nullptr;
    const BITMAP info = bitmapInfo(plain);
    DWORD* pixels = nullptr;
    HBITMAP bitmap = newBitmapAtScale(info.bmWidth, info.bmHeight, scale, &pixels);
    if (!bitmap) return nullptr;
    GdiFlush();
    if (!win32::decodePngInto(static_cast<const unsigned char*>(data), SizeofResource(module, found),
                              info.bmWidth * scale, info.bmHeight * scale, pixels)) {
        bitmapScales.erase(bitmap);
        DeleteObject(bitmap);
        return nullptr;
    }
    win32::avoidClearKey(bitmap);
    return bitmap;
}

// A context that measures text as it is laid out at scale 1; made at first use, lives for the process.
HDC plainMeasure() {
    static const HDC measure = CreateCompatibleDC(nullptr);
    return measure;
}

// Where each character of `text` starts after the one before it, in the font of `dc` laid out at scale 1.
std::vector<INT> plainAdvances(HDC dc, const char* text, int length) {
    HGDIOBJ old = SelectObject(plainMeasure(), GetCurrentObject(dc, OBJ_FONT));
    std::vector<INT> ends(std::size_t(length), 0);
    SIZE size = {};
    GetTextExtentExPointA(plainMeasure(), text, length, 0, nullptr, ends.data(), &size);
    SelectObject(plainMeasure(), old);
    std::vector<INT> advances(ends.size());
    for (std::size_t i = 0; i < ends.size(); ++i) advances[i] = ends[i] - (i == 0 ? 0 : ends[i - 1]);
    return advances;
}

bool isRelativePath(std::string_view path) {
    const bool rooted = path.starts_with('\\') || path.starts_with('/');
    const bool onDrive = path.size() >= 2 && path[1] == ':';
    return !path.empty() && !rooted && !onDrive;
}

std::wstring besideProgram(const char* name) { return win32::programFolder() + win32::wide(name); }

HANDLE openForReading(const std::wstring& path) {
    return CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
}

// The file read where our own reader asks, so that a picture's rows that are not kept are never read, and all of
// it checked before GDI sees any of it: GDI's loader trusts the sizes a file's header claims.
raster::PictureSource fileSource(HANDLE file) {
    LARGE_INTEGER size = {};
    if (!GetFileSizeEx(file, &size) || size.QuadPart <= 0) return {};
    return {std::uint64_t(size.QuadPart), [file](std::uint64_t offset, std::size_t length, unsigned char* into) {
                OVERLAPPED at = {};
                at.Offset = DWORD(offset);
                at.OffsetHigh = DWORD(offset >> 32);
                DWORD got = 0;
                return length <= MAXDWORD && ReadFile(file, into, DWORD(length), &got, &at) && got == length;
            }};
}

// The picture in a 32-bit bitmap of exactly its size.
HBITMAP pixelBitmapOf(const raster::DecodedPicture& picture) {
    DWORD* pixels = nullptr;
    HBITMAP bitmap = win32::createPixelBitmap(picture.width, picture.height, &pixels);
    if (bitmap) std::memcpy(pixels, picture.pixels.data(), picture.pixels.size() * sizeof picture.pixels[0]);
    return bitmap;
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

void drawAtDeviceScale(HDC dc) {
    SelectObject(dc, labelFont());
    if (deviceScale() > 1) drawAtScale(dc, deviceScale());
}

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

Dc getDC(Window window) { return windowContext(GetDC(win32::hwnd(window))); }
Dc getWindowDC(Window window) { return windowContext(GetWindowDC(win32::hwnd(window))); }
Dc getDCEx(Window window) { return windowContext(GetDCEx(win32::hwnd(window), nullptr, DCX_CACHE)); }
void releaseDC(Window window, Dc dc) { ReleaseDC(win32::hwnd(window), win32::hdc(dc)); }

Dc createCompatibleDC(Dc like) {
    HDC dc = CreateCompatibleDC(win32::hdc(like));
    if (dc) SelectObject(dc, labelFont());
    return win32::dc(dc);
}
void deleteDC(Dc dc) { DeleteDC(win32::hdc(dc)); }

// Always 32-bit: a bitmap made like a fresh memory context would otherwise come out monochrome. At the device
// scale, as the windows it is drawn for.
Bitmap createCompatibleBitmap(Dc, int width, int height) {
    DWORD* pixels = nullptr;
    return win32::bitmap(newBitmapAtScale(width, height, win32::deviceScale(), &pixels));
}

Bitmap loadBitmap(Instance instance, const char* name) {
    HANDLE picture = LoadImageA(win32::hinstance(instance), name, IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION);
    HBITMAP plain = toPixelBitmap(HBITMAP(picture));
    const int scale = win32::deviceScale();
    if (!plain || scale == 1 || IS_INTRESOURCE(name)) return win32::bitmap(plain);
    HBITMAP scaled = drawnAtScale(win32::hinstance(instance), name, plain, scale);
    if (!scaled) scaled = enlarged(plain, scale);
    DeleteObject(plain);
    return win32::bitmap(scaled);
}

// A relative name not found in the current folder is looked for beside the program, where the zip puts
// its picture: a shortcut may start the game anywhere.
Bitmap loadImageFile(const char* path, Size drawnAt) {
    if (!path) return nullptr;
    HANDLE file = openForReading(win32::wide(path));
    if (file == INVALID_HANDLE_VALUE && isRelativePath(path)) file = openForReading(besideProgram(path));
    if (file == INVALID_HANDLE_VALUE) return nullptr;
    const int scale = win32::deviceScale();
    raster::DecodedPicture picture;
    const bool decoded = raster::decodePictureFile(fileSource(file), drawnAt.width * scale, drawnAt.height * scale, picture);
    CloseHandle(file);
    return decoded ? win32::bitmap(pixelBitmapOf(picture)) : nullptr;
}

Size bitmapSize(Bitmap bitmap) {
    BITMAP info = {};
    if (!bitmap || !GetObjectA(win32::hbitmap(bitmap), sizeof info, &info)) return {};
    const int scale = scaleOf(win32::hbitmap(bitmap));
    return {int(info.bmWidth) / scale, int(info.bmHeight < 0 ? -info.bmHeight : info.bmHeight) / scale};
}

void deleteBitmap(Bitmap bitmap) {
    bitmapScales.erase(win32::hbitmap(bitmap));
    DeleteObject(win32::hbitmap(bitmap));
}

// Null takes the bitmap out; what was selected comes back, null for nothing.
Bitmap selectBitmap(Dc dc, Bitmap bitmap) {
    HBITMAP incoming = bitmap ? win32::hbitmap(bitmap) : placeholderBitmap();
    HBITMAP previous = HBITMAP(SelectObject(win32::hdc(dc), incoming));
    if (win32::deviceScale() > 1) drawAtScale(win32::hdc(dc), scaleOf(incoming));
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
// At a scale a game pixel is a square of screen pixels, which SetPixel would set only one of.
void setPixel(Dc dc, int x, int y, Colour colour) {
    if (win32::deviceScale() > 1) {
        fillWithBrush(win32::hdc(dc), {x, y, x + 1, y + 1}, colour, false);
        return;
    }
    SetPixel(win32::hdc(dc), x, y, colour);
}

// Unsmoothed glyphs: edges blended with the clear key would show as a pink fringe on the desktop.
Font createFont(int height, int width, int weight, bool underline, const char* face) {
    return win32::font(CreateFontA(height, width, 0, 0, weight, FALSE, underline, FALSE, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                                   CLIP_DEFAULT_PRECIS, NONANTIALIASED_QUALITY, DEFAULT_PITCH, face));
}

void deleteFont(Font font) { DeleteObject(win32::hfont(font)); }
void setTextColour(Dc dc, Colour colour) { SetTextColor(win32::hdc(dc), colour); }
void setBkMode(Dc dc, BkMode mode) { SetBkMode(win32::hdc(dc), int(mode)); }
// At a scale the glyphs are drawn at the scaled size, each where the layout at scale 1 puts it, so that text
// takes the room it takes at 1.
void textOut(Dc dc, int x, int y, const char* text, int length) {
    if (win32::deviceScale() == 1 || length <= 0) {
        TextOutA(win32::hdc(dc), x, y, text, length);
        return;
    }
    const std::vector<INT> advances = plainAdvances(win32::hdc(dc), text, length);
    ExtTextOutA(win32::hdc(dc), x, y, 0, nullptr, text, UINT(length), advances.data());
}

// Measured at scale 1 whatever the context's scale: a face's metrics do not grow exactly with its size.
TextMetrics textMetrics(Dc dc) {
    HDC measured = win32::hdc(dc);
    HGDIOBJ old = nullptr;
    if (win32::deviceScale() > 1) {
        old = SelectObject(plainMeasure(), GetCurrentObject(measured, OBJ_FONT));
        measured = plainMeasure();
    }
    TEXTMETRICA metrics = {};
    GetTextMetricsA(measured, &metrics);
    if (old) SelectObject(plainMeasure(), old);
    return {int(metrics.tmHeight), int(metrics.tmAscent), int(metrics.tmDescent), int(metrics.tmAveCharWidth)};
}

bool fontsFound() {
    LOGFONTA wanted = {};
    wanted.lfCharSet = DEFAULT_CHARSET;
    int found = 0;
    HDC screen = GetDC(nullptr);
    EnumFontFamiliesExA(screen, &wanted, [](const LOGFONTA*, const TEXTMETRICA*, DWORD, LPARAM counted) {
        ++*reinterpret_cast<int*>(counted);
        return 0;
    }, reinterpret_cast<LPARAM>(&found), 0);
    ReleaseDC(nullptr, screen);
    return found > 0;
}

}  // namespace platform
