// Swishbox resource generator: writes every picture, sound, cursor and icon of the game under one folder.
//
// It is not part of the build; its output is committed. To make the resources again:
//   cmake -S . -B build -G Ninja && cmake --build build --target swishbox_assetgen
//   build/tools/assetgen/swishbox_assetgen resources
// The output is the same on every run: no clock, no unseeded randomness.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>
#include <vector>

#include "tools/assetgen/balls.h"
#include "tools/assetgen/formats.h"
#include "tools/assetgen/pictures.h"
#include "tools/assetgen/pointers.h"
#include "tools/assetgen/sheet.h"
#include "tools/assetgen/sounds.h"
#include "tools/assetgen/synth.h"

namespace {

using namespace assetgen;

std::vector<NamedPicture> allBitmaps() {
    std::vector<NamedPicture> all;
    for (auto maker : {makeBallStrips, makeNetPictures, makeTitlePictures, makeMenuPictures, makeHighScorePictures})
        for (NamedPicture& p : maker()) all.push_back(std::move(p));
    all.push_back({"DIGITS", makeDigits()});
    all.push_back({"MESSAGE1", makeMessagePanel()});
    return all;
}

// The pictures and cursors drawn from shapes, drawn again at every device scale above 1 for HiDPI screens, as
// NAME@125 ... NAME@300; the game enlarges the others.
void writeScaledPictures(const std::filesystem::path& root) {
    for (platform::DeviceScale scale : platform::offeredScales) {
        if (scale == platform::unitScale) continue;
        drawingScale = scale;
        for (auto maker : {makeBallStrips, makeNetPictures, makeTitlePictures})
            for (const NamedPicture& p : maker())
                writePng(root / "bitmaps" / (platform::scaledResourceName(p.name, scale) + ".png"), p.picture);
        for (const PointerFile& p : makeScaledCursors()) writeFile(root / p.folder / p.fileName, p.bytes);
    }
    drawingScale = platform::unitScale;
}

void writeAll(const std::filesystem::path& root) {
    for (const char* folder : {"bitmaps", "sounds", "cursors", "icons", "game", "desktop"})
        std::filesystem::create_directories(root / folder);
    const std::vector<NamedPicture> bitmaps = allBitmaps();
    for (const NamedPicture& p : bitmaps) writeFile(root / "bitmaps" / (p.name + ".bmp"), encodeBmp(p.picture));
    writeScaledPictures(root);
    for (const NamedSound& s : makeSounds())
        writeFile(root / "sounds" / (s.name + ".wav"), encodeWav(s.samples, sampleRate));
    const Picture backdrop = makeBackdrop();
    writeFile(root / "game" / "BACK.BMP", encodeBmp(backdrop));
    std::vector<NamedPicture> sheet = bitmaps;
    for (const PointerFile& p : makePointers()) {
        writeFile(root / p.folder / p.fileName, p.bytes);
        for (const Picture& preview : p.previews) sheet.push_back({p.fileName, preview});
    }
    for (const DesktopIcon& icon : makeDesktopIcons())
        writeFile(root / "desktop" / ("swishbox-" + std::to_string(icon.size) + ".png"), encodePng(icon.image));
    sheet.push_back({"BACK.BMP (game folder)", backdrop});
    writePng(root / "contact-sheet.png", makeContactSheet(sheet));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s RESOURCE_FOLDER\n", argv[0]);
        return 2;
    }
    try {
        writeAll(argv[1]);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "swishbox_assetgen: %s\n", e.what());
        return 1;
    }
    return 0;
}
