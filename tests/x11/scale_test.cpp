// The device scale chosen from the desktop's settings and the player's override.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "platform/common/device_scale.h"
#include "platform/embedded/resources.h"
#include "platform/x11/x11.h"

namespace {

struct ScaleCase {
    const char* resources;
    const char* gdkScale;
    const char* swishboxScale;
    int scale;
};

TEST(DeviceScale, FollowsTheDesktopAndThePlayer) {
    const ScaleCase cases[] = {
        {nullptr, nullptr, nullptr, 1},
        {"Xft.dpi:\t96\n", nullptr, nullptr, 1},
        {"Xft.dpi:\t144\n", nullptr, nullptr, 1},
        {"Xft.dpi:\t191.9\n", nullptr, nullptr, 1},
        {"Xft.dpi:\t192\n", nullptr, nullptr, 2},
        {"Xft.antialias:\t1\nXft.dpi:\t288\nXft.hinting:\t1\n", nullptr, nullptr, 3},
        {"Xft.dpi:\t480\n", nullptr, nullptr, 3},
        {"Xft.dpi:\t60\n", nullptr, nullptr, 1},
        {"Xft.dpi:\t0\n", nullptr, nullptr, 1},
        {"Xft.dpi:\tlarge\n", nullptr, nullptr, 1},
        {"Xcursor.size:\t48\n", nullptr, nullptr, 1},
        {nullptr, "2", nullptr, 2},
        {nullptr, "7", nullptr, 3},
        {"Xft.dpi:\t288\n", "2", nullptr, 2},
        {"Xft.dpi:\t192\n", "0", nullptr, 2},
        {"Xft.dpi:\t192\n", "2x", nullptr, 2},
        {"Xft.dpi:\t192\n", "", nullptr, 2},
        {"Xft.dpi:\t192\n", "2", "1", 1},
        {nullptr, nullptr, "3", 3},
        {nullptr, nullptr, "9", 3},
        {"Xft.dpi:\t288\n", "3", "-2", 3},
        {nullptr, "2", "two", 2},
        {nullptr, nullptr, "99999999999999999999", 1},
    };
    for (const ScaleCase& c : cases)
        EXPECT_EQ(x11::chooseScale(c.resources, c.gdkScale, c.swishboxScale), c.scale)
            << "Xft: " << (c.resources ? c.resources : "none") << " GDK_SCALE: " << (c.gdkScale ? c.gdkScale : "none")
            << " SWISHBOX_SCALE: " << (c.swishboxScale ? c.swishboxScale : "none");
}

// Each cursor is drawn again at every offered scale, its size and hot spot on the screen edges of its game ones.
TEST(DeviceScale, CursorsComeDrawnAtEachScale) {
    struct CursorCase {
        const char* name;
        int hotX, hotY;
    };
    for (const CursorCase& c : {CursorCase{"SWISHBOX", 0, 0}, CursorCase{"HARROW", 12, 1}})
        for (platform::DeviceScale scale : platform::offeredScales) {
            std::string name = platform::scaledResourceName(c.name, scale);
            const int size = platform::toDevice(32, scale);
            embedded::Resource resource = embedded::find(embedded::Kind::Cursor, name);
            x11::IconImage image = x11::decodeIconFile(resource.data, resource.size, size);
            EXPECT_EQ(image.width, size) << name;
            EXPECT_EQ(image.height, size) << name;
            EXPECT_EQ(image.hotX, platform::toDevice(c.hotX, scale)) << name;
            EXPECT_EQ(image.hotY, platform::toDevice(c.hotY, scale)) << name;
            int opaque = 0;
            for (std::uint32_t pixel : image.argb) opaque += (pixel >> 24) >= 128;
            EXPECT_GT(opaque, 60 * size * size / (32 * 32)) << name;
        }
}

}  // namespace
