// Writers of the Windows file formats the game's resources are kept in, and of the review sheet.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/assetgen/picture.h"

namespace assetgen {

// An image of a cursor or icon: its colours plus how opaque each pixel is.
struct PointerImage {
    Picture picture;
    std::vector<std::uint8_t> alpha;   // one a pixel; below 128 the screen shows through
};

// The palette of a paletted cursor: 2 colours give 1 bit a pixel, up to 16 give 4 bits.
using Palette = std::vector<std::uint32_t>;   // 0xRRGGBB

std::vector<std::uint8_t> encodeBmp(const Picture& picture);
std::vector<std::uint8_t> encodeWav(const std::vector<float>& samples, int sampleRate);
std::vector<std::uint8_t> encodeCursor(const PointerImage& image, const Palette& palette, int hotX, int hotY);
// Every image is stored with 32-bit colour plus the AND mask, but for one of 256 pixels: a PNG, as Explorer's
// large views read it.
std::vector<std::uint8_t> encodeIcon(const std::vector<PointerImage>& images);

void writeFile(const std::string& path, const std::vector<std::uint8_t>& bytes);
void writePng(const std::string& path, const Picture& picture);
std::vector<std::uint8_t> encodePng(const PointerImage& image);   // colours and alpha

}  // namespace assetgen
