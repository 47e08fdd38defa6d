// Pictures enlarged to a scale without a drawing of their own: each screen pixel takes the colours of the game
// pixels it covers in proportion, so a picture keeps its sharp look at 1.5 (no row doubled where the next is not)
// and is exactly repeated pixels at 2 and 3.
#include <algorithm>
#include <array>
#include <cstddef>
#include <vector>

#include "platform/win32/handles.h"

namespace {

// How much of each source pixel, from `first` on, falls into one target pixel.
struct Cover {
    int first = 0;
    std::vector<double> shares;
};

std::vector<Cover> covers(int from, int to) {
    std::vector<Cover> result(std::size_t(std::max(to, 0)));
    const double step = double(from) / to;
    for (int i = 0; i < to; ++i) {
        const double begin = i * step, end = (i + 1) * step;
        Cover& cover = result[std::size_t(i)];
        cover.first = int(begin);
        for (int j = cover.first; j < from && j < end; ++j)
            cover.shares.push_back(std::max(0.0, std::min(end, j + 1.0) - std::max(begin, double(j))) / step);
    }
    return result;
}

using Channels = std::array<double, 4>;

Channels channelsOf(DWORD pixel) {
    return {double(pixel & 0xFF), double(pixel >> 8 & 0xFF), double(pixel >> 16 & 0xFF), double(pixel >> 24)};
}

DWORD pixelOf(const Channels& channels, bool twoTone) {
    DWORD pixel = 0;
    for (std::size_t c = 0; c < channels.size(); ++c) {
        const double value = twoTone ? (channels[c] >= 127.5 ? 255 : 0) : std::clamp(channels[c] + 0.5, 0.0, 255.0);
        pixel |= DWORD(value) << (8 * c);
    }
    return pixel;
}

// Black and white only: a mask, which stays one, exact at the screen's size.
bool isTwoTone(const DWORD* pixels, std::size_t count) {
    return std::all_of(pixels, pixels + count, [](DWORD p) { return (p & 0xFFFFFF) == 0 || (p & 0xFFFFFF) == 0xFFFFFF; });
}

}  // namespace

namespace win32 {

void enlargePixels(const DWORD* from, int width, int height, DWORD* to, int toWidth, int toHeight) {
    if (width <= 0 || height <= 0 || toWidth <= 0 || toHeight <= 0) return;
    const bool twoTone = isTwoTone(from, std::size_t(width) * std::size_t(height));
    const std::vector<Cover> across = covers(width, toWidth), down = covers(height, toHeight);
    std::vector<Channels> rows(std::size_t(toWidth) * std::size_t(height));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < toWidth; ++x) {
            Channels sum = {};
            const Cover& cover = across[std::size_t(x)];
            for (std::size_t k = 0; k < cover.shares.size(); ++k) {
                const Channels source = channelsOf(from[std::size_t(y) * std::size_t(width) + std::size_t(cover.first) + k]);
                for (std::size_t c = 0; c < sum.size(); ++c) sum[c] += cover.shares[k] * source[c];
            }
            rows[std::size_t(y) * std::size_t(toWidth) + std::size_t(x)] = sum;
        }
    for (int y = 0; y < toHeight; ++y)
        for (int x = 0; x < toWidth; ++x) {
            Channels sum = {};
            const Cover& cover = down[std::size_t(y)];
            for (std::size_t k = 0; k < cover.shares.size(); ++k) {
                const Channels& source = rows[(std::size_t(cover.first) + k) * std::size_t(toWidth) + std::size_t(x)];
                for (std::size_t c = 0; c < sum.size(); ++c) sum[c] += cover.shares[k] * source[c];
            }
            to[std::size_t(y) * std::size_t(toWidth) + std::size_t(x)] = pixelOf(sum, twoTone);
        }
}

}  // namespace win32

namespace {

// A bitmap's pixels as 32-bit top-down rows: a monochrome one's come out black and white.
std::vector<DWORD> pixelsOf(HBITMAP bitmap, int width, int height) {
    BITMAPINFO info = win32::topDownPixelsInfo(width, height);
    std::vector<DWORD> pixels(std::size_t(width) * std::size_t(height));
    HDC screen = GetDC(nullptr);
    const int rows = GetDIBits(screen, bitmap, 0, UINT(height), pixels.data(), &info, DIB_RGB_COLORS);
    ReleaseDC(nullptr, screen);
    if (rows != height) pixels.clear();
    return pixels;
}

// A monochrome bitmap, set where the pixels are white; rows are padded to 16 bits.
HBITMAP monochromeOf(const std::vector<DWORD>& pixels, int width, int height) {
    const int stride = (width + 15) / 16 * 2;
    std::vector<unsigned char> bits(std::size_t(stride) * std::size_t(height), 0);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (pixels[std::size_t(y) * std::size_t(width) + std::size_t(x)] & 0xFFFFFF)
                bits[std::size_t(y) * std::size_t(stride) + std::size_t(x / 8)] |= static_cast<unsigned char>(0x80 >> (x % 8));
    return CreateBitmap(width, height, 1, 1, bits.data());
}

// `pixels` of `width` x `height` enlarged to `toWidth` x `toHeight`.
std::vector<DWORD> enlargedPixels(const std::vector<DWORD>& pixels, int width, int height, int toWidth, int toHeight) {
    std::vector<DWORD> result(std::size_t(toWidth) * std::size_t(toHeight));
    win32::enlargePixels(pixels.data(), width, height, result.data(), toWidth, toHeight);
    return result;
}

}  // namespace

namespace win32 {

// A colour cursor has a mask of its own size; a monochrome one has none and a mask twice as high (AND over XOR).
HCURSOR enlargedCursor(HCURSOR plain, platform::DeviceScale scale) {
    ICONINFO info = {};
    if (!plain || !GetIconInfo(plain, &info)) return nullptr;
    BITMAP mask = {};
    GetObjectA(info.hbmMask, sizeof mask, &mask);
    const int width = int(mask.bmWidth), height = info.hbmColor ? int(mask.bmHeight) : int(mask.bmHeight) / 2;
    const int toWidth = platform::toDevice(width, scale), toHeight = platform::toDevice(height, scale);
    const int maskRows = info.hbmColor ? 1 : 2;
    ICONINFO made = {FALSE, DWORD(platform::toDevice(int(info.xHotspot), scale)),
                     DWORD(platform::toDevice(int(info.yHotspot), scale)), nullptr, nullptr};
    const std::vector<DWORD> maskPixels = pixelsOf(info.hbmMask, width, maskRows * height);
    if (!maskPixels.empty())
        made.hbmMask = monochromeOf(enlargedPixels(maskPixels, width, maskRows * height, toWidth, maskRows * toHeight),
                                    toWidth, maskRows * toHeight);
    if (info.hbmColor) {
        const std::vector<DWORD> colour = pixelsOf(info.hbmColor, width, height);
        DWORD* pixels = nullptr;
        made.hbmColor = colour.empty() ? nullptr : createPixelBitmap(toWidth, toHeight, &pixels);
        if (made.hbmColor) {
            const std::vector<DWORD> larger = enlargedPixels(colour, width, height, toWidth, toHeight);
            std::copy(larger.begin(), larger.end(), pixels);
        }
    }
    HCURSOR cursor = made.hbmMask && (made.hbmColor || !info.hbmColor) ? HCURSOR(CreateIconIndirect(&made)) : nullptr;
    for (HBITMAP bitmap : {info.hbmMask, info.hbmColor, made.hbmMask, made.hbmColor})
        if (bitmap) DeleteObject(bitmap);
    return cursor;
}

}  // namespace win32
