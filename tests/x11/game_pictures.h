// The game's pictures read from the resources folder, and what the screen shows with the title laid over the desktop.
#pragma once

#include <stb_image.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "tests/x11/xserver.h"

namespace gametest {

struct ResourcePicture {
    int width = 0, height = 0;
    std::vector<std::uint32_t> pixels;   // XRGB
    std::uint32_t at(int x, int y) const { return pixels[std::size_t(y) * std::size_t(width) + std::size_t(x)]; }
};

inline ResourcePicture loadBitmap(const char* name) {
    ResourcePicture picture;
    int channels = 0;
    std::string path = std::string(SOURCE_DIR) + "/resources/bitmaps/" + name;
    std::unique_ptr<unsigned char, void (*)(void*)> data(stbi_load(path.c_str(), &picture.width, &picture.height, &channels, 3), stbi_image_free);
    if (!data) return picture;
    for (int i = 0; i < picture.width * picture.height; ++i) {
        const unsigned char* p = data.get() + 3 * i;
        picture.pixels.push_back(std::uint32_t(p[0]) << 16 | std::uint32_t(p[1]) << 8 | p[2]);
    }
    return picture;
}

// Where the version text stands within the title window, and its colour.
inline constexpr xtest::Box versionText{295, 33, 370, 62};
inline constexpr std::uint32_t versionColour = 0x800000;

// The logo where its mask is white, the desktop elsewhere.
inline std::uint32_t titleScreenPixel(const ResourcePicture& title, const ResourcePicture& mask, const xtest::Box& window, int x, int y) {
    int tx = x - window.left, ty = y - window.top;
    bool onLogo = tx >= 0 && ty >= 0 && tx < title.width && ty < title.height && mask.at(tx, ty) == 0xFFFFFF;
    return onLogo ? title.at(tx, ty) : xtest::desktopPixel(x, y);
}

// Pixels off the title's picture, the version text aside; and the version's own pixels.
struct TitleLook {
    int wrong = 0, version = 0;
};

inline TitleLook lookAtTitle(const xtest::Shot& shot, const ResourcePicture& title, const ResourcePicture& mask, const xtest::Box& window) {
    TitleLook look;
    for (int y = 0; y < shot.height; ++y)
        for (int x = 0; x < shot.width; ++x) {
            bool onVersion = versionText.contains(x - window.left, y - window.top);
            if (onVersion) look.version += shot.at(x, y) == versionColour;
            else look.wrong += shot.at(x, y) != titleScreenPixel(title, mask, window, x, y);
        }
    return look;
}

}  // namespace gametest
