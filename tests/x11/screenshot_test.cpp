// Reading the screenshot portal's answer: the address of its file, and its picture laid over XWayland's root.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/raster/picture_files.h"
#include "platform/x11/x11.h"

namespace {

// Follows the portal's answer in two steps: screenshotPath turns the file URI into a local path,
// or an empty string where it refuses, and screenshotOverRoot fits the decoded picture to the
// root's size, or returns false. The pictures are made here by blocks, whose colours tell which
// root pixel each one belongs to.
TEST(ScreenshotPortal, OnlyALocalFilesAddressGivesAPath) {
    const std::pair<const char*, const char*> cases[] = {
        {"file:///tmp/out.png", "/tmp/out.png"},
        {"file://localhost/home/p/Pictures/Screenshot%20from%202027.png", "/home/p/Pictures/Screenshot from 2027.png"},
        {"file:///a%2Fb%25", "/a/b%"},
        {"file:///broken%2", ""},
        {"file:///broken%zz.png", ""},
        {"file:///nul%00.png", ""},
        {"file://otherhost/tmp/out.png", ""},
        {"https://example.org/out.png", ""},
        {"", ""},
    };
    for (const auto& [uri, path] : cases) EXPECT_EQ(x11::screenshotPath(uri), path) << uri;
}

// A shot of `width` x `height` blocks of `scale` x `scale` pixels, each block its own colour.
raster::DecodedPicture blocks(int width, int height, int scale) {
    raster::DecodedPicture picture{width * scale, height * scale, {}};
    // Rows run outermost because pixels are appended row by row. At scale 2 the pixel x 5, y 3
    // lies in block 2 of row 1 and gets 1 * 1000 + 2 = 1002; colours stay distinct while a row has
    // at most 1000 blocks.
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x) picture.pixels.push_back(std::uint32_t((y / scale) * 1000 + x / scale));
    return picture;
}

TEST(ScreenshotPortal, AShotAtTheOutputsScaleGivesEachRootPixelItsOwn) {
    for (int scale : {1, 2, 3}) {
        std::vector<std::uint32_t> root;
        ASSERT_TRUE(x11::screenshotOverRoot(blocks(64, 48, scale), 64, 48, root)) << scale;
        ASSERT_EQ(root.size(), 64u * 48u);
        for (int y = 0; y < 48; ++y)
            for (int x = 0; x < 64; ++x) ASSERT_EQ(root[std::size_t(y) * 64 + std::size_t(x)], std::uint32_t(y * 1000 + x)) << scale;
    }
    struct Refused {
        raster::DecodedPicture picture;
        const char* why;
    };
    // 20x15 has the root's own 4:3 shape, so only its size can get it refused.
    const Refused refused[] = {
        {blocks(64, 36, 1), "another shape: 16:9 over 4:3"},
        {blocks(20, 15, 1), "far smaller than the root"},
        {{}, "empty"},
    };
    for (const Refused& r : refused) {
        std::vector<std::uint32_t> root;
        EXPECT_FALSE(x11::screenshotOverRoot(r.picture, 64, 48, root)) << r.why;
    }
}

}  // namespace
