// Cursors and icons: the encoded files and a preview of each image for the review sheet.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/assetgen/formats.h"

namespace assetgen {

struct PointerFile {
    std::string folder;     // "cursors" or "icons"
    std::string fileName;   // NAME.cur or NAME.ico
    std::vector<std::uint8_t> bytes;
    std::vector<Picture> previews;   // over a checkerboard, where the screen would show
};

std::vector<PointerFile> makePointers();

}  // namespace assetgen
