// The Windows backend at a device scale: the game keeps its own pixels while windows, pictures, text, the
// cursor and mouse messages are at the screen's. DeviceScale runs with SWISHBOX_SCALE at 1.25, 1.5, 2 and 3 (see
// CMakeLists.txt).
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdint>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <numeric>
#include <string>
#include <vector>

#include "platform/common/device_scale.h"
#include "platform/common/point_param.h"
#include "platform/draw.h"
#include "platform/win32/handles.h"
#include "platform/win32/png_decoder.h"
#include "platform/window.h"
#include "tests/support/test_folder.h"
#include "tests/win32/canvas.h"

namespace {

using platform::Colour;
using platform::rgb;

// Without a usable setting the dpi over 96 decides: 110 / 96 is about 1.15 and gives 1.25, 216 /
// 96 is 2.25 and gives 2.5, and 384 / 96 would be 4 but stops at 3. A dpi of 0 gives 1. A setting
// above 3 is cut to 3, while 0, -1 and 1.5x are passed over, so the dpi decides there too.
TEST(ScaleChoice, FollowsTheMonitorUnlessThePlayerSetsIt) {
    const struct {
        const char* setting;
        double dpi;
        double scale;
    } cases[] = {
        {nullptr, 0, 1},     {nullptr, 96, 1},    {nullptr, 110, 1.25}, {nullptr, 120, 1.25}, {nullptr, 144, 1.5},
        {nullptr, 168, 1.75}, {nullptr, 192, 2},  {nullptr, 216, 2.5},  {nullptr, 240, 2.5},  {nullptr, 288, 3},
        {nullptr, 384, 3},   {"", 192, 2},        {"1", 192, 1},        {"1.5", 96, 1.5},     {"1.25", 192, 1.25},
        {"2", 96, 2},        {"5", 96, 3},        {"0", 144, 1.5},      {"-1", 288, 3},       {"1.5x", 120, 1.25},
    };
    // The factors are whole quarters, which a double holds exactly, so they can be compared for
    // equality.
    for (const auto& c : cases)
        EXPECT_EQ(platform::factorOf(win32::chooseScale(c.setting, c.dpi)), c.scale)
            << "SWISHBOX_SCALE " << (c.setting ? c.setting : "unset") << ", " << c.dpi << " dpi";
}

// The screen's edge of a game edge at the device scale.
int dev(int game) { return win32::toDevice(game); }

// A view of a bitmap's memory, top row first with no padding between rows. It does not own the
// pixels, so it must be taken again once the bitmap is deleted or made again at another scale.
struct DevicePixels {
    int width = 0, height = 0;
    const DWORD* pixels = nullptr;
    Colour at(int x, int y) const {
        // A pixel is 0x00RRGGBB: 0x00C80000 reads as 200, 0, 0. The top byte is dropped, so it
        // plays no part in comparisons. There is no range check: x and y must lie inside the
        // picture.
        const DWORD pixel = pixels[std::size_t(y) * std::size_t(width) + std::size_t(x)];
        return rgb(int(pixel >> 16) & 0xFF, int(pixel >> 8) & 0xFF, int(pixel) & 0xFF);
    }
};

// The screen pixels behind a bitmap of ours, as the system holds them.
DevicePixels devicePixels(platform::Bitmap bitmap) {
    // GDI may hold drawing calls back in a batch. They must be carried out before the memory is
    // read directly.
    GdiFlush();
    // Zeroed first: if GetObjectA fills nothing in, the result is a 0 x 0 picture with null
    // pixels.
    DIBSECTION section = {};
    GetObjectA(win32::hbitmap(bitmap), sizeof section, &section);
    return {int(section.dsBm.bmWidth), int(section.dsBm.bmHeight), static_cast<const DWORD*>(section.dsBm.bmBits)};
}

using wintest::Canvas;

// The first screen pixel of the game pixel that screen pixel `device` belongs to.
int blockStart(int device) { return dev(platform::gamePixelAt(device, win32::deviceScale())); }

// Each game pixel is a block of screen pixels of one colour.
void expectWholeBlocks(const DevicePixels& device) {
    // Each pixel is compared with the first one of its block: at scale 2, screen pixel 3 belongs
    // to game pixel 1, whose block starts at 2. At 1.5 the blocks are not all equally wide, so
    // their starts have to be worked out from the edges. The assertion leaves this helper at the
    // first mismatch, but the calling test goes on.
    for (int y = 0; y < device.height; ++y)
        for (int x = 0; x < device.width; ++x)
            ASSERT_EQ(device.at(x, y), device.at(blockStart(x), blockStart(y))) << "screen pixel " << x << "," << y;
}

// Tests that need a scale other than 1. At 1 a game pixel is a screen pixel, and many of the
// expectations below would hold without any scaling being done.
class DeviceScale : public ::testing::Test {
protected:
    // A fatal failure in SetUp keeps the test body from running.
    void SetUp() override { ASSERT_NE(win32::deviceScale(), platform::unitScale) << "runs with SWISHBOX_SCALE above 1"; }
};

TEST_F(DeviceScale, BitmapsHaveTheGamesSizeAndDrawingFillsWholeSquares) {
    Canvas canvas(10, 8, rgb(0, 0, 0));
    EXPECT_EQ(platform::bitmapSize(canvas.bitmap).width, 10);
    EXPECT_EQ(platform::bitmapSize(canvas.bitmap).height, 8);
    // Taken before anything is drawn: it points at the bitmap's own memory, so the drawing below
    // is read through it.
    const DevicePixels device = devicePixels(canvas.bitmap);
    // The size is asserted, since the pixel reads below would leave the memory of a smaller
    // bitmap.
    ASSERT_EQ(device.width, dev(10));
    ASSERT_EQ(device.height, dev(8));

    // Right and bottom are exclusive: game pixels 1 to 3 across and 1 to 2 down. At scale 2 that
    // is screen pixels 2 to 7 and 2 to 5, so (7, 5) is the last red one and (8, 6) is black again.
    platform::fillRect(canvas.dc, {1, 1, 4, 3}, rgb(200, 0, 0));
    platform::frameRect(canvas.dc, {5, 1, 9, 7}, rgb(0, 200, 0));
    platform::setPixel(canvas.dc, 2, 5, rgb(0, 0, 200));
    expectWholeBlocks(device);
    EXPECT_EQ(device.at(dev(1), dev(1)), rgb(200, 0, 0));
    EXPECT_EQ(device.at(dev(4) - 1, dev(3) - 1), rgb(200, 0, 0));
    EXPECT_EQ(device.at(dev(4), dev(3)), rgb(0, 0, 0));
    EXPECT_EQ(device.at(dev(5), dev(1)), rgb(0, 200, 0)) << "the frame is one game pixel wide";
    EXPECT_EQ(device.at(dev(6) - 1, dev(2) - 1), rgb(0, 200, 0));
    // Game pixel (6, 2) is the first one inside the frame. At scale 3 the green covers screen
    // columns 15 to 17 and column 18 is black.
    EXPECT_EQ(device.at(dev(6), dev(2)), rgb(0, 0, 0));
    EXPECT_EQ(device.at(dev(2), dev(5)), rgb(0, 0, 200));
    EXPECT_EQ(device.at(dev(3), dev(5)), rgb(0, 0, 0));
}

// A 24-bit BMP file of 2 x 1 pixels, red then blue, which plays at scale 1.
void writeTwoPixelPicture(const std::string& path) {
    // 14 bytes of file header, 40 of picture header and one row of 8: two pixels take 6 bytes, and
    // BMP rows are padded to a multiple of four.
    std::vector<unsigned char> file(62, 0);
    // Writes four bytes, lowest first, as BMP fields are stored.
    auto put = [&](std::size_t at, std::uint32_t value) {
        for (int i = 0; i < 4; ++i) file[at + std::size_t(i)] = static_cast<unsigned char>(value >> (8 * i));
    };
    file[0] = 'B', file[1] = 'M';
    // The value at 26 fills two 16-bit fields at once: 1 plane in the low half and 24 bits per
    // pixel in the high half.
    put(2, 62), put(10, 54), put(14, 40), put(18, 2), put(22, 1), put(26, 1 | 24 << 16), put(34, 8);
    file[56] = 200;   // each pixel blue, green, red: the left one red,
    file[57] = 200;   // the right one blue
    // The stream is a temporary, so the file is written out and closed when this statement ends,
    // before the test loads it.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(file.data()), std::streamsize(file.size()));
}

TEST_F(DeviceScale, CopiesBetweenScalesRepeatPixels) {
    Canvas target(4, 2, rgb(0, 0, 0));
    const support::TestFolder folder;
    const std::string path = (folder.path / "scale.bmp").string();
    writeTwoPixelPicture(path);
    platform::Bitmap picture = platform::loadImageFile(path.c_str());
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(devicePixels(picture).width, 2) << "a picture file keeps its own pixels";
    platform::Dc source = platform::createCompatibleDC(nullptr);
    platform::selectBitmap(source, picture);
    // The two pixels go to columns 1 and 2 of the top row at their game size. The stretch then
    // spreads them over the four columns of the bottom row, two game pixels each.
    platform::bitBlt(target.dc, 1, 0, 2, 1, source, 0, 0, platform::Rop::SrcCopy);
    platform::stretchBlt(target.dc, 0, 1, 4, 1, source, 0, 0, 2, 1, platform::Rop::SrcCopy);
    const DevicePixels device = devicePixels(target.bitmap);
    const Colour red = rgb(200, 0, 0), blue = rgb(0, 0, 200), black = rgb(0, 0, 0);
    const Colour rows[2][4] = {{black, red, blue, black}, {red, red, blue, blue}};
    expectWholeBlocks(device);
    // One sample a block is enough, as the blocks were found to be of one colour. It is the
    // block's last pixel, which a copy that stopped short would leave black.
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(device.at(dev(x + 1) - 1, dev(y + 1) - 1), rows[y][x]) << "game pixel " << x << "," << y;

    // Filled with a colour the target does not hold, so a pixel the copy left out would show.
    Canvas back(4, 2, rgb(9, 9, 9));
    platform::bitBlt(back.dc, 0, 0, 4, 2, target.dc, 0, 0, platform::Rop::SrcCopy);
    for (int y = 0; y < dev(2); ++y)
        for (int x = 0; x < dev(4); ++x) EXPECT_EQ(devicePixels(back.bitmap).at(x, y), device.at(x, y)) << "same scale, 1 to 1";
    // The DC goes first, because GDI does not delete a bitmap that is still selected into one.
    platform::deleteDC(source);
    platform::deleteBitmap(picture);
}

// The extent of the pixels that are not the background.
RECT drawnBox(const DevicePixels& device, Colour background) {
    // The box starts inside out, so the first drawn pixel sets all four sides. If nothing is drawn
    // it comes back that way, with left at the width and right at 0.
    RECT box = {device.width, device.height, 0, 0};
    for (int y = 0; y < device.height; ++y)
        for (int x = 0; x < device.width; ++x)
            if (device.at(x, y) != background) {
                box.left = std::min<LONG>(box.left, x), box.top = std::min<LONG>(box.top, y);
                // One past the pixel, as right and bottom are exclusive: a single pixel at (3, 4)
                // gives 3, 4, 4, 5.
                box.right = std::max<LONG>(box.right, x + 1), box.bottom = std::max<LONG>(box.bottom, y + 1);
            }
    return box;
}

TEST_F(DeviceScale, TextIsDrawnAtTheScaledSizeWhereTheLayoutAtOnePutsIt) {
    platform::Font font = platform::createFont(20, 0, 700, false, "Arial");
    const char text[] = "Swish 21";
    // Without the terminating zero: 8 characters.
    const int length = int(sizeof text - 1);
    const Colour blue = rgb(0, 0, 255);

    // The same font and text drawn by the system at scale 1.
    HDC plain = CreateCompatibleDC(nullptr);
    DWORD* plainBits = nullptr;
    // Made directly at 120 x 30 screen pixels and used through GDI alone, so no device scale
    // enters the reference picture.
    HBITMAP plainBitmap = win32::createPixelBitmap(120, 30, &plainBits);
    SelectObject(plain, plainBitmap);
    SelectObject(plain, reinterpret_cast<HFONT>(font));
    PatBlt(plain, 0, 0, 120, 30, WHITENESS);
    SetBkMode(plain, TRANSPARENT);
    SetTextColor(plain, RGB(0, 0, 255));
    TextOutA(plain, 3, 4, text, length);
    TEXTMETRICA plainMetrics = {};
    GetTextMetricsA(plain, &plainMetrics);
    const RECT one = drawnBox({120, 30, plainBits}, rgb(255, 255, 255));

    Canvas canvas(120, 30, rgb(255, 255, 255));
    platform::selectFont(canvas.dc, font);
    platform::setBkMode(canvas.dc, platform::BkMode::Transparent);
    platform::setTextColour(canvas.dc, blue);
    platform::textOut(canvas.dc, 3, 4, text, length);
    const platform::TextMetrics metrics = platform::textMetrics(canvas.dc);
    // The game lays text out with these numbers, so they must be those of scale 1 and not those of
    // the larger glyphs on the screen.
    EXPECT_EQ(metrics.height, int(plainMetrics.tmHeight));
    EXPECT_EQ(metrics.ascent, int(plainMetrics.tmAscent));
    EXPECT_EQ(metrics.averageCharWidth, int(plainMetrics.tmAveCharWidth));

    const double s = platform::factorOf(win32::deviceScale());
    const DevicePixels device = devicePixels(canvas.bitmap);
    const RECT scaled = drawnBox(device, rgb(255, 255, 255));
    // The allowance is one game pixel, s screen pixels, with one more for rounding on the other
    // sides. At scale 2 a left edge at 10 may fall between 18 and 22.
    EXPECT_NEAR(scaled.left, s * one.left, s);
    EXPECT_NEAR(scaled.right, s * one.right, s + 1) << "the glyphs start where they start at scale 1";
    EXPECT_NEAR(scaled.top, s * one.top, s + 1);
    EXPECT_NEAR(scaled.bottom, s * one.bottom, s + 1);
    // Counts the places where the first and last screen pixel of a game pixel differ within a row.
    // Enlarged scale-1 glyphs would have none. A block one screen pixel wide is compared with
    // itself and adds nothing.
    int splitBlocks = 0;
    for (int y = 0; y < device.height; ++y)
        for (int g = 0; dev(g + 1) <= device.width; ++g) splitBlocks += device.at(dev(g), y) != device.at(dev(g + 1) - 1, y);
    EXPECT_GT(splitBlocks, 20) << "drawn at the size of the screen, not scale-1 glyphs enlarged";

    DeleteDC(plain);
    DeleteObject(plainBitmap);
    platform::deleteFont(font);
}

// The game's resources, read from swishbox.exe itself (SWISHBOX_PROGRAM).
struct Program {
    // Stays null when the variable is not set or the program cannot be loaded; the tests assert on
    // it before use.
    HMODULE module = nullptr;
    Program() {
        const char* path = std::getenv("SWISHBOX_PROGRAM");
        // Loaded as data, so none of the program's code runs and only its resources can be
        // reached.
        if (path) module = LoadLibraryExA(path, nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    }
    ~Program() {
        if (module) FreeLibrary(module);
    }
    platform::Instance instance() const { return reinterpret_cast<platform::Instance>(module); }
};

// A file that cannot be opened gives an empty vector, not an error.
std::vector<unsigned char> fileBytes(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// A resource picture as the program carries it, in 0x00RRGGBB pixels.
std::vector<DWORD> plainPixels(HMODULE module, const char* name, int width, int height) {
    // Loaded through the system and not the platform layer, so the picture keeps its own size
    // whatever the device scale is.
    HBITMAP plain = HBITMAP(LoadImageA(module, name, IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
    BITMAPINFO info = {};
    // The negative height asks for the top row first, the order in which meanOver and DevicePixels
    // index their rows.
    info.bmiHeader = {sizeof info.bmiHeader, width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    std::vector<DWORD> pixels(std::size_t(width) * std::size_t(height));
    HDC screen = GetDC(nullptr);
    GetDIBits(screen, plain, 0, UINT(height), pixels.data(), &info, DIB_RGB_COLORS);
    ReleaseDC(nullptr, screen);
    DeleteObject(plain);
    return pixels;
}

// The mean of one colour channel over a rectangle of pixels.
double meanOver(const DWORD* pixels, int stride, int left, int top, int size, int shift) {
    // The rectangle is a square of `size` pixels a side, which must be above 0. Shift 0 takes
    // blue, 8 green and 16 red; the shift is applied before the mask.
    double sum = 0;
    for (int y = top; y < top + size; ++y)
        for (int x = left; x < left + size; ++x) sum += double(pixels[std::size_t(y) * std::size_t(stride) + std::size_t(x)] >> shift & 0xFF);
    return sum / (size * size);
}

TEST_F(DeviceScale, PicturesComeDrawnAtTheScaleOrEnlargedKeepingTheirLook) {
    const Program program;
    ASSERT_NE(program.module, nullptr) << "SWISHBOX_PROGRAM names swishbox.exe";
    const char* sources = std::getenv("SWISHBOX_SOURCE_DIR");
    ASSERT_NE(sources, nullptr);

    // TITLE is drawn again for the scales: where the program has the drawing, the screen shows it.
    platform::Bitmap title = platform::loadBitmap(program.instance(), "TITLE");
    ASSERT_NE(title, nullptr);
    const DevicePixels device = devicePixels(title);
    EXPECT_EQ(device.width, dev(platform::bitmapSize(title).width));
    EXPECT_EQ(device.height, dev(platform::bitmapSize(title).height));
    // The drawing is read from the source folder under its name for this scale, so the loaded
    // bitmap is checked against the PNG itself.
    const std::string drawing = std::string(sources) + "/resources/bitmaps/" +
                                platform::scaledResourceName("TITLE", win32::deviceScale()) + ".png";
    const std::vector<unsigned char> png = fileBytes(drawing);
    std::vector<DWORD> drawn(std::size_t(device.width) * std::size_t(device.height));
    ASSERT_TRUE(win32::decodePngInto(png.data(), png.size(), device.width, device.height, drawn.data()));
    int differing = 0;
    // The top byte is masked off on the bitmap's side only, so the decoder must leave it 0 for the
    // pixels to match.
    for (std::size_t i = 0; i < drawn.size(); ++i) differing += (device.pixels[i] & 0xFFFFFF) != drawn[i];
    EXPECT_LT(differing, 50) << "only the clear key's pixels move";
    platform::deleteBitmap(title);

    // DIGITS is not: enlarged, each run of game pixels that takes whole screen pixels (1 at 2 and 3, 2 at 1.5,
    // 4 at 1.25) has the same colours on the screen on the whole, where repeating pixels would give some of them
    // more room than others.
    platform::Bitmap digits = platform::loadBitmap(program.instance(), "DIGITS");
    ASSERT_NE(digits, nullptr);
    const platform::Size size = platform::bitmapSize(digits);
    const DevicePixels screen = devicePixels(digits);
    ASSERT_EQ(screen.width, dev(size.width));
    const std::vector<DWORD> plain = plainPixels(program.module, "DIGITS", size.width, size.height);
    // The scale in quarters gives the shortest run that ends on a screen edge. 1.25 is 5 quarters,
    // sharing no factor with 4, so 4 game pixels fill 5 screen pixels. 1.5 is 6 quarters, so 2
    // fill 3.
    const int run = 4 / std::gcd(win32::deviceScale().quarters, 4), screenRun = dev(run);
    // At 1.5, repeating a pixel of 0 once and its neighbour of 255 twice would give a mean of 170
    // across the run instead of 127.5, far over the limit of 2. Runs that would cross the right or
    // bottom edge are left out.
    double worst = 0;
    for (int y = 0; y + run <= size.height; y += run)
        for (int x = 0; x + run <= size.width; x += run)
            for (int shift : {0, 8, 16})
                worst = std::max(worst, std::fabs(meanOver(plain.data(), size.width, x, y, run, shift) -
                                                  meanOver(screen.pixels, screen.width, dev(x), dev(y), screenRun, shift)));
    EXPECT_LT(worst, 2.0) << "the largest difference of a run's mean colour, of 255";
    platform::deleteBitmap(digits);
}

TEST_F(DeviceScale, CursorsComeAtTheScaledSize) {
    const Program program;
    ASSERT_NE(program.module, nullptr) << "SWISHBOX_PROGRAM names swishbox.exe";
    for (const char* name : {"SWISHBOX", "HARROW"}) {
        platform::Cursor cursor = platform::loadCursor(program.instance(), name);
        ICONINFO info = {};
        // GetIconInfo makes new bitmaps that the caller must delete, hence the deletions below. A
        // black and white cursor has no colour bitmap, and its mask holds two pictures one above
        // the other, so only the width is compared.
        ASSERT_TRUE(GetIconInfo(reinterpret_cast<HCURSOR>(cursor), &info)) << name;
        BITMAP mask = {};
        GetObjectA(info.hbmMask, sizeof mask, &mask);
        EXPECT_EQ(mask.bmWidth, dev(32)) << name;
        if (info.hbmColor) DeleteObject(info.hbmColor);
        DeleteObject(info.hbmMask);
    }
}

// The game's procedure, recording where mouse messages say the pointer is.
std::vector<platform::Point> pointsSeen;

platform::LResult recordingPoints(platform::Window window, std::uint32_t message, platform::WParam wParam,
                                  platform::LParam lParam) {
    if (message == platform::WmLButtonDown || message == platform::WmMouseMove) {
        // Coordinates travel in 16 bits. The cast to short brings the sign back, so 0xFFFF is -1
        // and not 65535.
        const int x = short(platform::pointParamX(lParam)), y = short(platform::pointParamY(lParam));
        pointsSeen.push_back({x, y});
    }
    return platform::defWindowProc(window, message, wParam, lParam);
}

void dispatchWaiting() {
    platform::Message message;
    // Peeking leaves the message in the queue, so the getMessage that follows has one to take and
    // does not wait. The loop ends when the queue is empty.
    while (platform::peekMessage(message)) {
        platform::getMessage(message);
        platform::dispatchMessage(message);
    }
}

// The game pixel of a screen pixel, and the first game edge at or after a screen edge, at the device scale.
int game(int device) { return platform::gamePixelAt(device, win32::deviceScale()); }
// Rounds the other way from game(): at scale 2, screen edge 5 gives game edge 3, while screen
// pixel 5 lies in game pixel 2.
int gameEdge(int device) { return platform::gameEdgeAtOrAfter(device, win32::deviceScale()); }

platform::Window makeTestWindow(int x, int y, int width, int height) {
    // A static, so the class is registered on the first call only and later windows share it. A
    // failure is remembered and reported at each call.
    static const bool registered = platform::registerClass("SwishboxScaleTest", recordingPoints,
                                                           platform::programInstance(), nullptr,
                                                           platform::ClassBrush::Null);
    EXPECT_TRUE(registered);
    return platform::createWindow("SwishboxScaleTest", "Ball", platform::WindowStyle::ToolPopup, x, y, width, height,
                                  platform::programInstance());
}

// The window's corner is where the game's is on the screen, and its size that of what the game draws in it.
void expectScreenRect(HWND window, const platform::Rect& place) {
    RECT frame = {};
    GetWindowRect(window, &frame);
    EXPECT_EQ(frame.left, dev(place.left));
    EXPECT_EQ(frame.top, dev(place.top));
    // The size is scaled by itself, not taken from two scaled edges. At 1.5 a left of 51 and a
    // width of 21 become 76.5 and 31.5; if both round up, the right edge is 109, where 72 scaled
    // is 108.
    EXPECT_EQ(frame.right - frame.left, dev(place.right - place.left));
    EXPECT_EQ(frame.bottom - frame.top, dev(place.bottom - place.top));
}

// Where a click at screen pixel (x, y) of the window lands in the game.
platform::Point clickLands(HWND window, int x, int y) {
    // Points left from earlier messages would otherwise be taken for this click.
    pointsSeen.clear();
    // Posted through Windows itself in screen pixels, so the platform layer has to convert it on
    // the way to the game.
    PostMessageA(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
    dispatchWaiting();
    // A point no click here can give stands for a message that never arrived.
    return pointsSeen.empty() ? platform::Point{-9999, -9999} : pointsSeen.back();
}

TEST_F(DeviceScale, WindowsTheCursorAndMouseMessagesAreInTheGamesPixels) {
    platform::Window window = makeTestWindow(100, 120, 40, 30);
    HWND hwnd = reinterpret_cast<HWND>(window);
    expectScreenRect(hwnd, {100, 120, 140, 150});
    // Odd numbers, which fall between screen pixels at 1.25 and 1.5, so that the rounding is
    // tested too.
    platform::moveWindow(window, 51, 61, 21, 11, false);
    expectScreenRect(hwnd, {51, 61, 72, 72});

    platform::showWindow(window, platform::ShowCommand::Show);
    dispatchWaiting();
    // Clears what showing the window left to be painted; it would be joined to the part marked
    // next and widen the answer.
    platform::validateRect(window, nullptr);
    const RECT screenPart = {3, 3, 5, 6};
    InvalidateRect(hwnd, &screenPart, FALSE);
    platform::Rect update;
    ASSERT_TRUE(platform::getUpdateRect(window, &update));
    // The region is rounded outwards, so no screen pixel to be repainted is lost. At scale 2,
    // screen 3 to 5 across becomes game 1 to 3, which covers screen 2 to 6.
    EXPECT_EQ(update.left, game(3));
    EXPECT_EQ(update.top, game(3));
    EXPECT_EQ(update.right, gameEdge(5)) << "the game's region covers the screen's";
    EXPECT_EQ(update.bottom, gameEdge(6));
    EXPECT_GE(dev(update.right), 5);
    const platform::Rect gamePart = {3, 3, 8, 9};
    platform::validateRect(window, nullptr);
    platform::invalidateRect(window, &gamePart, false);
    RECT screenUpdate = {};
    GetUpdateRect(hwnd, &screenUpdate, FALSE);
    EXPECT_EQ(screenUpdate.left, dev(3));
    EXPECT_EQ(screenUpdate.bottom, dev(9));

    RECT work = {};
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    const platform::Rect gameWork = platform::workArea();
    // The work area is rounded inwards instead: at scale 3 a right edge of 1366 gives 455, which
    // ends at 1365 on the screen.
    EXPECT_EQ(gameWork.right, game(work.right));
    EXPECT_LE(dev(gameWork.right), work.right) << "inside the screen's";
    EXPECT_EQ(gameWork.bottom, game(work.bottom));
    SetCursorPos(301, 201);
    const platform::Point cursor = platform::cursorPos();
    EXPECT_EQ(cursor.x, game(301));
    EXPECT_EQ(cursor.y, game(201));

    // Showing the window and moving the cursor may have brought mouse messages of their own, and
    // exactly three are counted below.
    pointsSeen.clear();
    PostMessageA(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(61, 41));
    PostMessageA(hwnd, WM_MOUSEMOVE, 0, MAKELPARAM(-1, -1));
    platform::postMessage(window, platform::WmMouseMove, 0, platform::makePointParam(7, 8));
    platform::Message peeked;
    // The peek must convert the message yet leave it queued, as the dispatch after it still has to
    // deliver all three.
    ASSERT_TRUE(platform::peekMessage(peeked));
    EXPECT_EQ(platform::pointParamX(peeked.lParam), game(61)) << "a peeked message says the same";
    dispatchWaiting();
    ASSERT_EQ(pointsSeen.size(), 3u);
    EXPECT_EQ(pointsSeen[0].x, game(61));
    EXPECT_EQ(pointsSeen[0].y, game(41));
    // Rounding goes down and not towards zero: at scale 2, -1 is half a game pixel to the left,
    // and 0 would put the pointer inside the window.
    EXPECT_EQ(pointsSeen[1].x, -1) << "left of the window stays left of it";
    EXPECT_EQ(pointsSeen[1].y, -1);
    // Taken for screen pixels, 7 and 8 would arrive as 3 and 4 at scale 2.
    EXPECT_EQ(pointsSeen[2].x, 7) << "what the game posts comes back as it was";
    EXPECT_EQ(pointsSeen[2].y, 8);
    DestroyWindow(hwnd);
    dispatchWaiting();
}

// The monitor's DPI changing under the game, as Windows tells each window of it; runs with no SWISHBOX_SCALE, and
// leaves the scale at 1 again.
class DpiChange : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(win32::deviceScale(), platform::unitScale) << "runs at 96 dpi"; }
    // The scale is shared by the whole process, so it is set back even when the test stopped
    // early. The windows must still exist then, as the message goes to them.
    void TearDown() override {
        for (HWND window : windows) {
            SendMessageA(window, WM_DPICHANGED, MAKEWPARAM(96, 96), 0);
            DestroyWindow(window);
        }
        dispatchWaiting();
    }
    std::vector<HWND> windows;
};

TEST_F(DpiChange, PicturesAreMadeAgainAndWindowsPlacedAgainAtTheNewScale) {
    const Program program;
    ASSERT_NE(program.module, nullptr) << "SWISHBOX_PROGRAM names swishbox.exe";
    windows = {reinterpret_cast<HWND>(makeTestWindow(101, 51, 41, 31)), reinterpret_cast<HWND>(makeTestWindow(7, 9, 20, 20))};
    Canvas buffer(11, 7, rgb(200, 0, 0));
    platform::Bitmap digits = platform::loadBitmap(program.instance(), "DIGITS");
    const platform::Size digitsSize = platform::bitmapSize(digits);

    // Up to 1.5, down to 1.25 and up to 2. The same game rectangles are expected every time, so
    // rounding at one scale must not carry over into the next.
    for (int dpi : {144, 120, 192}) {
        // SendMessageA returns once the message is handled, so nothing has to be dispatched before
        // the checks. No suggested rectangle is passed along, so the new place has to come from
        // the window's place in the game.
        SendMessageA(windows[0], WM_DPICHANGED, MAKEWPARAM(dpi, dpi), 0);
        SendMessageA(windows[1], WM_DPICHANGED, MAKEWPARAM(dpi, dpi), 0);
        ASSERT_EQ(win32::deviceScale(), platform::scaleFromDpi(dpi));
        expectScreenRect(windows[0], {101, 51, 142, 82});
        expectScreenRect(windows[1], {7, 9, 27, 29});
        EXPECT_EQ(devicePixels(buffer.bitmap).width, dev(11)) << dpi << " dpi";
        EXPECT_EQ(devicePixels(buffer.bitmap).height, dev(7));
        // The last screen pixel is read, which a copy made without enlarging would not reach.
        EXPECT_EQ(devicePixels(buffer.bitmap).at(dev(11) - 1, dev(7) - 1), rgb(200, 0, 0)) << "what it held is kept";
        EXPECT_EQ(devicePixels(digits).width, dev(digitsSize.width));
        EXPECT_EQ(platform::bitmapSize(digits).width, digitsSize.width) << "the game's sizes stay";
        // The DC is older than the change of scale, so this shows it now draws into the bitmap
        // made again. Only the last game pixel is painted.
        platform::fillRect(buffer.dc, {10, 6, 11, 7}, rgb(0, 0, 200));
        EXPECT_EQ(devicePixels(buffer.bitmap).at(dev(11) - 1, dev(7) - 1), rgb(0, 0, 200)) << "still drawn on";
        // Red again for the next round, which checks that the contents are kept.
        platform::fillRect(buffer.dc, {0, 0, 11, 7}, rgb(200, 0, 0));
        // The click is made at the scaled place of game pixel (30, 20), screen pixel (45, 30) at
        // 1.5, and must come back as that game pixel.
        const platform::Point landed = clickLands(windows[0], dev(30), dev(20));
        EXPECT_EQ(landed.x, 30) << dpi << " dpi";
        EXPECT_EQ(landed.y, 20);
    }
    platform::deleteBitmap(digits);
}

}  // namespace
