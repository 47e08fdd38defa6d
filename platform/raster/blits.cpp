// Copies between contexts with the three raster operations, one to one or stretched nearest-neighbour.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/raster/objects.h"
#include "platform/raster/surface.h"
#include "platform/raster/window_pixels.h"

namespace raster {
namespace {

// The part of a source rectangle that exists; pixels[0] is its top-left.
struct SourcePixels {
    const std::uint32_t* pixels = nullptr;
    int stride = 0;
    platform::Rect rect;
};

// Scratch for sources that cannot be read in place; grows to the largest copy and stays.
std::vector<std::uint32_t> setAside;
std::vector<int> sourceColumns;

SourcePixels copyAside(const std::uint32_t* from, int stride, const platform::Rect& rect) {
    int width = rect.right - rect.left, height = rect.bottom - rect.top;
    setAside.resize(std::size_t(width) * std::size_t(height));
    for (int row = 0; row < height; ++row)
        std::copy_n(from + std::ptrdiff_t(row) * stride, width, setAside.begin() + std::ptrdiff_t(row) * width);
    return {setAside.data(), width, rect};
}

// A window's pixels, and a bitmap copied onto itself, are set aside first, so that no lock is held
// while the destination is written and overlapping copies read the pixels as they were.
SourcePixels readSource(platform::Dc src, platform::Dc dst, const platform::Rect& area) {
    if (!isLiveDc(src)) return {};
    if (!src->forWindow) {
        platform::Bitmap bitmap = src->bitmap;
        if (!bitmap) return {};
        platform::Rect rect = intersection(area, {0, 0, bitmap->width, bitmap->height});
        if (isEmpty(rect)) return {};
        const std::uint32_t* start = bitmap->pixels.data() + std::ptrdiff_t(rect.top) * bitmap->width + rect.left;
        if (dst->forWindow || dst->bitmap != bitmap) return {start, bitmap->width, rect};
        return copyAside(start, bitmap->width, rect);
    }
    Surface surface = openSurface(src, area, false);
    SourcePixels source;
    if (!isEmpty(surface.usable)) source = copyAside(&surface.at(surface.usable.left, surface.usable.top), surface.lent.stride, surface.usable);
    closeSurface(surface);
    return source;
}

// In source coordinates, where a copy shifted by (shiftX, shiftY) can land: a memory destination's size is
// known up front, so that a window source lends no more than can be used.
platform::Rect landingArea(platform::Dc dst, int shiftX, int shiftY) {
    if (dst->forWindow) return {-farthest, -farthest, farthest, farthest};
    if (!dst->bitmap) return {};
    return {-shiftX, -shiftY, dst->bitmap->width - shiftX, dst->bitmap->height - shiftY};
}

std::uint32_t combine(std::uint32_t destination, std::uint32_t source, platform::Rop rop) {
    switch (rop) {
    case platform::Rop::SrcCopy: return source & rgbMask;
    case platform::Rop::SrcPaint: return (destination | source) & rgbMask;
    case platform::Rop::DSna: return destination & ~source & rgbMask;
    }
    return destination;
}

bool knownRop(platform::Rop rop) {
    return rop == platform::Rop::SrcCopy || rop == platform::Rop::SrcPaint || rop == platform::Rop::DSna;
}

// One loop per operation, so that each row goes as one straight copy the compiler can widen.
void combineRow(std::uint32_t* destination, const std::uint32_t* source, int count, platform::Rop rop) {
    switch (rop) {
    case platform::Rop::SrcCopy:
        std::transform(source, source + count, destination, [](std::uint32_t s) { return s & rgbMask; });
        return;
    case platform::Rop::SrcPaint:
        std::transform(source, source + count, destination, destination, [](std::uint32_t s, std::uint32_t d) { return (d | s) & rgbMask; });
        return;
    case platform::Rop::DSna:
        std::transform(source, source + count, destination, destination, [](std::uint32_t s, std::uint32_t d) { return d & ~s & rgbMask; });
        return;
    }
}

// One axis of a stretch, with negative extents turned into a mirror as on Win32; or of a copy between contexts of
// one fractional scale, which maps program pixels to program pixels: `programShift` is the source's program
// coordinate less the destination's.
struct Axis {
    int dstStart, dstLength, srcStart, srcLength;
    bool mirrored;
    bool byProgramPixel = false;
    platform::DeviceScale scale;
    int programShift = 0;
};

Axis axisOf(int dst, int dstLength, int src, int srcLength) {
    Axis axis{bounded(dst), bounded(dstLength), bounded(src), bounded(srcLength), false, false, {}, 0};
    if (axis.dstLength < 0) {
        axis.dstStart += axis.dstLength;
        axis.dstLength = -axis.dstLength;
        axis.mirrored = !axis.mirrored;
    }
    if (axis.srcLength < 0) {
        axis.srcStart += axis.srcLength;
        axis.srcLength = -axis.srcLength;
        axis.mirrored = !axis.mirrored;
    }
    return axis;
}

// Where a device pixel of a program pixel finds its colour in the source's program pixel, which may have more or
// fewer device pixels: the share of the source's span it covers, at most two source pixels, `weight` sixteenths
// of it from `first`. Every pixel of the program rectangle is written, and what was drawn at a program pixel lands
// where it would have been drawn at the destination's.
struct Taps {
    int first, second, weight;
};

Taps programPixelTaps(const Axis& axis, int dst) {
    const int program = platform::gamePixelAt(dst, axis.scale), within = dst - platform::toDevice(program, axis.scale);
    const int pixels = platform::toDevice(program + 1, axis.scale) - platform::toDevice(program, axis.scale);
    const int from = platform::toDevice(program + axis.programShift, axis.scale);
    const int sourcePixels = platform::toDevice(program + axis.programShift + 1, axis.scale) - from;
    // In units of 1 / pixels of a source pixel, the device pixel spans [start, start + sourcePixels).
    const int start = within * sourcePixels, boundary = (start / pixels + 1) * pixels, first = from + start / pixels;
    if (start + sourcePixels <= boundary) return {first, first, 16};
    return {first, first + 1, ((boundary - start) * 16 + sourcePixels / 2) / sourcePixels};
}

int programPixelSource(const Axis& axis, int dst) {
    const Taps taps = programPixelTaps(axis, dst);
    return taps.weight >= 8 ? taps.first : taps.second;
}

// Nearest neighbour: each destination pixel takes the source pixel under its centre.
int sourceIndex(const Axis& axis, int dst) {
    if (axis.byProgramPixel) return programPixelSource(axis, dst);
    std::int64_t step = dst - axis.dstStart;
    auto offset = int((2 * step + 1) * axis.srcLength / (2 * std::int64_t(axis.dstLength)));
    return axis.srcStart + (axis.mirrored ? axis.srcLength - 1 - offset : offset);
}

void stretchRows(const Surface& surface, const SourcePixels& source, const Axis& across, const Axis& down, platform::Rop rop) {
    const platform::Rect& area = surface.usable;
    sourceColumns.resize(std::size_t(std::max(0, area.right - area.left)));
    for (int x = area.left; x < area.right; ++x) {
        int column = sourceIndex(across, x);
        sourceColumns[std::size_t(x - area.left)] = column >= source.rect.left && column < source.rect.right ? column - source.rect.left : -1;
    }
    for (int y = area.top; y < area.bottom; ++y) {
        int row = sourceIndex(down, y);
        if (row < source.rect.top || row >= source.rect.bottom) continue;
        const std::uint32_t* line = source.pixels + std::ptrdiff_t(row - source.rect.top) * source.stride;
        std::uint32_t* target = &surface.at(area.left, y);
        for (int x = 0; x < area.right - area.left; ++x)
            if (sourceColumns[std::size_t(x)] >= 0) target[x] = combine(target[x], line[sourceColumns[std::size_t(x)]], rop);
    }
}

std::uint32_t mix(std::uint32_t a, std::uint32_t b, int weightOfA) {
    if (weightOfA >= 16) return a;
    std::uint32_t result = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        int value = (int((a >> shift) & 0xFF) * weightOfA + int((b >> shift) & 0xFF) * (16 - weightOfA) + 8) / 16;
        result |= std::uint32_t(value) << shift;
    }
    return result;
}

// Two neighbours are blended only where a blend is a colour of the picture: never with the see-through key, which
// would leave a fringe no key matches, and never between black and white, which are a mask's two colours.
std::uint32_t blendOf(std::uint32_t a, std::uint32_t b, int weightOfA) {
    a &= rgbMask, b &= rgbMask;
    auto maskColour = [](std::uint32_t p) { return p == 0 || p == rgbMask; };
    if (a == b || a == clearPixel || b == clearPixel || (maskColour(a) && maskColour(b))) return weightOfA >= 8 ? a : b;
    return mix(a, b, weightOfA);
}

// A plain copy program pixel by program pixel blends the two source pixels a device pixel covers, so that text and
// pictures drawn at the device size keep their strokes where a copy moves them by part of a device pixel.
void resampleRows(const Surface& surface, const SourcePixels& source, const Axis& across, const Axis& down) {
    const platform::Rect& area = surface.usable;
    auto inside = [](int index, int low, int high) { return index >= low && index < high; };
    std::vector<Taps> columns;
    for (int x = area.left; x < area.right; ++x) {
        Taps taps = programPixelTaps(across, x);
        if (!inside(taps.second, source.rect.left, source.rect.right)) taps = {taps.first, taps.first, 16};
        columns.push_back({taps.first - source.rect.left, taps.second - source.rect.left,
                           inside(taps.first, source.rect.left, source.rect.right) ? taps.weight : -1});
    }
    for (int y = area.top; y < area.bottom; ++y) {
        Taps rows = programPixelTaps(down, y);
        if (!inside(rows.first, source.rect.top, source.rect.bottom)) continue;
        if (!inside(rows.second, source.rect.top, source.rect.bottom)) rows = {rows.first, rows.first, 16};
        const std::uint32_t* upper = source.pixels + std::ptrdiff_t(rows.first - source.rect.top) * source.stride;
        const std::uint32_t* lower = source.pixels + std::ptrdiff_t(rows.second - source.rect.top) * source.stride;
        std::uint32_t* target = &surface.at(area.left, y);
        for (std::size_t x = 0; x < columns.size(); ++x) {
            const Taps& c = columns[x];
            if (c.weight < 0) continue;
            std::uint32_t top = blendOf(upper[c.first], upper[c.second], c.weight), bottom = blendOf(lower[c.first], lower[c.second], c.weight);
            target[x] = blendOf(top, bottom, rows.weight);
        }
    }
}

// The copies below work in device pixels.
void copyDevice(platform::Dc dst, int x, int y, int width, int height, platform::Dc src, int srcX, int srcY, platform::Rop rop) {
    if (width <= 0 || height <= 0) return;
    x = bounded(x), y = bounded(y), srcX = bounded(srcX), srcY = bounded(srcY);
    width = bounded(width), height = bounded(height);
    int shiftX = x - srcX, shiftY = y - srcY;
    platform::Rect wanted = intersection({srcX, srcY, srcX + width, srcY + height}, landingArea(dst, shiftX, shiftY));
    SourcePixels source = readSource(src, dst, wanted);
    if (isEmpty(source.rect)) return;
    platform::Rect target{source.rect.left + shiftX, source.rect.top + shiftY, source.rect.right + shiftX, source.rect.bottom + shiftY};
    Surface surface = openSurface(dst, target, true);
    const platform::Rect& area = surface.usable;
    // A copy that lands wholly beside a window leaves it an area with a negative width, not a row to copy.
    for (int row = area.top; row < area.bottom && !isEmpty(area); ++row) {
        const std::uint32_t* from = source.pixels + std::ptrdiff_t(row - shiftY - source.rect.top) * source.stride + (area.left - shiftX - source.rect.left);
        combineRow(&surface.at(area.left, row), from, area.right - area.left, rop);
    }
    closeSurface(surface);
}

void stretchAxes(platform::Dc dst, platform::Dc src, const Axis& across, const Axis& down, platform::Rop rop) {
    platform::Rect wanted{across.srcStart, down.srcStart, across.srcStart + across.srcLength, down.srcStart + down.srcLength};
    SourcePixels source = readSource(src, dst, wanted);
    if (isEmpty(source.rect)) return;
    platform::Rect target{across.dstStart, down.dstStart, across.dstStart + across.dstLength, down.dstStart + down.dstLength};
    Surface surface = openSurface(dst, target, true);
    if (across.byProgramPixel && rop == platform::Rop::SrcCopy) resampleRows(surface, source, across, down);
    else stretchRows(surface, source, across, down, rop);
    closeSurface(surface);
}

void stretchDevice(platform::Dc dst, int x, int y, int width, int height, platform::Dc src, int srcX, int srcY, int srcWidth,
                   int srcHeight, platform::Rop rop) {
    if (width == 0 || height == 0 || srcWidth == 0 || srcHeight == 0) return;
    Axis across = axisOf(x, width, srcX, srcWidth);
    Axis down = axisOf(y, height, srcY, srcHeight);
    bool oneToOne = !across.mirrored && !down.mirrored && across.dstLength == across.srcLength && down.dstLength == down.srcLength;
    if (oneToOne) return copyDevice(dst, across.dstStart, down.dstStart, across.dstLength, down.dstLength, src, across.srcStart, down.srcStart, rop);
    stretchAxes(dst, src, across, down, rop);
}

// A copy between contexts of one scale. Where the shift is a whole number of device pixels every program pixel
// keeps its device pixels and the copy goes one to one; elsewhere it goes program pixel by program pixel.
void copyAtScale(platform::Dc dst, int x, int y, int width, int height, platform::Dc src, int srcX, int srcY, platform::DeviceScale scale,
                 platform::Rop rop) {
    const platform::Rect target = scaled({x, y, x + width, y + height}, scale), source = scaled({srcX, srcY, srcX + width, srcY + height}, scale);
    auto whole = [&](int shift) { return std::int64_t(shift) * scale.quarters % 4 == 0; };
    if (whole(srcX - x) && whole(srcY - y))
        return copyDevice(dst, target.left, target.top, target.right - target.left, target.bottom - target.top, src, source.left, source.top, rop);
    Axis across{target.left, target.right - target.left, source.left, source.right - source.left, false, true, scale, srcX - x};
    Axis down{target.top, target.bottom - target.top, source.top, source.bottom - source.top, false, true, scale, srcY - y};
    stretchAxes(dst, src, across, down, rop);
}

}  // namespace
}  // namespace raster

namespace platform {

// Between contexts of one scale a copy lands on the destination's device rectangle, each program pixel on a program
// pixel: a picture and its mask, copied alike, cover the same pixels, and what is saved from under a picture and
// put back covers all of it. Between contexts of
// different scales a copy is a stretch, so that a picture keeps its size in program pixels.
void bitBlt(Dc dst, int x, int y, int width, int height, Dc src, int srcX, int srcY, Rop rop) {
    if (!raster::isLiveDc(dst) || !raster::knownRop(rop) || width <= 0 || height <= 0) return;
    using raster::bounded;
    x = bounded(x), y = bounded(y), srcX = bounded(srcX), srcY = bounded(srcY), width = bounded(width), height = bounded(height);
    DeviceScale to = raster::scaleOf(dst), from = raster::scaleOf(src);
    if (to == from) return raster::copyAtScale(dst, x, y, width, height, src, srcX, srcY, to, rop);
    const Rect target = raster::scaled({x, y, x + width, y + height}, to);
    const Rect source = raster::scaled({srcX, srcY, srcX + width, srcY + height}, from);
    raster::stretchDevice(dst, target.left, target.top, target.right - target.left, target.bottom - target.top, src, source.left, source.top,
                          source.right - source.left, source.bottom - source.top, rop);
}

void stretchBlt(Dc dst, int x, int y, int width, int height, Dc src, int srcX, int srcY, int srcWidth, int srcHeight, Rop rop) {
    if (!raster::isLiveDc(dst) || !raster::knownRop(rop)) return;
    using raster::bounded;
    x = bounded(x), y = bounded(y), width = bounded(width), height = bounded(height);
    srcX = bounded(srcX), srcY = bounded(srcY), srcWidth = bounded(srcWidth), srcHeight = bounded(srcHeight);
    if (width == srcWidth && height == srcHeight && width > 0 && height > 0 && raster::scaleOf(dst) == raster::scaleOf(src))
        return bitBlt(dst, x, y, width, height, src, srcX, srcY, rop);
    // Edges, not extents, are scaled, so that a mirrored copy covers the same pixels as a plain one.
    const Rect target = raster::scaled({x, y, x + width, y + height}, raster::scaleOf(dst));
    const Rect source = raster::scaled({srcX, srcY, srcX + srcWidth, srcY + srcHeight}, raster::scaleOf(src));
    raster::stretchDevice(dst, target.left, target.top, target.right - target.left, target.bottom - target.top, src, source.left, source.top,
                          source.right - source.left, source.bottom - source.top, rop);
}

}  // namespace platform
