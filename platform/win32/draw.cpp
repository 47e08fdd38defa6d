// Drawing on GDI32: device contexts, 32-bit bitmaps, copies with raster operations, rectangles, pixels and text.
#include "platform/draw.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/raster/picture_files.h"
#include "platform/win32/handles.h"
#include "platform/win32/png_decoder.h"
#include "platform/win32/paths.h"

namespace {

using platform::DeviceScale;

// A bitmap of the game's: its game size, the scale of its pixels, and where it came from, so that a change of the
// device scale can make it again. Pictures from files keep their own pixels (scale 1) and never follow.
struct Picture {
    HBITMAP handle = nullptr;
    int width = 0, height = 0;
    DeviceScale scale = platform::unitScale;
    bool followsDevice = false;
    HINSTANCE module = nullptr;   // with a name: a resource
    std::string name;
    HDC selectedIn = nullptr;
};

// Every live bitmap of the game's, by the system's handle; written when the game makes, loads, selects or deletes
// one, lives for the process.
std::unordered_map<HBITMAP, Picture*> pictures;

Picture* pictureOf(platform::Bitmap bitmap) { return reinterpret_cast<Picture*>(bitmap); }
platform::Bitmap bitmapOf(Picture* picture) { return reinterpret_cast<platform::Bitmap>(picture); }

Picture* pictureOf(HBITMAP handle) {
    const auto found = pictures.find(handle);
    return found == pictures.end() ? nullptr : found->second;
}

platform::Bitmap keep(Picture picture) {
    if (!picture.handle) return nullptr;
    auto* kept = new Picture(std::move(picture));
    pictures[kept->handle] = kept;
    return bitmapOf(kept);
}

// The scale of what a context draws on: a window's is the device scale, a memory context's its bitmap's.
DeviceScale scaleOf(HDC dc) {
    if (GetObjectType(dc) != OBJ_MEMDC) return win32::deviceScale();
    const Picture* picture = pictureOf(HBITMAP(GetCurrentObject(dc, OBJ_BITMAP)));
    return picture ? picture->scale : platform::unitScale;
}

HBITMAP newBitmapAtScale(int width, int height, DeviceScale scale, DWORD** pixels) {
    return win32::createPixelBitmap(platform::toDevice(width, scale), platform::toDevice(height, scale), pixels);
}

DWORD* pixelsOf(HBITMAP bitmap) {
    DIBSECTION section = {};
    if (GetObjectA(bitmap, sizeof section, &section) != sizeof section) return nullptr;
    GdiFlush();
    return static_cast<DWORD*>(section.dsBm.bmBits);
}

// What every context of ours writes labels in until the game picks a font: the system font as it is at 96 dpi,
// a narrow bold sans with a 16-pixel cell. The stock font follows the system's DPI, on Windows and under Wine
// alike, which the game's own scale already covers; made at first use, lives for the process.
HFONT labelFont() {
    static const HFONT font = CreateFontA(16, 7, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                                          CLIP_DEFAULT_PRECIS, NONANTIALIASED_QUALITY, DEFAULT_PITCH, "Arial");
    return font;
}

// Each font the game made, again at each scale it drew text at; written as text is drawn, emptied of a font when
// the game deletes it.
std::map<std::pair<HFONT, int>, HFONT> scaledFonts;

// A font's lengths as screen lengths: the cell (a negative height is the glyphs' alone) and the average width.
int scaledLength(LONG length, DeviceScale scale) {
    return length < 0 ? -platform::toDevice(int(-length), scale) : platform::toDevice(int(length), scale);
}

HFONT fontAtScale(HFONT font, DeviceScale scale) {
    if (scale == platform::unitScale) return font;
    HFONT& scaled = scaledFonts[{font, scale.quarters}];
    if (scaled) return scaled;
    LOGFONTA description = {};
    GetObjectA(font, sizeof description, &description);
    description.lfHeight = scaledLength(description.lfHeight, scale);
    description.lfWidth = scaledLength(description.lfWidth, scale);
    scaled = CreateFontIndirectA(&description);
    return scaled;
}

platform::Dc windowContext(HDC dc) {
    if (dc) win32::selectLabelFont(dc);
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

// Resource pictures come in any depth; as 32-bit copies they draw and take drawing like every other bitmap of ours.
HBITMAP toPixelBitmap(HBITMAP picture) {
    if (!picture) return nullptr;
    const BITMAP info = bitmapInfo(picture);
    DWORD* pixels = nullptr;
    HBITMAP copy = win32::createPixelBitmap(info.bmWidth, info.bmHeight, &pixels);
    if (copy) {
        HDC from = CreateCompatibleDC(nullptr);
        HDC to = CreateCompatibleDC(nullptr);
        HGDIOBJ oldFrom = SelectObject(from, picture);
        HGDIOBJ oldTo = SelectObject(to, copy);
        BitBlt(to, 0, 0, info.bmWidth, info.bmHeight, from, 0, 0, SRCCOPY);
        SelectObject(from, oldFrom);
        SelectObject(to, oldTo);
        DeleteDC(from);
        DeleteDC(to);
        win32::avoidClearKey(copy);
    }
    DeleteObject(picture);
    return copy;
}

// A picture drawn at the scale, as the PNG resource scaledResourceName gives, of exactly the scaled size.
HBITMAP drawnAtScale(HINSTANCE module, const std::string& name, int width, int height, DeviceScale scale) {
    HRSRC found = FindResourceA(module, platform::scaledResourceName(name, scale).c_str(), RT_RCDATA);
    HGLOBAL loaded = found ? LoadResource(module, found) : nullptr;
    const void* data = loaded ? LockResource(loaded) : nullptr;
    if (!data) return nullptr;
    DWORD* pixels = nullptr;
    HBITMAP bitmap = newBitmapAtScale(width, height, scale, &pixels);
    if (!bitmap) return nullptr;
    GdiFlush();
    if (!win32::decodePngInto(static_cast<const unsigned char*>(data), SizeofResource(module, found),
                              platform::toDevice(width, scale), platform::toDevice(height, scale), pixels)) {
        DeleteObject(bitmap);
        return nullptr;
    }
    win32::avoidClearKey(bitmap);
    return bitmap;
}

// The plain picture at the scale, enlarged by win32::enlargePixels.
HBITMAP enlarged(HBITMAP plain, int width, int height, DeviceScale scale) {
    DWORD* pixels = nullptr;
    HBITMAP bitmap = newBitmapAtScale(width, height, scale, &pixels);
    const DWORD* plainPixels = pixelsOf(plain);
    if (!bitmap || !plainPixels) return bitmap;
    win32::enlargePixels(plainPixels, width, height, pixels, platform::toDevice(width, scale),
                         platform::toDevice(height, scale));
    return bitmap;
}

// A resource picture at a scale: drawn for it when the program has that drawing, else the plain one enlarged;
// `size` gets its game size.
HBITMAP resourceAtScale(HINSTANCE module, const char* name, DeviceScale scale, platform::Size& size) {
    HANDLE loaded = LoadImageA(module, name, IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION);
    HBITMAP plain = toPixelBitmap(HBITMAP(loaded));
    if (!plain) return nullptr;
    const BITMAP info = bitmapInfo(plain);
    size = {int(info.bmWidth), int(info.bmHeight)};
    if (scale == platform::unitScale) return plain;
    HBITMAP scaled = drawnAtScale(module, name, size.width, size.height, scale);
    if (!scaled) scaled = enlarged(plain, size.width, size.height, scale);
    DeleteObject(plain);
    return scaled;
}

// A buffer made again at the device scale keeps what it showed, enlarged or reduced, until the game draws it anew.
HBITMAP bufferAtScale(const Picture& old, DeviceScale scale) {
    DWORD* pixels = nullptr;
    HBITMAP bitmap = newBitmapAtScale(old.width, old.height, scale, &pixels);
    if (!bitmap) return nullptr;
    HDC from = CreateCompatibleDC(nullptr);
    HDC to = CreateCompatibleDC(nullptr);
    HGDIOBJ oldFrom = SelectObject(from, old.handle);
    HGDIOBJ oldTo = SelectObject(to, bitmap);
    const BITMAP info = bitmapInfo(old.handle);
    SetStretchBltMode(to, COLORONCOLOR);
    StretchBlt(to, 0, 0, platform::toDevice(old.width, scale), platform::toDevice(old.height, scale), from, 0, 0,
               info.bmWidth, info.bmHeight, SRCCOPY);
    SelectObject(from, oldFrom);
    SelectObject(to, oldTo);
    DeleteDC(from);
    DeleteDC(to);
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

void fillDeviceRect(HDC dc, const RECT& area, platform::Colour colour) {
    HBRUSH brush = CreateSolidBrush(colour);
    FillRect(dc, &area, brush);
    DeleteObject(brush);
}

void fillGameRect(HDC dc, const platform::Rect& rect, platform::Colour colour) {
    fillDeviceRect(dc, win32::toDevice(rect, scaleOf(dc)), colour);
}

// Where each glyph of a line starts, at the context's scale: the scale-1 layout's positions through the one
// rounding of game edges, so that text takes the room it takes at 1 and ends where the next drawing begins.
std::vector<INT> scaledAdvances(HDC dc, int x, const char* text, int length, DeviceScale scale) {
    const std::vector<INT> plain = plainAdvances(dc, text, length);
    std::vector<INT> advances(plain.size());
    int at = x;
    for (std::size_t i = 0; i < plain.size(); ++i) {
        advances[i] = platform::toDevice(at + plain[i], scale) - platform::toDevice(at, scale);
        at += plain[i];
    }
    return advances;
}

// The pixels of the bitmap a memory context holds, when it is one of our 32-bit ones.
struct HeldPixels {
    const DWORD* pixels = nullptr;
    int width = 0, height = 0;
};

HeldPixels heldPixels(HDC dc) {
    if (GetObjectType(dc) != OBJ_MEMDC) return {};
    DIBSECTION section = {};
    HBITMAP held = HBITMAP(GetCurrentObject(dc, OBJ_BITMAP));
    // Every 32-bit bitmap of ours is top-down (createPixelBitmap).
    if (GetObjectA(held, sizeof section, &section) != sizeof section || section.dsBm.bmBitsPixel != 32) return {};
    GdiFlush();
    return {static_cast<const DWORD*>(section.dsBm.bmBits), int(section.dsBm.bmWidth), int(section.dsBm.bmHeight)};
}

// For each screen pixel from `first` on, `count` of them, the source's screen pixel it takes: the game pixel it
// belongs to, and where in it, carried over to the source's game pixels and from them to the source's blocks, so
// that every block of one game pixel takes one source pixel's colour when the game sizes agree.
std::vector<int> sourceIndices(int first, int count, int at, int length, DeviceScale to, int srcAt, int srcLength,
                               DeviceScale from, int limit) {
    std::vector<int> indices(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        const int device = first + i;
        const int game = platform::gamePixelAt(device, to);
        const int blockStart = platform::toDevice(game, to), block = platform::toDevice(game + 1, to) - blockStart;
        const double within = (device - blockStart + 0.5) / block;
        const double source = srcAt + (game - at + within) * srcLength / length;
        const int sourceGame = int(std::floor(source));
        const int sourceStart = platform::toDevice(sourceGame, from);
        const int sourceBlock = platform::toDevice(sourceGame + 1, from) - sourceStart;
        const int index = sourceStart + int((source - sourceGame) * sourceBlock);
        indices[std::size_t(i)] = std::clamp(index, 0, limit - 1);
    }
    return indices;
}

// A copy that changes the pixels' size: nearest neighbour by game pixels (the system's stretch rounds its own way,
// which at a fraction puts blocks a screen pixel off the game's edges), through a bitmap of the target's size.
bool stretchByGamePixels(HDC dst, const RECT& target, const platform::Rect& game, HDC src,
                         const platform::Rect& srcGame, DWORD rop) {
    const HeldPixels source = heldPixels(src);
    const int width = target.right - target.left, height = target.bottom - target.top;
    const int gameWidth = game.right - game.left, gameHeight = game.bottom - game.top;
    const int srcWidth = srcGame.right - srcGame.left, srcHeight = srcGame.bottom - srcGame.top;
    if (!source.pixels || width <= 0 || height <= 0 || gameWidth <= 0 || gameHeight <= 0 || srcWidth <= 0 ||
        srcHeight <= 0)
        return false;
    const DeviceScale to = scaleOf(dst), from = scaleOf(src);
    const std::vector<int> columns = sourceIndices(target.left, width, game.left, gameWidth, to, srcGame.left, srcWidth,
                                                   from, source.width);
    const std::vector<int> rows = sourceIndices(target.top, height, game.top, gameHeight, to, srcGame.top, srcHeight,
                                                from, source.height);
    DWORD* pixels = nullptr;
    HBITMAP stretched = win32::createPixelBitmap(width, height, &pixels);
    if (!stretched) return false;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            pixels[std::size_t(y) * std::size_t(width) + std::size_t(x)] =
                source.pixels[std::size_t(rows[std::size_t(y)]) * std::size_t(source.width) + std::size_t(columns[std::size_t(x)])];
    HDC holder = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(holder, stretched);
    BitBlt(dst, target.left, target.top, width, height, holder, 0, 0, rop);
    SelectObject(holder, old);
    DeleteDC(holder);
    DeleteObject(stretched);
    return true;
}

void copyPixels(HDC dst, int x, int y, int width, int height, HDC src, int srcX, int srcY, int srcWidth,
                int srcHeight, DWORD rop) {
    const DeviceScale to = scaleOf(dst), from = scaleOf(src);
    const platform::Rect game = {x, y, x + width, y + height}, srcGame = {srcX, srcY, srcX + srcWidth, srcY + srcHeight};
    const RECT target = win32::toDevice(game, to);
    const RECT source = win32::toDevice(srcGame, from);
    const int targetWidth = target.right - target.left, targetHeight = target.bottom - target.top;
    const int sourceWidth = source.right - source.left, sourceHeight = source.bottom - source.top;
    // Between two bitmaps of one scale a copy of the same game size is one of screen pixels, from the source's
    // first edge: a rectangle's rounding may make it a pixel wider at one place than at another, and a copy that
    // stretched by that pixel would move a mask off its picture.
    if (from == to && width == srcWidth && height == srcHeight) {
        BitBlt(dst, target.left, target.top, targetWidth, targetHeight, src, source.left, source.top, rop);
        return;
    }
    if (stretchByGamePixels(dst, target, game, src, srcGame, rop)) return;
    SetStretchBltMode(dst, COLORONCOLOR);
    StretchBlt(dst, target.left, target.top, targetWidth, targetHeight, src, source.left, source.top, sourceWidth,
               sourceHeight, rop);
}

}  // namespace

namespace win32 {

void selectLabelFont(HDC dc) { SelectObject(dc, labelFont()); }

HBITMAP hbitmap(platform::Bitmap bitmap) { return bitmap ? pictureOf(bitmap)->handle : nullptr; }

BITMAPINFO topDownPixelsInfo(int width, int height) {
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    return info;
}

HBITMAP createPixelBitmap(int width, int height, DWORD** pixels) {
    if (width <= 0 || height <= 0) return nullptr;
    BITMAPINFO info = topDownPixelsInfo(width, height);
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

void remakePicturesAtDeviceScale() {
    const DeviceScale scale = deviceScale();
    std::vector<Picture*> following;
    for (const auto& [handle, picture] : pictures)
        if (picture->followsDevice && picture->scale != scale) following.push_back(picture);
    for (Picture* picture : following) {
        // A bitmap is selected into one context at a time: the old one comes out to be copied.
        if (picture->selectedIn) SelectObject(picture->selectedIn, placeholderBitmap());
        platform::Size size;
        HBITMAP remade = picture->module ? resourceAtScale(picture->module, picture->name.c_str(), scale, size)
                                         : bufferAtScale(*picture, scale);
        if (picture->selectedIn) SelectObject(picture->selectedIn, remade ? remade : picture->handle);
        if (!remade) continue;
        pictures.erase(picture->handle);
        DeleteObject(picture->handle);
        picture->handle = remade;
        picture->scale = scale;
        pictures[remade] = picture;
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

void deleteDC(Dc dc) {
    for (const auto& [handle, picture] : pictures)
        if (picture->selectedIn == win32::hdc(dc)) picture->selectedIn = nullptr;
    DeleteDC(win32::hdc(dc));
}

// Always 32-bit: a bitmap made like a fresh memory context would otherwise come out monochrome. At the device
// scale, as the windows it is drawn for.
Bitmap createCompatibleBitmap(Dc, int width, int height) {
    Picture picture;
    DWORD* pixels = nullptr;
    picture.scale = win32::deviceScale();
    picture.handle = newBitmapAtScale(width, height, picture.scale, &pixels);
    picture.width = width, picture.height = height;
    picture.followsDevice = true;
    return keep(std::move(picture));
}

Bitmap loadBitmap(Instance instance, const char* name) {
    Picture picture;
    picture.scale = IS_INTRESOURCE(name) ? unitScale : win32::deviceScale();
    Size size;
    picture.handle = resourceAtScale(win32::hinstance(instance), name, picture.scale, size);
    picture.width = size.width, picture.height = size.height;
    if (!IS_INTRESOURCE(name)) {
        picture.followsDevice = true;
        picture.module = win32::hinstance(instance);
        picture.name = name;
    }
    return keep(std::move(picture));
}

// A relative name not found in the current folder is looked for beside the program, where the zip puts
// its picture: a shortcut may start the game anywhere.
Bitmap loadImageFile(const char* path, Size drawnAt) {
    if (!path) return nullptr;
    HANDLE file = openForReading(win32::wide(path));
    if (file == INVALID_HANDLE_VALUE && isRelativePath(path)) file = openForReading(besideProgram(path));
    if (file == INVALID_HANDLE_VALUE) return nullptr;
    raster::DecodedPicture decoded;
    const bool read = raster::decodePictureFile(fileSource(file), win32::toDevice(drawnAt.width),
                                                win32::toDevice(drawnAt.height), decoded);
    CloseHandle(file);
    if (!read) return nullptr;
    Picture picture;
    picture.handle = pixelBitmapOf(decoded);
    picture.width = decoded.width, picture.height = decoded.height;
    return keep(std::move(picture));
}

Size bitmapSize(Bitmap bitmap) {
    if (!bitmap) return {};
    return {pictureOf(bitmap)->width, pictureOf(bitmap)->height};
}

void deleteBitmap(Bitmap bitmap) {
    if (!bitmap) return;
    Picture* picture = pictureOf(bitmap);
    pictures.erase(picture->handle);
    DeleteObject(picture->handle);
    delete picture;
}

// Null takes the bitmap out; what was selected comes back, null for nothing.
Bitmap selectBitmap(Dc dc, Bitmap bitmap) {
    HBITMAP incoming = bitmap ? pictureOf(bitmap)->handle : placeholderBitmap();
    HBITMAP previous = HBITMAP(SelectObject(win32::hdc(dc), incoming));
    Picture* before = pictureOf(previous);
    if (before && before->selectedIn == win32::hdc(dc)) before->selectedIn = nullptr;
    if (bitmap) pictureOf(bitmap)->selectedIn = win32::hdc(dc);
    return bitmapOf(before);
}

Font selectFont(Dc dc, Font font) {
    if (!font) return nullptr;
    return win32::font(HFONT(SelectObject(win32::hdc(dc), win32::hfont(font))));
}

void bitBlt(Dc dst, int x, int y, int width, int height, Dc src, int srcX, int srcY, Rop rop) {
    if (holdsNoBitmap(win32::hdc(dst)) || holdsNoBitmap(win32::hdc(src))) return;
    copyPixels(win32::hdc(dst), x, y, width, height, win32::hdc(src), srcX, srcY, width, height, DWORD(rop));
}

// Nearest neighbour: the default mode would AND the rows it drops into the ones it keeps.
void stretchBlt(Dc dst, int x, int y, int width, int height, Dc src, int srcX, int srcY, int srcWidth, int srcHeight,
                Rop rop) {
    if (holdsNoBitmap(win32::hdc(dst)) || holdsNoBitmap(win32::hdc(src))) return;
    copyPixels(win32::hdc(dst), x, y, width, height, win32::hdc(src), srcX, srcY, srcWidth, srcHeight, DWORD(rop));
}

void fillRect(Dc dc, const Rect& rect, Colour colour) { fillGameRect(win32::hdc(dc), rect, colour); }

// One game pixel wide on each side, as four rectangles of the one rounding.
void frameRect(Dc dc, const Rect& rect, Colour colour) {
    if (rect.right <= rect.left || rect.bottom <= rect.top) return;
    HDC target = win32::hdc(dc);
    fillGameRect(target, {rect.left, rect.top, rect.right, rect.top + 1}, colour);
    fillGameRect(target, {rect.left, rect.bottom - 1, rect.right, rect.bottom}, colour);
    fillGameRect(target, {rect.left, rect.top, rect.left + 1, rect.bottom}, colour);
    fillGameRect(target, {rect.right - 1, rect.top, rect.right, rect.bottom}, colour);
}

// At a scale a game pixel is a block of screen pixels, which SetPixel would set only one of.
void setPixel(Dc dc, int x, int y, Colour colour) {
    if (scaleOf(win32::hdc(dc)) != unitScale) {
        fillGameRect(win32::hdc(dc), {x, y, x + 1, y + 1}, colour);
        return;
    }
    SetPixel(win32::hdc(dc), x, y, colour);
}

// Unsmoothed glyphs: edges blended with the clear key would show as a pink fringe on the desktop.
Font createFont(int height, int width, int weight, bool underline, const char* face) {
    return win32::font(CreateFontA(height, width, 0, 0, weight, FALSE, underline, FALSE, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                                   CLIP_DEFAULT_PRECIS, NONANTIALIASED_QUALITY, DEFAULT_PITCH, face));
}

void deleteFont(Font font) {
    for (auto it = scaledFonts.begin(); it != scaledFonts.end();) {
        if (it->first.first != win32::hfont(font)) {
            ++it;
            continue;
        }
        DeleteObject(it->second);
        it = scaledFonts.erase(it);
    }
    DeleteObject(win32::hfont(font));
}

void setTextColour(Dc dc, Colour colour) { SetTextColor(win32::hdc(dc), colour); }
void setBkMode(Dc dc, BkMode mode) { SetBkMode(win32::hdc(dc), int(mode)); }

// At a scale the context holds the game's font as it is at 1, for measuring; the glyphs are drawn in the font made
// at the scaled size, each where the layout at 1 puts it.
void textOut(Dc dc, int x, int y, const char* text, int length) {
    HDC target = win32::hdc(dc);
    const DeviceScale scale = scaleOf(target);
    if (scale == unitScale || length <= 0) {
        TextOutA(target, x, y, text, length);
        return;
    }
    const std::vector<INT> advances = scaledAdvances(target, x, text, length, scale);
    HGDIOBJ plain = SelectObject(target, fontAtScale(HFONT(GetCurrentObject(target, OBJ_FONT)), scale));
    ExtTextOutA(target, toDevice(x, scale), toDevice(y, scale), 0, nullptr, text, UINT(length), advances.data());
    SelectObject(target, plain);
}

// The context holds the font at its size at 1 whatever the scale: a face's metrics do not grow exactly with it.
TextMetrics textMetrics(Dc dc) {
    TEXTMETRICA metrics = {};
    GetTextMetricsA(win32::hdc(dc), &metrics);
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
