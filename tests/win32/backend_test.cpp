// The Windows backend through the platform interface: raster operations, pictures, text, windows and the queue.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "platform/browser.h"
#include "platform/clipboard.h"
#include "platform/clock.h"
#include "platform/common/point_param.h"
#include "platform/draw.h"
#include "platform/win32/handles.h"
#include "platform/win32/paths.h"
#include "platform/window.h"
#include "tests/support/huge_pictures.h"
#include "tests/support/test_folder.h"
#include "tests/win32/canvas.h"

namespace {

using platform::Colour;
using platform::rgb;
using platform::Rop;

// Draws through the platform interface and reads the outcome back as pixels: from memory canvases
// for raster, picture and font tests, from window contexts or the screen itself for window tests.
// Window tests share one registered class whose procedure, recordingProc, appends each message to
// `received`; a test acts, pumps the queue and then searches that list. Coordinates are the game's
// own, so direct reads of the screen go through win32::toDevice first. The key colour below is
// what a layered window holds where nothing is drawn, which is why loaded pictures must not
// contain it.
constexpr Colour clearKey = rgb(255, 0, 255);

using wintest::Canvas;
using wintest::pixelAt;

TEST(RasterOperations, EachRopCombinesSourceAndDestinationAsOnWin32) {
    // SrcPaint ORs the two colours: 0x0F | 0xF0 = 0xFF. DSna keeps the destination bits that the
    // source lacks: 0x3C & ~0x30 = 0x0C, and a white source therefore leaves black whatever was
    // there.
    const struct {
        Rop rop;
        Colour destination, source, expected;
    } cases[] = {
        {Rop::SrcCopy, rgb(10, 20, 30), rgb(200, 100, 50), rgb(200, 100, 50)},
        {Rop::SrcPaint, rgb(0x0F, 0x30, 0x81), rgb(0xF0, 0x03, 0x18), rgb(0xFF, 0x33, 0x99)},
        {Rop::DSna, rgb(0xFF, 0x3C, 0x81), rgb(0x0F, 0x30, 0x01), rgb(0xF0, 0x0C, 0x80)},
        {Rop::DSna, rgb(200, 150, 100), rgb(255, 255, 255), rgb(0, 0, 0)},
    };
    for (const auto& c : cases) {
        Canvas destination(4, 4, c.destination);
        Canvas source(4, 4, c.source);
        // The copy covers pixels 1 and 2 on both axes. Checking 0 and 3 as well catches a copy
        // that is one pixel too wide or starts too early.
        platform::bitBlt(destination.dc, 1, 1, 2, 2, source.dc, 0, 0, c.rop);
        EXPECT_EQ(destination.at(1, 1), c.expected) << "rop " << std::hex << std::uint32_t(c.rop);
        EXPECT_EQ(destination.at(2, 2), c.expected);
        EXPECT_EQ(destination.at(0, 0), c.destination) << "outside the copied rectangle";
        EXPECT_EQ(destination.at(3, 3), c.destination);
    }
}

// A cross-shaped sprite: the mask white where it is opaque, the picture black around it.
struct Sprite {
    // It must be black outside the shape because it is ORed onto the destination; any other colour
    // there would tint the background.
    Canvas picture{5, 5, rgb(0, 0, 0)};
    Canvas mask{5, 5, rgb(0, 0, 0)};
    // The middle row and middle column, 9 of the 25 pixels. It does not check the range, so
    // callers must do that themselves.
    static bool inside(int x, int y) { return x == 2 || y == 2; }
    Sprite() {
        for (int y = 0; y < 5; ++y)
            for (int x = 0; x < 5; ++x)
                if (inside(x, y)) {
                    // Red changes with x and blue with y, so a shifted or flipped copy shows:
                    // (2,0) is 110,200,10 while (0,2) is 30,200,90.
                    platform::setPixel(picture.dc, x, y, rgb(30 + 40 * x, 200, 10 + 40 * y));
                    platform::setPixel(mask.dc, x, y, rgb(255, 255, 255));
                }
    }
    void drawOnto(platform::Dc dc, int x, int y) const {
        // The order matters: the mask first cuts a black hole in the shape, then the picture is
        // ORed into it. The other way round, the mask would wipe out the picture just painted.
        platform::bitBlt(dc, x, y, 5, 5, mask.dc, 0, 0, Rop::DSna);
        platform::bitBlt(dc, x, y, 5, 5, picture.dc, 0, 0, Rop::SrcPaint);
    }
};

TEST(RasterOperations, MaskedCopyPaintsTheShapeAndLeavesTheBackground) {
    const Sprite sprite;
    // White is the hardest background for an OR, since without the hole the sprite would vanish in
    // it. The key colour matters because layered windows are filled with it.
    for (const Colour background : {rgb(120, 130, 140), rgb(255, 255, 255), clearKey}) {
        Canvas canvas(9, 9, background);
        sprite.drawOnto(canvas.dc, 2, 3);
        for (int y = 0; y < 9; ++y)
            for (int x = 0; x < 9; ++x) {
                const int sx = x - 2, sy = y - 3;
                // The range test is needed besides inside(): canvas pixel (4,8) gives sx = 2 and
                // sy = 5, which inside() accepts although it lies below the sprite.
                const bool onSprite = sx >= 0 && sx < 5 && sy >= 0 && sy < 5 && Sprite::inside(sx, sy);
                const Colour expected = onSprite ? sprite.picture.at(sx, sy) : background;
                ASSERT_EQ(canvas.at(x, y), expected) << "at " << x << "," << y;
            }
    }
}

TEST(Bitmaps, NewBitmapsAreColourAndBlackWhateverTheyAreMadeLike) {
    // On Win32 a fresh memory context holds a monochrome bitmap, and a bitmap made compatible with
    // it would be monochrome too. The interface promises colour even from such a context.
    platform::Dc bare = platform::createCompatibleDC(nullptr);
    platform::Bitmap bitmap = platform::createCompatibleBitmap(bare, 3, 2);
    EXPECT_EQ(platform::bitmapSize(bitmap).width, 3);
    EXPECT_EQ(platform::bitmapSize(bitmap).height, 2);
    EXPECT_EQ(platform::selectBitmap(bare, bitmap), nullptr) << "a fresh context holds nothing";
    EXPECT_EQ(pixelAt(bare, 2, 1), rgb(0, 0, 0));
    platform::setPixel(bare, 1, 1, rgb(10, 200, 30));
    EXPECT_EQ(pixelAt(bare, 1, 1), rgb(10, 200, 30));
    // Selecting null takes the bitmap out and hands it back, so that it can be freed separately
    // from the context.
    EXPECT_EQ(platform::selectBitmap(bare, nullptr), bitmap);
    platform::deleteDC(bare);
    platform::deleteBitmap(bitmap);
    // A null bitmap has size zero, which the picture tests rely on when a file is refused.
    EXPECT_EQ(platform::bitmapSize(nullptr).width, 0);
}

TEST(Bitmaps, AContextWithoutBitmapTakesPartAsNothing) {
    Canvas canvas(4, 4, rgb(50, 60, 70));
    platform::Dc empty = platform::createCompatibleDC(nullptr);
    // Neither a plain nor a stretching copy from an empty context may touch the destination, not
    // even to blacken it.
    platform::bitBlt(canvas.dc, 0, 0, 4, 4, empty, 0, 0, Rop::SrcCopy);
    platform::stretchBlt(canvas.dc, 0, 0, 4, 4, empty, 0, 0, 1, 1, Rop::SrcCopy);
    EXPECT_EQ(canvas.at(0, 0), rgb(50, 60, 70));
    EXPECT_EQ(canvas.at(3, 3), rgb(50, 60, 70));
    platform::deleteDC(empty);
}

TEST(Bitmaps, StretchingRepeatsPixelsWithoutBlending) {
    Canvas source(2, 1, rgb(200, 0, 0));
    platform::setPixel(source.dc, 1, 0, rgb(0, 0, 200));
    Canvas wide(4, 2, rgb(0, 0, 0));
    // Each source pixel covers two destination columns and both rows, so the edge between red and
    // blue must fall exactly between columns 1 and 2.
    platform::stretchBlt(wide.dc, 0, 0, 4, 2, source.dc, 0, 0, 2, 1, Rop::SrcCopy);
    const Colour expected[] = {rgb(200, 0, 0), rgb(200, 0, 0), rgb(0, 0, 200), rgb(0, 0, 200)};
    for (int x = 0; x < 4; ++x) {
        EXPECT_EQ(wide.at(x, 0), expected[x]) << x;
        EXPECT_EQ(wide.at(x, 1), expected[x]) << x;
    }
    Canvas narrow(1, 1, rgb(9, 9, 9));
    platform::stretchBlt(narrow.dc, 0, 0, 1, 1, wide.dc, 0, 0, 4, 2, Rop::SrcCopy);
    // Shrinking may keep either pixel, but a mixture such as 100,0,100 would mean the stretch
    // blends. Blended edges would no longer match the masks or the clear key.
    EXPECT_TRUE(narrow.at(0, 0) == rgb(200, 0, 0) || narrow.at(0, 0) == rgb(0, 0, 200));
}

TEST(Bitmaps, FrameIsOnePixelInsideTheRectangle) {
    Canvas canvas(6, 6, rgb(0, 0, 0));
    platform::frameRect(canvas.dc, {1, 1, 5, 5}, rgb(0, 255, 0));
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 6; ++x) {
            // Right and bottom are exclusive, so {1,1,5,5} covers pixels 1 to 4. The frame lies on
            // 1 and 4, and the 2 x 2 pixels inside it stay black.
            const bool inBox = x >= 1 && x <= 4 && y >= 1 && y <= 4;
            const bool onFrame = inBox && (x == 1 || x == 4 || y == 1 || y == 4);
            EXPECT_EQ(canvas.at(x, y), onFrame ? rgb(0, 255, 0) : rgb(0, 0, 0)) << x << "," << y;
        }
}

// A bottom-up BMP file with a colour table for the depths below 24.
void writeBmp(const std::filesystem::path& path, int bits, int width, int height,
              const std::vector<std::uint32_t>& palette, const std::vector<std::uint8_t>& rows) {
    const std::uint32_t tableSize = std::uint32_t(palette.size() * 4);
    // The 14-byte file header, the 40-byte information header and four bytes for each palette
    // entry: a two-colour file has its pixels at 54 + 8 = 62.
    const std::uint32_t offset = 14 + 40 + tableSize;
    std::vector<std::uint8_t> file(offset);
    // Writes the value lowest byte first, as BMP stores numbers: 62 in four bytes becomes 3E 00 00
    // 00. Fields never put stay zero, which for the compression field means plain uncompressed
    // rows.
    auto put = [&](std::size_t at, std::uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i) file[at + i] = std::uint8_t(value >> (8 * i));
    };
    file[0] = 'B';
    file[1] = 'M';
    put(2, offset + std::uint32_t(rows.size()), 4);
    put(10, offset, 4);
    put(14, 40, 4);
    put(18, std::uint32_t(width), 4);
    // A positive height means bottom-up, so the first row in `rows` is the lowest of the picture.
    // Callers pad each row to a multiple of four bytes themselves.
    put(22, std::uint32_t(height), 4);
    put(26, 1, 2);
    put(28, std::uint32_t(bits), 2);
    put(46, std::uint32_t(palette.size()), 4);
    for (std::size_t i = 0; i < palette.size(); ++i) put(54 + 4 * i, palette[i], 4);
    file.insert(file.end(), rows.begin(), rows.end());
    // The stream is a temporary, closed at the end of this statement, so the file is complete
    // before the caller loads it.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(file.data()), std::streamsize(file.size()));
}

TEST(Bitmaps, PictureFilesOfEveryDepthLoadAsTheirColoursWithoutTheClearKey) {
    const support::TestFolder folder;
    const std::string path = (folder.path / "picture.bmp").string();
    // Two pixels, left then right; rows padded to four bytes; palette entries are 0x00RRGGBB.
    const struct {
        int bits;
        std::vector<std::uint32_t> palette;
        // The 1-bit row 0x40 is 01000000 in binary, giving entry 0 on the left and entry 1 on the
        // right. The 24-bit row stores blue, green, red, so 30 20 10 reads as rgb(0x10, 0x20,
        // 0x30), and its last two bytes are padding.
        std::vector<std::uint8_t> row;
        // A pixel of exactly 255,0,255 is expected as 254,0,255: left alone it would turn into a
        // see-through hole in a layered window.
        Colour left, right;
    } cases[] = {
        {1, {0x000000, 0xFFFFFF}, {0x40, 0, 0, 0}, rgb(0, 0, 0), rgb(255, 255, 255)},
        {8, {0x102030, 0xFF00FF}, {0, 1, 0, 0}, rgb(0x10, 0x20, 0x30), rgb(254, 0, 255)},
        {24, {}, {0x30, 0x20, 0x10, 0xFF, 0x00, 0xFF, 0, 0}, rgb(0x10, 0x20, 0x30), rgb(254, 0, 255)},
    };
    for (const auto& c : cases) {
        writeBmp(path, c.bits, 2, 1, c.palette, c.row);
        platform::Bitmap picture = platform::loadImageFile(path.c_str());
        ASSERT_NE(picture, nullptr) << c.bits << " bits";
        EXPECT_EQ(platform::bitmapSize(picture).width, 2);
        EXPECT_EQ(platform::bitmapSize(picture).height, 1);
        platform::Dc dc = platform::createCompatibleDC(nullptr);
        platform::selectBitmap(dc, picture);
        // Green text and blue background on the source context must not leak into the copy: the
        // 1-bit picture has to come out in its palette's black and white.
        platform::setTextColour(dc, rgb(0, 255, 0));
        SetBkColor(win32::hdc(dc), rgb(0, 0, 255));
        // The starting colour matches none of the expected ones, so a copy that does nothing
        // fails.
        Canvas copy(2, 1, rgb(1, 2, 3));
        platform::bitBlt(copy.dc, 0, 0, 2, 1, dc, 0, 0, Rop::SrcCopy);
        EXPECT_EQ(copy.at(0, 0), c.left) << c.bits << " bits";
        EXPECT_EQ(copy.at(1, 0), c.right) << c.bits << " bits";
        platform::deleteDC(dc);
        platform::deleteBitmap(picture);
    }
    // With the file gone, the same path must give null rather than a picture left from before.
    std::filesystem::remove(path);
    EXPECT_EQ(platform::loadImageFile(path.c_str()), nullptr);
}

// The game stretches BACK.BMP to the work area: a file comes at no more than that at the device scale, whatever its
// header claims; the PNG claiming 16384 square, which would decode whole, is refused.
TEST(Bitmaps, APictureFileComesAtNoMoreThanItsTargetAtTheDeviceScale) {
    const support::TestFolder folder;
    const std::string path = (folder.path / "large.bmp").string();
    const int s = win32::toDevice(1);   // runs at 1 and 2
    const auto writeBytes = [&](const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; };
    // Loads the file for a target size, reads its top left pixel when asked and frees everything.
    // A refused file gives a null picture, which comes out as size zero with nothing to copy, so
    // callers test the width for 0.
    const auto loadedSize = [&](platform::Size target, Colour* first) {
        platform::Bitmap picture = platform::loadImageFile(path.c_str(), target);
        const platform::Size size = platform::bitmapSize(picture);
        platform::Dc dc = platform::createCompatibleDC(nullptr);
        platform::selectBitmap(dc, picture);
        Canvas copy(1, 1, rgb(1, 2, 3));
        platform::bitBlt(copy.dc, 0, 0, 1, 1, dc, 0, 0, Rop::SrcCopy);
        if (first) *first = copy.at(0, 0);
        platform::deleteDC(dc);
        platform::deleteBitmap(picture);
        return size;
    };
    Colour first = 0;
    writeBytes(support::hugeRunLengthBmp());
    platform::Size size = loadedSize({640, 480}, &first);
    // At scale 2 the 16384-pixel side comes down to 1280 and 960, not 640 and 480, so the picture
    // stays sharp on the device.
    EXPECT_EQ(size.width, 640 * s);
    EXPECT_EQ(size.height, 480 * s);
    EXPECT_EQ(first, rgb(255, 0, 0)) << "every pixel of the 120-byte picture is its first colour";
    writeBytes(support::hugePng());
    EXPECT_EQ(loadedSize({640, 480}, nullptr).width, 0);
    // Eight pixels, dark to light; a target of 2 x 1 keeps two of them at scale 1, four at 2.
    std::vector<std::uint8_t> rows;
    // Sixteen grey pixels in two equal rows of 0, 30, 60 up to 210. Eight pixels of three bytes
    // make 24, already a multiple of four, so no padding is needed.
    for (int i = 0; i < 16; ++i) rows.insert(rows.end(), 3, std::uint8_t(i % 8 * 30));
    writeBmp(path, 24, 8, 2, {}, rows);
    size = loadedSize({2, 1}, &first);
    EXPECT_EQ(size.width, 2 * s);
    EXPECT_EQ(size.height, s);
    // At scale 1 each kept pixel stands for four, and the middle of the first group is pixel 2,
    // grey 60. At scale 2 it stands for two, and the middle is pixel 1, grey 30.
    EXPECT_EQ(first, rgb(60 / s, 60 / s, 60 / s)) << "the pixel nearest to where the first lands";
}

TEST(Bitmaps, ARelativePictureNameIsLookedForBesideTheProgramToo) {
    char program[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, program, MAX_PATH);
    const std::filesystem::path besideProgram = std::filesystem::path(program).parent_path() / "SWISHTEST.BMP";
    writeBmp(besideProgram.string(), 24, 2, 1, {}, {0x30, 0x20, 0x10, 0, 0, 0, 0, 0});
    const std::filesystem::path before = std::filesystem::current_path();
    // Leaving the current folder makes sure the bare name can only be found beside the program.
    std::filesystem::current_path(std::filesystem::temp_directory_path());
    platform::Bitmap picture = platform::loadImageFile("SWISHTEST.BMP");
    // The current folder belongs to the whole process, so it is put back before anything is
    // checked; later tests would otherwise resolve relative names elsewhere.
    std::filesystem::current_path(before);
    std::filesystem::remove(besideProgram);
    EXPECT_EQ(platform::bitmapSize(picture).width, 2);
    platform::deleteBitmap(picture);
}

// Paths cross the platform interface in UTF-8; the code page here (1252) has no Greek letters.
TEST(Bitmaps, APicturePathIsUtf8WhateverTheCodePage) {
    const std::u8string folderName = u8"\u03A9\u03BC\u03AD\u03B3\u03B1 \u00DCn\u00EF";
    const support::TestFolder scratch;
    const std::filesystem::path folder = scratch.path / folderName;
    std::filesystem::create_directories(folder);
    writeBmp(folder / "BACK.BMP", 24, 2, 1, {}, {0x30, 0x20, 0x10, 0, 0, 0, 0, 0});
    // The folder's UTF-8 bytes are joined by hand. Going through the path's own string() would
    // convert them to the code page, which cannot hold the Greek letters.
    const std::string path = scratch.path.string() + "\\" + std::string(folderName.begin(), folderName.end()) + "\\BACK.BMP";
    platform::Bitmap picture = platform::loadImageFile(path.c_str());
    EXPECT_EQ(platform::bitmapSize(picture).width, 2);
    platform::deleteBitmap(picture);
}

TEST(Browser, TheInstalledPagesAreTheSiteFolderBesideTheProgramWhenItHoldsItsIndexPage) {
    char program[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, program, MAX_PATH);
    const std::filesystem::path site = std::filesystem::path(program).parent_path() / "site";
    // The test deletes this folder with all its contents at the end, so it must stop here if one
    // already exists.
    ASSERT_FALSE(std::filesystem::exists(site));
    std::filesystem::create_directory(site);
    EXPECT_EQ(platform::installedSiteFolder(), "") << "a folder without its index page";
    std::ofstream(site / "index.html") << "<!DOCTYPE html>";
    const std::string found = platform::installedSiteFolder();
    // Removed before the check, so a failure does not leave a folder that stops the next run at
    // the assertion above.
    std::filesystem::remove_all(site);
    EXPECT_EQ(std::filesystem::path(found), site);
}

// The shell does not read a file address's escapes as UTF-8, so a page goes to it as its path.
TEST(Browser, AFileAddressIsTheLocalPathItsUtf8EscapesSpell) {
    // Escapes become bytes first and the bytes are then read as UTF-8: %C3%9C is U+00DC, while %C3
    // alone is an incomplete sequence and is refused. Four slashes name a network share, but a
    // host after two slashes is not accepted.
    const struct {
        const char* address;
        // Empty when the address does not name a local path: another scheme, a broken escape or an
        // escaped control character.
        std::optional<std::wstring> path;
    } cases[] = {
        {"file:///C:/Spiele/%C3%9Cn%C3%AFc%C3%B6d%C3%A9/site/Transfer.htm",
         L"C:\\Spiele\\\u00DCn\u00EFc\u00F6d\u00E9\\site\\Transfer.htm"},
        {"file:///C:/My%20Games/site/index.html", L"C:\\My Games\\site\\index.html"},
        {"file:////server/share/site/index.html", L"\\\\server\\share\\site\\index.html"},
        // An escaped zero would cut the path short of the ending that made it a page.
        {"file:///C:/Windows/notepad.exe%00.htm", std::nullopt},
        {"file:///C:/site/%0D%0A.htm", std::nullopt},
        {"file:///C:/site/bad%zz.htm", std::nullopt},
        {"file:///C:/site/cut%4", std::nullopt},
        {"file:///C:/site/%C3.htm", std::nullopt},   // not UTF-8
        {"file://host/site/index.html", std::nullopt},
        {"https://example.org/Transfer.htm", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(win32::localPathOf(c.address), c.path) << c.address;
}

TEST(Text, FontsHaveTheirCellHeightAndDrawUnblendedOnATransparentBackground) {
    for (const char* face : {"Courier New", "Times New Roman"}) {
        // A positive height asks for the whole cell, not just the letters, so the metrics must
        // report 22 exactly.
        platform::Font font = platform::createFont(22, 0, 700, false, face);
        ASSERT_NE(font, nullptr);
        Canvas canvas(60, 30, rgb(0, 0, 255));
        platform::Font previous = platform::selectFont(canvas.dc, font);
        EXPECT_EQ(platform::textMetrics(canvas.dc).height, 22) << face;
        EXPECT_GT(platform::textMetrics(canvas.dc).averageCharWidth, 0) << face;
        platform::setBkMode(canvas.dc, platform::BkMode::Transparent);
        platform::setTextColour(canvas.dc, rgb(255, 255, 0));
        platform::textOut(canvas.dc, 2, 2, "WM", 2);
        int textPixels = 0;
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 60; ++x) {
                const Colour pixel = canvas.at(x, y);
                // Each pixel is either background or text colour. Smoothed edges would be
                // in-between colours, which on a layered window would show as a fringe around the
                // letters.
                ASSERT_TRUE(pixel == rgb(0, 0, 255) || pixel == rgb(255, 255, 0)) << face << " at " << x << "," << y;
                textPixels += pixel == rgb(255, 255, 0);
            }
        EXPECT_GT(textPixels, 20) << face;
        // GDI does not delete a font while a context holds it, so the old one is selected back
        // first.
        platform::selectFont(canvas.dc, previous);
        platform::deleteFont(font);
    }
}

// The game's procedure as the backend calls it: every message, with its numbers as Win32 has them.
std::vector<platform::Message> received;

// Records the message before acting on it, so even those sent during window creation are in the
// list. Destroying a window posts a quit with code 7, which the closing test finds again in
// WM_QUIT; everything else is left to the default procedure.
platform::LResult recordingProc(platform::Window window, std::uint32_t message, platform::WParam wParam,
                                platform::LParam lParam) {
    received.push_back({window, message, wParam, lParam});
    if (message == platform::WmDestroy) platform::postQuitMessage(7);
    return platform::defWindowProc(window, message, wParam, lParam);
}

// Looks through all windows' messages, so a test that cares which window got one must compare the
// entry itself.
bool receivedMessage(std::uint32_t message) {
    for (const auto& m : received)
        if (m.message == message) return true;
    return false;
}

// Registers the window class once for the suite, because Win32 refuses a second class of the same
// name. Each test starts with an empty message list, and windows made through make() are destroyed
// after it.
class WindowTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        ASSERT_TRUE(platform::registerClass("SwishboxTest", recordingProc, platform::programInstance(), nullptr,
                                            platform::ClassBrush::Null));
    }
    void SetUp() override { received.clear(); }
    void TearDown() override {
        for (platform::Window window : windows) DestroyWindow(reinterpret_cast<HWND>(window));
        // Destroying the windows makes recordingProc post a quit. It has to be taken out here, or
        // the next test's getMessage would end at once.
        drainQueue();
    }
    platform::Window make(const char* title, platform::WindowStyle style, int x, int y, int width, int height) {
        platform::Window window = platform::createWindow("SwishboxTest", title, style, x, y, width, height,
                                                         platform::programInstance());
        windows.push_back(window);
        return window;
    }
    static void drainQueue() {
        // Peeking never waits, so this ends as soon as the queue is empty; a blocking read would
        // hang when there is nothing left.
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
    }
    std::vector<platform::Window> windows;
};

// Until the game picks a font, labels come in the context's own: 16 pixels high at every DPI, for the game's scale
// already sizes them (the stock font grows with the system's DPI; the suite runs at 144 dpi too).
TEST_F(WindowTest, LabelsWithoutAChosenFontHaveTheSameCellAtEveryDpi) {
    platform::Window window = make("Labels", platform::WindowStyle::Popup, 10, 10, 60, 30);
    platform::Dc windowDc = platform::getDC(window);
    EXPECT_EQ(platform::textMetrics(windowDc).height, 16) << "a window context";
    platform::releaseDC(window, windowDc);
    Canvas canvas(60, 30, rgb(255, 255, 255));
    const platform::TextMetrics metrics = platform::textMetrics(canvas.dc);
    EXPECT_EQ(metrics.height, 16) << "a memory context";
    EXPECT_EQ(metrics.averageCharWidth, 7) << "a memory context";
    platform::setBkMode(canvas.dc, platform::BkMode::Transparent);
    platform::setTextColour(canvas.dc, rgb(0, 0, 0));
    platform::textOut(canvas.dc, 0, 0, "H", 1);
    int inkedRows = 0;
    for (int y = 0; y < 30; ++y) {
        bool inked = false;
        // Marks a row as soon as one of its pixels is black, so the count gives the height of the
        // letter and not its amount of ink.
        for (int x = 0; x < 60; ++x) inked = inked || canvas.at(x, y) == rgb(0, 0, 0);
        inkedRows += inked;
    }
    EXPECT_GE(inkedRows, 10);
    EXPECT_LE(inkedRows, 13) << "the capital stands within the ascent of a 16-pixel cell";
}

// Reads the window's own pixels through a window context.
std::vector<Colour> windowPixels(platform::Window window, const std::vector<POINT>& points) {
    std::vector<Colour> pixels;
    // One context serves all the points and is released before returning, so the tests can draw or
    // move the window right afterwards.
    platform::Dc dc = platform::getDC(window);
    for (const POINT& p : points) pixels.push_back(pixelAt(dc, p.x, p.y));
    platform::releaseDC(window, dc);
    return pixels;
}

TEST_F(WindowTest, LayeredWindowStartsClearAndReadsBackWhatWasDrawn) {
    platform::Window window = make("Ball", platform::WindowStyle::ToolPopup, 100, 120, 40, 30);
    EXPECT_TRUE(receivedMessage(platform::WmCreate)) << "before createWindow returns";
    platform::showWindow(window, platform::ShowCommand::Show);
    EXPECT_NE(GetWindowLongPtrA(reinterpret_cast<HWND>(window), GWL_EXSTYLE) & WS_EX_LAYERED, 0);
    // The first and last pixel of the 40 x 30 area and its middle all hold the key before anything
    // is drawn.
    EXPECT_EQ(windowPixels(window, {{0, 0}, {39, 29}, {20, 15}}), (std::vector<Colour>{clearKey, clearKey, clearKey}));

    const Sprite sprite;
    platform::Dc dc = platform::getDC(window);
    sprite.drawOnto(dc, 10, 10);
    platform::releaseDC(window, dc);
    // With the sprite at (10,10), pixel (12,12) is the crossing of its arms, (10,10) and (14,14)
    // are its transparent corners and (9,9) lies just outside.
    EXPECT_EQ(windowPixels(window, {{12, 12}, {10, 10}, {14, 14}, {9, 9}}),
              (std::vector<Colour>{sprite.picture.at(2, 2), clearKey, clearKey, clearKey}));
    EXPECT_EQ(windowPixels(window, {{12, 10}, {10, 12}}),
              (std::vector<Colour>{sprite.picture.at(2, 0), sprite.picture.at(0, 2)}));
}

TEST_F(WindowTest, MovingOrResizingShowsClearAgainAndAStillWindowKeepsItsPixels) {
    platform::Window window = make("Ball", platform::WindowStyle::ToolPopup, 100, 120, 40, 30);
    platform::showWindow(window, platform::ShowCommand::Show);
    // The moves run one after another and each is judged against the one before, so their order
    // matters: the second changes only x from 100 to 130, the third only the size.
    const struct {
        int x, y, width, height;
        bool keeps;
    } moves[] = {
        {100, 120, 40, 30, true},    // the same place and size
        {130, 120, 40, 30, false},   // moved only
        {130, 120, 50, 35, false},   // resized only
        {10, 10, 20, 20, false},
    };
    for (const auto& move : moves) {
        platform::Dc dc = platform::getDC(window);
        // Painted afresh before each move, so a clear pixel afterwards can only come from that
        // move.
        platform::fillRect(dc, {0, 0, 10, 10}, rgb(0, 128, 0));
        platform::releaseDC(window, dc);
        platform::moveWindow(window, move.x, move.y, move.width, move.height, true);
        EXPECT_EQ(windowPixels(window, {{5, 5}})[0], move.keeps ? rgb(0, 128, 0) : clearKey)
            << move.x << "," << move.y << " " << move.width << "x" << move.height;
    }
    EXPECT_TRUE(platform::getUpdateRect(window, nullptr)) << "a repainted move invalidates";
    // A null rectangle validates the whole window, so the partial area asked for next is the only
    // one reported.
    platform::validateRect(window, nullptr);
    EXPECT_FALSE(platform::getUpdateRect(window, nullptr));
    const platform::Rect part = {2, 3, 8, 9};
    platform::invalidateRect(window, &part, false);
    platform::Rect update;
    ASSERT_TRUE(platform::getUpdateRect(window, &update));
    EXPECT_EQ(update.left, 2);
    EXPECT_EQ(update.bottom, 9);
}

// Wine puts a window's pixels on the X screen while the program handles its messages, as a game loop does.
// The point is in the game's pixels.
Colour screenPixelOnceSettled(int x, int y, Colour awaited) {
    // The screen is read with plain Win32 calls, which count device pixels, so the point is
    // converted once here.
    x = win32::toDevice(x);
    y = win32::toDevice(y);
    HDC screen = GetDC(nullptr);
    Colour pixel = Colour(GetPixel(screen, x, y));
    // Pumps and sleeps 10 ms up to 100 times, about a second. It returns the last colour seen even
    // when the awaited one never came, so the caller's failure shows what was there instead.
    for (int attempt = 0; attempt < 100 && pixel != awaited; ++attempt) {
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
        platform::sleepMs(10);
        pixel = Colour(GetPixel(screen, x, y));
    }
    ReleaseDC(nullptr, screen);
    return pixel;
}

// The key lets the screen through; the screen context shows what lies beneath, not the key.
TEST_F(WindowTest, ClearPixelsAreSeeThroughOnTheScreenAndDrawnOnesAreNot) {
    platform::Window window = make("Ball", platform::WindowStyle::ToolPopup, 200, 200, 40, 40);
    platform::showWindow(window, platform::ShowCommand::Show);
    platform::Dc dc = platform::getDC(window);
    // Pixels 10 to 29 are filled, which is 210 to 229 on the screen: 220 falls in the green part
    // and 202 in the clear margin.
    platform::fillRect(dc, {10, 10, 30, 30}, rgb(0, 200, 0));
    platform::releaseDC(window, dc);
    // Waiting for the drawn pixel first proves that the window has reached the screen; only then
    // does the look at the clear pixel mean anything.
    EXPECT_EQ(screenPixelOnceSettled(220, 220, rgb(0, 200, 0)), rgb(0, 200, 0));
    HDC screen = GetDC(nullptr);
    EXPECT_NE(Colour(GetPixel(screen, win32::toDevice(202), win32::toDevice(202))), clearKey);
    ReleaseDC(nullptr, screen);
}

TEST_F(WindowTest, ACaptureOfTheScreenIsWhatTheWindowShowsWhenItNextGrows) {
    // One pixel in the corner, so that this window does not cover the one to be captured.
    platform::Window window = make("Ball", platform::WindowStyle::ToolPopup, 0, 0, 1, 1);
    platform::Window other = make("Net", platform::WindowStyle::ToolPopup, 300, 300, 60, 60);
    platform::showWindow(window, platform::ShowCommand::Show);
    platform::showWindow(other, platform::ShowCommand::Show);
    platform::Dc dc = platform::getDC(other);
    platform::fillRect(dc, {0, 0, 60, 60}, rgb(10, 90, 170));
    platform::releaseDC(other, dc);
    // The capture takes what the screen shows at that moment, so the other window must really be
    // visible before going on.
    ASSERT_EQ(screenPixelOnceSettled(330, 330, rgb(10, 90, 170)), rgb(10, 90, 170));

    platform::captureScreenInto(window);
    // Hidden before the growth, so its colour at (330,330) can only come from the capture and not
    // from the live screen.
    platform::showWindow(other, platform::ShowCommand::Hide);
    platform::moveWindow(window, 0, 0, 0, 0, true);
    platform::moveWindow(window, 0, 0, 400, 400, true);
    EXPECT_EQ(windowPixels(window, {{330, 330}})[0], rgb(10, 90, 170)) << "the screen as it was at the capture, "
                                                                         "kept through a collapse";
    // One pixel taller counts as a second growth, by which time the capture is used up and the
    // window starts clear again.
    platform::moveWindow(window, 0, 0, 400, 401, true);
    EXPECT_EQ(windowPixels(window, {{330, 330}})[0], clearKey) << "a capture serves one growth only";
}

// Walks the z-order upwards from `lower`: true when `upper` lies above `lower`.
bool isAbove(platform::Window upper, platform::Window lower) {
    // GW_HWNDPREV steps to the next window above and gives null at the top, which ends the walk.
    for (HWND h = GetWindow(reinterpret_cast<HWND>(lower), GW_HWNDPREV); h; h = GetWindow(h, GW_HWNDPREV))
        if (h == reinterpret_cast<HWND>(upper)) return true;
    return false;
}

TEST_F(WindowTest, TheFirstWindowStaysAboveTheToolWindowAndBothAboveOthers) {
    platform::Window ball = make("Ball", platform::WindowStyle::Popup, 50, 50, 20, 20);
    platform::Window net = make("Net", platform::WindowStyle::ToolPopup, 60, 60, 20, 20);
    platform::showWindow(ball, platform::ShowCommand::ShowNormal);
    platform::showWindow(net, platform::ShowCommand::Show);
    EXPECT_TRUE(isAbove(ball, net));
    // Showing a window again can bring it to the front, so the order is checked once more after a
    // hide and show.
    platform::showWindow(net, platform::ShowCommand::Hide);
    platform::showWindow(net, platform::ShowCommand::Show);
    EXPECT_TRUE(isAbove(ball, net));
    EXPECT_NE(GetWindowLongPtrA(reinterpret_cast<HWND>(net), GWL_EXSTYLE) & WS_EX_TOOLWINDOW, 0);
    EXPECT_EQ(GetForegroundWindow(), reinterpret_cast<HWND>(ball)) << "showing the tool window left the ball active";
    EXPECT_NE(GetWindowLongPtrA(reinterpret_cast<HWND>(ball), GWL_EXSTYLE) & WS_EX_TOPMOST, 0);
    EXPECT_NE(GetWindowLongPtrA(reinterpret_cast<HWND>(net), GWL_EXSTYLE) & WS_EX_TOPMOST, 0);
}

TEST_F(WindowTest, MessagesReachTheGameProcedureWithTheirWin32NumbersAndPacking) {
    platform::Window window = make("Ball", platform::WindowStyle::Popup, 50, 50, 20, 20);
    // Messages from creating the window are cleared away, so exactly one entry is expected after
    // the click.
    drainQueue();
    received.clear();
    // Windows carries signed 16-bit screen coordinates: at a scale the game's reach is that much shorter.
    const int x = win32::deviceScale() == platform::unitScale ? 40000 : 16000;
    // 40000 does not fit a signed 16-bit coordinate, whose limit is 32767, so this shows that the
    // packing keeps wider values. At scale 2 the point 16000 becomes 32000, which still fits.
    const platform::LParam point = platform::makePointParam(x, 17);
    platform::postMessage(window, platform::WmLButtonDown, platform::MkLButton, point);
    platform::Message message;
    ASSERT_TRUE(platform::peekMessage(message));
    EXPECT_EQ(message.message, std::uint32_t(WM_LBUTTONDOWN));
    ASSERT_TRUE(platform::getMessage(message)) << "the peek left it in the queue";
    platform::dispatchMessage(message);
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].window, window);
    EXPECT_EQ(received[0].wParam, platform::WParam(MK_LBUTTON));
    EXPECT_EQ(platform::pointParamX(received[0].lParam), x);
    EXPECT_EQ(platform::pointParamY(received[0].lParam), 17);

    // Closing runs the whole chain: the default procedure destroys the window, recordingProc
    // answers the destroy message with a quit of 7, and getMessage then returns false with that
    // code in wParam.
    platform::postMessage(window, platform::WmClose, 0, 0);
    while (platform::getMessage(message)) platform::dispatchMessage(message);
    EXPECT_EQ(message.message, std::uint32_t(WM_QUIT));
    EXPECT_EQ(message.wParam, 7u) << "the exit code";
    EXPECT_TRUE(receivedMessage(platform::WmDestroy)) << "the default procedure destroys on close";
    EXPECT_FALSE(IsWindow(reinterpret_cast<HWND>(window)));
    // The window is already gone, so TearDown must not be left a dead handle to destroy.
    windows.clear();
}

// Pumps the queue for up to `limitMs` until the game's procedure has seen `message` with `wParam`.
bool receivedWithin(std::uint32_t message, platform::WParam wParam, int limitMs) {
    // The list is searched before each pump, so a message that came in earlier is found without
    // waiting. Only the 10 ms sleeps are counted, so the real time can run somewhat over the
    // limit.
    for (int waited = 0; waited < limitMs; waited += 10) {
        for (const auto& m : received)
            if (m.message == message && m.wParam == wParam) return true;
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
        platform::sleepMs(10);
    }
    return false;
}

// Another program's window covering the monitor in the foreground (SWISHBOX_FULL_SCREEN_PROGRAM, for 1.5 s), then gone.
TEST_F(WindowTest, OurWindowsAreToldWhenAnotherProgramIsFullScreenAndWhenNotAnyMore) {
    const char* program = std::getenv("SWISHBOX_FULL_SCREEN_PROGRAM");
    // The test needs a helper program named in the environment and stops here when it is not set.
    ASSERT_NE(program, nullptr);
    platform::Window ball = make("Ball", platform::WindowStyle::Popup, 50, 50, 20, 20);
    platform::showWindow(ball, platform::ShowCommand::ShowNormal);
    drainQueue();
    received.clear();
    // The quotes keep a path with spaces in one piece, and 1500 tells the program how many
    // milliseconds to stay.
    std::string commandLine = std::string("\"") + program + "\" 1500";
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process = {};
    ASSERT_TRUE(CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process));
    // The first wait covers the other program's start and its window going up; the second has to
    // outlast its 1.5 seconds on the screen, hence the longer limit.
    EXPECT_TRUE(receivedWithin(platform::WmOtherFullScreen, 1, 2500));
    EXPECT_TRUE(receivedWithin(platform::WmOtherFullScreen, 0, 5000));
    // Waits for the program to end, so its window does not cover those of the tests that follow.
    // Both handles from CreateProcess must be closed, or they stay open until this process ends.
    WaitForSingleObject(process.hProcess, 5000);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
}

TEST_F(WindowTest, WaitingForAMessageReturnsForOneAlreadySeen) {
    platform::Window window = make("Ball", platform::WindowStyle::Popup, 50, 50, 20, 20);
    drainQueue();
    platform::postMessage(window, platform::WmKeyDown, platform::VkEscape, 0);
    platform::Message message;
    ASSERT_TRUE(platform::peekMessage(message));
    // Win32's own WaitMessage ignores messages that a peek has already seen and would sleep on
    // here. A backend that only passes the call on would make this test hang, not fail.
    platform::waitMessage(platform::waitForever);
    ASSERT_TRUE(platform::getMessage(message));
    EXPECT_EQ(message.wParam, platform::WParam(VK_ESCAPE));
}

TEST(Clock, WaitsLastAtLeastTheirDuration) {
    for (const std::uint32_t duration : {0u, 1u, 16u, 40u}) {
        const std::uint32_t start = platform::tickCount();
        platform::waitUntil(start, duration);
        // Unsigned subtraction gives the right span even when the tick count wraps round to zero
        // between the two readings.
        EXPECT_GE(platform::tickCount() - start, duration);
    }
    platform::waitUntil(platform::tickCount() - 1000, 15);   // long past: returns at once
}

std::string clipboardText() {
    std::string text;
    if (!OpenClipboard(nullptr)) return "(clipboard busy)";
    // The handle belongs to the clipboard, so it is only locked and copied, never freed. The copy
    // is made before unlocking, as the pointer is not valid afterwards.
    if (HANDLE data = GetClipboardData(CF_TEXT)) {
        text = static_cast<const char*>(GlobalLock(data));
        GlobalUnlock(data);
    }
    CloseClipboard();
    return text;
}

TEST(Clipboard, HoldsThePlainTextGiven) {
    // The second text has bytes above 0x7F, which must come back unchanged and not as UTF-8 or
    // question marks.
    for (const char* text : {"&KWZ211ABCDEFGHIJKLM.~00000~....STEP 2 Done.", "caf\xE9 na\xEFve", ""}) {
        platform::setClipboardText(text);
        EXPECT_EQ(clipboardText(), text);
    }
}

}  // namespace
