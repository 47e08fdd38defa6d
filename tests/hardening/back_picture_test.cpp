// Start-up with hostile backdrop pictures, and on the smallest and largest work areas.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/sim/sim.h"
#include "tests/hardening/hostile_start.h"
#include "tests/support/huge_pictures.h"

namespace {

using HostilePicture = HostileStart;

void put16(std::string& bytes, std::size_t at, std::uint32_t value) {
    bytes[at] = char(value & 0xFF);
    bytes[at + 1] = char(value >> 8 & 0xFF);
}

void put32(std::string& bytes, std::size_t at, std::uint32_t value) {
    put16(bytes, at, value & 0xFFFF);
    put16(bytes, at + 2, value >> 16);
}

// A BMP with a 40-byte header; `pixels` follows the palette as it stands.
std::string bmp(int width, int height, int bits, std::uint32_t compression, const std::string& palette, const std::string& pixels) {
    std::string bytes(54, '\0');
    bytes[0] = 'B';
    bytes[1] = 'M';
    std::uint32_t offset = std::uint32_t(54 + palette.size());
    put32(bytes, 2, std::uint32_t(offset + pixels.size()));
    put32(bytes, 10, offset);
    put32(bytes, 14, 40);
    put32(bytes, 18, std::uint32_t(width));
    put32(bytes, 22, std::uint32_t(height));
    put16(bytes, 26, 1);
    put16(bytes, 28, std::uint32_t(bits));
    put32(bytes, 30, compression);
    return bytes + palette + pixels;
}

std::string fromHex(const char* hex) {
    std::string bytes;
    for (const char* at = hex; at[0] && at[1]; at += 2) bytes += char(std::stoi(std::string(at, 2), nullptr, 16));
    return bytes;
}

// A sound 2 x 2 JPEG: the decoder's JPEG reader writes past its own tables on damaged files, so none is read.
const char* const smallJpeg =
    "ffd8ffe000104a46494600010100000100010000ffdb004300100b0c0e0c0a100e0d0e1211101318281a181616183123251d"
    "283a333d3c3933383740485c4e404457453738506d51575f626768673e4d71797064785c656763ffdb004301111212181518"
    "2f1a1a2f63423842636363636363636363636363636363636363636363636363636363636363636363636363636363636363"
    "6363636363636363ffc00011080002000203012200021101031101ffc4001500010100000000000000000000000000000005"
    "ffc40014100100000000000000000000000000000000ffc4001501010100000000000000000000000000000506ffc4001411"
    "0100000000000000000000000000000000ffda000c03010002110311003f008a00b5e3ffd9";

// Two palette entries, black and pure red.
const std::string twoColours("\0\0\0\0\0\0\xff\0", 8);

struct PictureCase {
    const char* what;
    std::string bytes;
    int width, height;   // 0 x 0: no picture
};

// A picture is only ever drawn stretched to the work area, so a larger one comes at that size, and one that claims
// 16384 square costs no more than the screen: the run-length BMP is read at the work area's size, and the PNG,
// which would decode whole, is refused.
TEST_F(HostilePicture, TheGameStartsOverAnyBackPictureAndUsesOnlyWhatIsAPicture) {
    // 16 bits a pixel, 5-5-5, two pixels a row padded to four bytes.
    std::string highColour = bmp(2, 2, 16, 0, "", std::string("\x00\x7c\x1f\x00\x00\x7c\x1f\x00", 8));
    const PictureCase cases[] = {
        {"garbage", "this is no picture at all, only words", 0, 0},
        {"empty", "", 0, 0},
        {"a header and no pixels", bmp(640, 480, 24, 0, "", ""), 0, 0},
        {"16384 square in 120 bytes", support::hugeRunLengthBmp(), config.workWidth, config.workHeight},
        {"a PNG 16384 square", support::hugePng(), 0, 0},
        {"16 bits a pixel", highColour, 2, 2},
        {"a JPEG", fromHex(smallJpeg), 0, 0},
        {"run-length, 4 bits", bmp(4, 1, 4, 2, twoColours, std::string("\x04\x11\x00\x01", 4)), 4, 1},
    };
    for (const PictureCase& c : cases) {
        writeBytes("BACK.BMP", c.bytes);
        startAndRun(leaveTitle() + "move 300 300\nwait 400\n", 2500);
        EXPECT_EQ(bitmaps.backPicture != nullptr, c.width > 0) << c.what;
        if (bitmaps.backPicture) {
            EXPECT_EQ(bitmaps.backPictureWidth, c.width) << c.what;
            EXPECT_EQ(bitmaps.backPictureHeight, c.height) << c.what;
        }
        // Full screen over the picture when there is one, over the frozen desktop when not.
        const platform::Rect ballWindow = sim::windowRect(windows.ball);
        EXPECT_TRUE(modes.fullScreen) << c.what;
        EXPECT_EQ(ballWindow.right - ballWindow.left, config.workWidth) << c.what;
    }
}

struct WorkArea {
    int width, height;
};

class HostileWorkArea : public HostileStart, public ::testing::WithParamInterface<WorkArea> {};

// A throw on the smallest and the largest screens: the ball flies and stays on the screen.
TEST_P(HostileWorkArea, TheGameStartsAndAThrownBallStaysInside) {
    config.workWidth = GetParam().width;
    config.workHeight = GetParam().height;
    writeFirstRunFiles();
    std::string script = leaveTitle() + "move 300 " + std::to_string(config.workHeight - 100) + "\nwait 300\ndrag " +
                         std::to_string(config.workWidth / 2) + " " + std::to_string(config.workHeight / 3) + " 120\n";
    startAndRun(script, 20000);
    const platform::Rect square = sim::windowRect(windows.ball);
    EXPECT_GE(square.left, 0);
    EXPECT_LE(square.right, config.workWidth);
    EXPECT_LE(square.bottom, config.workHeight);
    EXPECT_EQ(ball.dragging, 0);
    EXPECT_EQ(net.left, config.workWidth - net.width);
}

INSTANTIATE_TEST_SUITE_P(Sizes, HostileWorkArea, ::testing::Values(WorkArea{640, 480}, WorkArea{7680, 4320}),
                         [](const auto& info) {
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

}  // namespace
