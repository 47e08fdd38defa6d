// Lays the pictures out in rows on a grey page, each under its name, masks included.
#include "tools/assetgen/sheet.h"

#include <algorithm>

#include "tools/assetgen/text.h"

namespace assetgen {

namespace {

constexpr int pageWidth = 1400;
constexpr int gap = 14;
constexpr int labelHeight = 18;

struct Placement {
    int x, y;
};

std::vector<Placement> layOut(const std::vector<NamedPicture>& pictures, int& height) {
    std::vector<Placement> places;
    int x = gap, y = gap, rowHeight = 0;
    for (const NamedPicture& p : pictures) {
        // A cell is at least 60 wide, so that a tiny picture still leaves some room for its name.
        const int w = std::max(p.picture.width, 60);
        // With x at 728 and a width of 700, 728 + 700 + 14 exceeds 1400 and a new row starts. The
        // test on x keeps a picture wider than the page at the start of its row instead of leaving
        // an empty row above it.
        if (x + w + gap > pageWidth && x > gap) x = gap, y += rowHeight + gap, rowHeight = 0;
        places.push_back({x, y});
        x += w + gap;
        rowHeight = std::max(rowHeight, p.picture.height + labelHeight);
    }
    // An empty list still gives a page 28 high, two gaps.
    height = y + rowHeight + gap;
    return places;
}

}  // namespace

Picture makeContactSheet(const std::vector<NamedPicture>& pictures) {
    int height = 0;
    const std::vector<Placement> places = layOut(pictures, height);
    Canvas labels = makeCanvas(pageWidth, height, rgb255(96, 104, 112));
    for (std::size_t i = 0; i < pictures.size(); ++i)
        drawText(labels, renderText("Liberation Sans:bold", 13, pictures[i].name), places[i].x, places[i].y,
                 rgb255(250, 250, 250));
    // Flattening comes first, so the pictures are copied byte for byte and only the labels pass
    // through the float canvas.
    Picture sheet = flatten(labels);
    for (std::size_t i = 0; i < pictures.size(); ++i)
        blit(sheet, pictures[i].picture, places[i].x, places[i].y + labelHeight);
    return sheet;
}

}  // namespace assetgen
