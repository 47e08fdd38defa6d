// Cursors and icons: the encoded files, a preview of each image for the review sheet, and the desktop icons.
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
std::vector<PointerFile> makeScaledCursors();   // at drawingScale

// The desktop entry's icon at one of the sizes icon themes look for.
struct DesktopIcon {
    int size;
    PointerImage image;
};

std::vector<DesktopIcon> makeDesktopIcons();

}  // namespace assetgen
