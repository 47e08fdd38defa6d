// The game's pictures read from the resources folder, and what the screen shows with the title laid over the desktop.
#pragma once

#include <stb_image.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "platform/common/device_scale.h"
#include "tests/x11/xserver.h"

namespace gametest {

struct ResourcePicture {
    int width = 0, height = 0;
    std::vector<std::uint32_t> pixels;   // XRGB
    std::uint32_t at(int x, int y) const { return pixels[std::size_t(y) * std::size_t(width) + std::size_t(x)]; }
};

// A path below the resources folder.
inline ResourcePicture loadResource(const std::string& name) {
    ResourcePicture picture;
    int channels = 0;
    std::string path = std::string(SOURCE_DIR) + "/resources/" + name;
    std::unique_ptr<unsigned char, void (*)(void*)> data(stbi_load(path.c_str(), &picture.width, &picture.height, &channels, 3), stbi_image_free);
    if (!data) return picture;
    for (int i = 0; i < picture.width * picture.height; ++i) {
        const unsigned char* p = data.get() + 3 * i;
        picture.pixels.push_back(std::uint32_t(p[0]) << 16 | std::uint32_t(p[1]) << 8 | p[2]);
    }
    return picture;
}

inline ResourcePicture loadBitmap(const char* name) { return loadResource(std::string("bitmaps/") + name); }

// The ball's turning pictures: twelve of 51 x 51 side by side, their mask last.
inline constexpr int ballFrames = 12, ballDiameter = 51;

// The colours of the ball's turning pictures that none of the other pictures given uses: one flag a colour.
struct BallColours {
    std::vector<bool> isBall = std::vector<bool>(1 << 24);
    int wholeBall = 0;   // such pixels in the turning picture that has the fewest
};

inline BallColours ballColours(const std::vector<std::string>& others) {
    const ResourcePicture strip = loadBitmap("BALLS.bmp");
    auto opaque = [&](int x, int y) { return strip.at(ballFrames * ballDiameter + x % ballDiameter, y) == 0xFFFFFF; };
    BallColours colours;
    for (int y = 0; y < strip.height; ++y)
        for (int x = 0; x < ballFrames * ballDiameter; ++x)
            if (opaque(x, y)) colours.isBall[strip.at(x, y)] = true;
    for (const std::string& other : others)
        for (std::uint32_t colour : loadResource(other).pixels) colours.isBall[colour] = false;
    colours.wholeBall = ballDiameter * ballDiameter;
    for (int frame = 0; frame < ballFrames; ++frame) {
        int count = 0;
        for (int y = 0; y < ballDiameter; ++y)
            for (int x = 0; x < ballDiameter; ++x) count += opaque(x, y) && colours.isBall[strip.at(frame * ballDiameter + x, y)];
        colours.wholeBall = std::min(colours.wholeBall, count);
    }
    return colours;
}

// The colours of the twelve ball pictures of a strip inside their disc, and how many pixels the disc has.
struct BallLook {
    std::unordered_set<std::uint32_t> colours;
    int discPixels = 0;
};

// `name` is a ball strip under resources/bitmaps: twelve turns of `diameter` program pixels, their mask last, drawn
// at `scale`, where cell k begins at the device pixel of program pixel k x diameter.
inline BallLook lookOfBall(const std::string& name, int diameter, platform::DeviceScale scale = platform::unitScale) {
    BallLook look;
    const ResourcePicture strip = loadBitmap(name.c_str());
    const int side = platform::toDevice(diameter, scale);
    auto cellLeft = [&](int cell) { return platform::toDevice(cell * diameter, scale); };
    if (strip.width < cellLeft(ballFrames + 1) || strip.height < side) return look;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            if (strip.at(cellLeft(ballFrames) + x, y) != 0xFFFFFF) continue;
            ++look.discPixels;
            for (int cell = 0; cell < ballFrames; ++cell) look.colours.insert(strip.at(cellLeft(cell) + x, y));
        }
    return look;
}

// Screen pixels in ball colours where the desktop has another: the ball where it shows, never the net.
inline int ballPixelsShown(const xtest::Shot& shot, const BallLook& ball, const xtest::Box& net) {
    int count = 0;
    for (int y = 0; y < shot.height; ++y)
        for (int x = 0; x < shot.width; ++x)
            if (!net.contains(x, y) && shot.at(x, y) != xtest::desktopPixel(x, y) && ball.colours.contains(shot.at(x, y))) ++count;
    return count;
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

// Pixels off the title's picture, the version text and a drawn pointer aside; and the version's own pixels.
struct TitleLook {
    int wrong = 0, version = 0;
};

inline TitleLook lookAtTitle(const xtest::Shot& shot, const ResourcePicture& title, const ResourcePicture& mask, const xtest::Box& window) {
    TitleLook look;
    for (int y = 0; y < shot.height; ++y)
        for (int x = 0; x < shot.width; ++x) {
            if (shot.hidden(x, y)) continue;
            bool onVersion = versionText.contains(x - window.left, y - window.top);
            if (onVersion) look.version += shot.at(x, y) == versionColour;
            else look.wrong += shot.at(x, y) != titleScreenPixel(title, mask, window, x, y);
        }
    return look;
}

}  // namespace gametest
