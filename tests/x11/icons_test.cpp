// Icon and cursor files decoded for the X server: colours, see-through pixels, hot spots and damaged files.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/x11/x11.h"

namespace {

void put16(std::vector<unsigned char>& out, unsigned v) {
    out.push_back((unsigned char)v);
    out.push_back((unsigned char)(v >> 8));
}
void put32(std::vector<unsigned char>& out, std::uint32_t v) { put16(out, v & 0xFFFF); put16(out, v >> 16); }

// A 2 x 2 file with one entry: 1-bit (black, white palette) or 32-bit; the AND mask makes pixel (1, 0) see-through.
std::vector<unsigned char> tinyFile(unsigned type, int bits, int hotX, int hotY) {
    std::vector<unsigned char> f;
    put16(f, 0); put16(f, type); put16(f, 1);
    std::vector<unsigned char> dib;
    put32(dib, 40); put32(dib, 2); put32(dib, 4); put16(dib, 1); put16(dib, unsigned(bits));
    for (int i = 0; i < 6; ++i) put32(dib, 0);
    if (bits == 1) {
        put32(dib, 0); put32(dib, 0xFFFFFF);
        put32(dib, 0x40); put32(dib, 0x80);   // bottom row: 0 1; top row: 1 0
    } else {
        for (std::uint32_t p : {0x000000FFu, 0x0000FF00u, 0x00FF0000u, 0x00FFFFFFu}) put32(dib, p);   // bottom row first
    }
    put32(dib, 0x00); put32(dib, 0x40);   // AND mask, bottom row first: top row has pixel (1, 0) set
    f.insert(f.end(), {2, 2, 0, 0});
    put16(f, type == 2 ? unsigned(hotX) : 1); put16(f, type == 2 ? unsigned(hotY) : unsigned(bits));
    put32(f, std::uint32_t(dib.size())); put32(f, 22);
    f.insert(f.end(), dib.begin(), dib.end());
    return f;
}

struct Case {
    const char* what;
    unsigned type;
    int bits;
    std::uint32_t topLeft, topRight, bottomLeft;
};

TEST(IconFiles, DecodeColoursMaskAndHotSpot) {
    const Case cases[] = {
        {"1-bit icon", 1, 1, 0xFFFFFFFF, 0x00000000, 0xFF000000},
        {"32-bit icon without alpha", 1, 32, 0xFFFF0000, 0x00000000, 0xFF0000FF},
        {"1-bit cursor", 2, 1, 0xFFFFFFFF, 0x00000000, 0xFF000000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<unsigned char> file = tinyFile(c.type, c.bits, 1, 0);
        x11::IconImage image = x11::decodeIconFile(file.data(), file.size(), 32);
        ASSERT_EQ(image.width, 2);
        ASSERT_EQ(image.height, 2);
        EXPECT_EQ(image.argb[0], c.topLeft);
        EXPECT_EQ(image.argb[1] >> 24, c.topRight >> 24);
        EXPECT_EQ(image.argb[2], c.bottomLeft);
        EXPECT_EQ(image.hotX, c.type == 2 ? 1 : 0);
    }
}

TEST(IconFiles, DamagedFilesGiveNothing) {
    std::vector<unsigned char> file = tinyFile(1, 32, 0, 0);
    for (std::size_t cut : {std::size_t(0), std::size_t(5), std::size_t(21), std::size_t(60), file.size() - 1}) {
        SCOPED_TRACE(cut);
        EXPECT_TRUE(x11::decodeIconFile(file.data(), cut, 32).argb.empty());
    }
    file[2] = 7;   // neither icon nor cursor
    EXPECT_TRUE(x11::decodeIconFile(file.data(), file.size(), 32).argb.empty());
}

}  // namespace
