// The device scale chosen from the desktop's settings and the player's override.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "platform/embedded/resources.h"
#include "platform/x11/x11.h"

namespace {

// Checks the choice of device scale against a table of settings, then the cursor pictures at the
// scales offered. The first test passes each row's strings to chooseScale, null for a setting that
// is absent, and compares the result in quarters. The second loads each cursor at plain size and
// uses that picture as the reference for the enlarged ones.
struct ScaleCase {
    const char* resources;
    const char* gdkScale;
    const char* gdkDpiScale;
    const char* swishboxScale;
    int quarters;
};

// "1,5" is no number in any of the three settings: it is passed over, as the desktop's own programs pass it over.
TEST(DeviceScale, FollowsTheDesktopAndThePlayer) {
    // By the table, 96 dpi is 4 quarters, so 24 dpi make one: 130 / 24 = 5.4 gives 5, and results
    // stay between 4 and 12. SWISHBOX_SCALE goes before GDK_SCALE, and that before Xft.dpi; a
    // value such as "two", "2x" or "-2" falls through to the next. GDK_DPI_SCALE multiplies
    // GDK_SCALE, as in 2 * 1.5 = 3, or 12 quarters, and counts for nothing without it.
    const ScaleCase cases[] = {
        {nullptr, nullptr, nullptr, nullptr, 4},
        {"Xft.dpi:\t96\n", nullptr, nullptr, nullptr, 4},
        {"Xft.dpi:\t120\n", nullptr, nullptr, nullptr, 5},
        {"Xft.dpi:\t144\n", nullptr, nullptr, nullptr, 6},
        {"Xft.dpi:\t168\n", nullptr, nullptr, nullptr, 7},
        {"Xft.dpi:\t191.9\n", nullptr, nullptr, nullptr, 8},
        {"Xft.dpi:\t192\n", nullptr, nullptr, nullptr, 8},
        {"Xft.dpi:\t130\n", nullptr, nullptr, nullptr, 5},
        {"Xft.antialias:\t1\nXft.dpi:\t288\nXft.hinting:\t1\n", nullptr, nullptr, nullptr, 12},
        {"Xft.dpi:\t480\n", nullptr, nullptr, nullptr, 12},
        {"Xft.dpi:\t60\n", nullptr, nullptr, nullptr, 4},
        {"Xft.dpi:\t0\n", nullptr, nullptr, nullptr, 4},
        {"Xft.dpi:\tlarge\n", nullptr, nullptr, nullptr, 4},
        {"Xcursor.size:\t48\n", nullptr, nullptr, nullptr, 4},
        {nullptr, "2", nullptr, nullptr, 8},
        {nullptr, "7", nullptr, nullptr, 12},
        {nullptr, "1", "1.5", nullptr, 6},
        {nullptr, "1", "1.25", nullptr, 5},
        {nullptr, "2", "0.5", nullptr, 4},
        {nullptr, "2", "1.5", nullptr, 12},
        {"Xft.dpi:\t192\n", "1", "0.5", nullptr, 4},
        {"Xft.dpi:\t144\n", nullptr, "2", nullptr, 6},
        {"Xft.dpi:\t144\n", "1", "x", nullptr, 4},
        {"Xft.dpi:\t288\n", "2", nullptr, nullptr, 8},
        {"Xft.dpi:\t192\n", "0", nullptr, nullptr, 8},
        {"Xft.dpi:\t192\n", "2x", nullptr, nullptr, 8},
        {"Xft.dpi:\t192\n", "", nullptr, nullptr, 8},
        {"Xft.dpi:\t192\n", "2", nullptr, "1", 4},
        {nullptr, nullptr, nullptr, "1.5", 6},
        {nullptr, nullptr, nullptr, "1.3", 5},
        {"Xft.dpi:\t120\n", nullptr, nullptr, "1,5", 5},
        {nullptr, nullptr, nullptr, "1.75", 7},
        {nullptr, nullptr, nullptr, "2.5", 10},
        {nullptr, nullptr, nullptr, "3", 12},
        {nullptr, nullptr, nullptr, "9", 12},
        {"Xft.dpi:\t288\n", "3", nullptr, "-2", 12},
        {nullptr, "2", nullptr, "two", 8},
        {nullptr, nullptr, nullptr, "99999999999999999999", 12},
    };
    // Streaming a null char pointer is undefined, so an absent setting is printed as "none".
    for (const ScaleCase& c : cases)
        EXPECT_EQ(x11::chooseScale(c.resources, c.gdkScale, c.gdkDpiScale, c.swishboxScale).quarters, c.quarters)
            << "Xft: " << (c.resources ? c.resources : "none") << " GDK_SCALE: " << (c.gdkScale ? c.gdkScale : "none")
            << " GDK_DPI_SCALE: " << (c.gdkDpiScale ? c.gdkDpiScale : "none") << " SWISHBOX_SCALE: " << (c.swishboxScale ? c.swishboxScale : "none");
}

// Each cursor comes at every offered scale, drawn or enlarged to 32 pixels times the scale, its hot spot at the
// same point of the picture; enlarged, its pixels are the plain ones', each where the rounding puts it.
TEST(DeviceScale, CursorsComeAtEachScale) {
    struct CursorCase {
        const char* name;
        int hotX, hotY;
    };
    for (const CursorCase& c : {CursorCase{"SWISHBOX", 0, 0}, CursorCase{"HARROW", 12, 1}}) {
        const x11::IconImage plain = x11::cursorImage(c.name, platform::unitScale);
        // The comparison below reads plain in rows of 32, so another width ends the test here.
        ASSERT_EQ(plain.width, 32) << c.name;
        for (platform::DeviceScale scale : platform::offeredScales) {
            const int size = platform::toDevice(32, scale);
            const std::string name = platform::scaledResourceName(c.name, scale);
            x11::IconImage image = x11::cursorImage(c.name, scale);
            EXPECT_EQ(image.width, size) << name;
            EXPECT_EQ(image.height, size) << name;
            EXPECT_EQ(image.hotX, platform::toDevice(c.hotX, scale)) << name;
            EXPECT_EQ(image.hotY, platform::toDevice(c.hotY, scale)) << name;
            int opaque = 0;
            for (std::uint32_t pixel : image.argb) opaque += (pixel >> 24) >= 128;
            // The floor grows with the area: there must be more than 60 opaque pixels at size 32,
            // 135 at 48 and 240 at 64.
            EXPECT_GT(opaque, 60 * size * size / (32 * 32)) << name;
            // A cursor with a picture of its own at this scale is drawn, not enlarged, and need
            // not match the plain pixels. A wrong width is skipped as well, as the loop would
            // index argb by the expected size.
            if (embedded::find(embedded::Kind::Cursor, name).data || image.width != size) continue;
            int moved = 0;
            // gamePixelAt leads from a device pixel back to the plain one it was enlarged from.
            // Counting the mismatches gives one failure for a cursor and scale instead of one for
            // each pixel.
            for (int y = 0; y < size; ++y)
                for (int x = 0; x < size; ++x)
                    moved += image.argb[std::size_t(y * size + x)] !=
                             plain.argb[std::size_t(platform::gamePixelAt(y, scale) * 32 + platform::gamePixelAt(x, scale))];
            EXPECT_EQ(moved, 0) << name;
        }
    }
}

}  // namespace
