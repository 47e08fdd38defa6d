// Picture files (BMP of every kind, PNG) read with every size, offset and run checked, for every backend.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace raster {

constexpr int maxPictureSide = 16384;

// Pixels 0x00RRGGBB, rows top-down, none of them the clear key of our windows.
struct DecodedPicture {
    int width = 0, height = 0;
    std::vector<std::uint32_t> pixels;
};

// The file's pixel that pixel `at` of a side decoded to `decodedSize` pixels is read from: the nearest, centred.
constexpr int sampledPixel(int at, int decodedSize, int fileSize) {
    return int((2 * std::int64_t(at) + 1) * fileSize / (2 * std::int64_t(decodedSize)));
}

// Where a picture's bytes come from: a file read piece by piece, so that only what is decoded is read, or memory.
struct PictureSource {
    std::uint64_t size = 0;
    // Copies `length` bytes from `offset` into `into`; false when they cannot all be read.
    std::function<bool(std::uint64_t offset, std::size_t length, unsigned char* into)> read;
};
PictureSource memorySource(const unsigned char* data, std::size_t size);

// A picture is drawn stretched to a target: it is decoded to at most `maxWidth` x `maxHeight` (0 for no bound),
// each side sampled to the nearest pixel as the file is read, and a BMP's rows that are not kept are not read,
// which keeps its look at the target and its cost to the target's. A PNG, which decodes only whole, is refused
// above a few times the target's pixels. False for anything damaged, lying or unknown.
bool decodePictureFile(const PictureSource& source, int maxWidth, int maxHeight, DecodedPicture& picture);

}  // namespace raster
