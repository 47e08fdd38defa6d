// The Windows backend at a device scale: the game keeps its own pixels while windows, pictures, text, the
// cursor and mouse messages are at the screen's. DeviceScale runs with SWISHBOX_SCALE at 2 and 3 (see
// CMakeLists.txt).
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdint>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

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

TEST(ScaleChoice, FollowsTheMonitorUnlessThePlayerSetsIt) {
    const struct {
        const char* setting;
        double dpi;
        int scale;
    } cases[] = {
        {nullptr, 0, 1},   {nullptr, 96, 1},  {nullptr, 120, 1}, {nullptr, 144, 1},   {nullptr, 191, 1},
        {nullptr, 192, 2}, {nullptr, 288, 3}, {nullptr, 384, 3}, {"", 192, 2},        {"1", 192, 1},
        {"2", 96, 2},      {"5", 96, 3},      {"0", 192, 2},     {"2.5", 96, 1},      {"-1", 288, 3},
    };
    for (const auto& c : cases)
        EXPECT_EQ(win32::chooseScale(c.setting, c.dpi), c.scale)
            << "SWISHBOX_SCALE " << (c.setting ? c.setting : "unset") << ", " << c.dpi << " dpi";
}

int scale() { return win32::deviceScale(); }

struct DevicePixels {
    int width = 0, height = 0;
    const DWORD* pixels = nullptr;
    Colour at(int x, int y) const {
        const DWORD pixel = pixels[std::size_t(y) * std::size_t(width) + std::size_t(x)];
        return rgb(int(pixel >> 16) & 0xFF, int(pixel >> 8) & 0xFF, int(pixel) & 0xFF);
    }
};

// The screen pixels behind a bitmap of ours, as the system holds them.
DevicePixels devicePixels(platform::Bitmap bitmap) {
    GdiFlush();
    DIBSECTION section = {};
    GetObjectA(reinterpret_cast<HBITMAP>(bitmap), sizeof section, &section);
    return {int(section.dsBm.bmWidth), int(section.dsBm.bmHeight), static_cast<const DWORD*>(section.dsBm.bmBits)};
}

using wintest::Canvas;

// Each game pixel is a square of screen pixels of one colour.
void expectWholeSquares(const DevicePixels& device) {
    for (int y = 0; y < device.height; ++y)
        for (int x = 0; x < device.width; ++x)
            ASSERT_EQ(device.at(x, y), device.at(x - x % scale(), y - y % scale())) << "screen pixel " << x << "," << y;
}

class DeviceScale : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_GT(scale(), 1) << "runs with SWISHBOX_SCALE at 2 or 3"; }
};

TEST_F(DeviceScale, BitmapsHaveTheGamesSizeAndDrawingFillsWholeSquares) {
    Canvas canvas(10, 8, rgb(0, 0, 0));
    EXPECT_EQ(platform::bitmapSize(canvas.bitmap).width, 10);
    EXPECT_EQ(platform::bitmapSize(canvas.bitmap).height, 8);
    const int s = scale();
    const DevicePixels device = devicePixels(canvas.bitmap);
    ASSERT_EQ(device.width, 10 * s);
    ASSERT_EQ(device.height, 8 * s);

    platform::fillRect(canvas.dc, {1, 1, 4, 3}, rgb(200, 0, 0));
    platform::frameRect(canvas.dc, {5, 1, 9, 7}, rgb(0, 200, 0));
    platform::setPixel(canvas.dc, 2, 5, rgb(0, 0, 200));
    expectWholeSquares(device);
    EXPECT_EQ(device.at(s, s), rgb(200, 0, 0));
    EXPECT_EQ(device.at(4 * s - 1, 3 * s - 1), rgb(200, 0, 0));
    EXPECT_EQ(device.at(4 * s, 3 * s), rgb(0, 0, 0));
    EXPECT_EQ(device.at(5 * s, s), rgb(0, 200, 0)) << "the frame is one game pixel wide";
    EXPECT_EQ(device.at(6 * s, 2 * s), rgb(0, 0, 0));
    EXPECT_EQ(device.at(2 * s, 5 * s), rgb(0, 0, 200));
    EXPECT_EQ(device.at(3 * s, 5 * s), rgb(0, 0, 0));
}

// A 24-bit BMP file of 2 x 1 pixels, red then blue, which plays at scale 1.
void writeTwoPixelPicture(const std::string& path) {
    std::vector<unsigned char> file(62, 0);
    auto put = [&](std::size_t at, std::uint32_t value) {
        for (int i = 0; i < 4; ++i) file[at + std::size_t(i)] = static_cast<unsigned char>(value >> (8 * i));
    };
    file[0] = 'B', file[1] = 'M';
    put(2, 62), put(10, 54), put(14, 40), put(18, 2), put(22, 1), put(26, 1 | 24 << 16), put(34, 8);
    file[56] = 200;   // each pixel blue, green, red: the left one red,
    file[57] = 200;   // the right one blue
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
    platform::bitBlt(target.dc, 1, 0, 2, 1, source, 0, 0, platform::Rop::SrcCopy);
    platform::stretchBlt(target.dc, 0, 1, 4, 1, source, 0, 0, 2, 1, platform::Rop::SrcCopy);
    const int s = scale();
    const DevicePixels device = devicePixels(target.bitmap);
    expectWholeSquares(device);
    const Colour red = rgb(200, 0, 0), blue = rgb(0, 0, 200), black = rgb(0, 0, 0);
    const Colour rows[2][4] = {{black, red, blue, black}, {red, red, blue, blue}};
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x) EXPECT_EQ(device.at(s * x, s * y), rows[y][x]) << "game pixel " << x << "," << y;

    Canvas back(4, 2, rgb(9, 9, 9));
    platform::bitBlt(back.dc, 0, 0, 4, 2, target.dc, 0, 0, platform::Rop::SrcCopy);
    for (int y = 0; y < 2 * s; ++y)
        for (int x = 0; x < 4 * s; ++x) EXPECT_EQ(devicePixels(back.bitmap).at(x, y), device.at(x, y)) << "same scale, 1 to 1";
    platform::deleteDC(source);
    platform::deleteBitmap(picture);
}

// The extent of the pixels that are not the background.
RECT drawnBox(const DevicePixels& device, Colour background) {
    RECT box = {device.width, device.height, 0, 0};
    for (int y = 0; y < device.height; ++y)
        for (int x = 0; x < device.width; ++x)
            if (device.at(x, y) != background) {
                box.left = std::min<LONG>(box.left, x), box.top = std::min<LONG>(box.top, y);
                box.right = std::max<LONG>(box.right, x + 1), box.bottom = std::max<LONG>(box.bottom, y + 1);
            }
    return box;
}

TEST_F(DeviceScale, TextIsDrawnAtTheScaledSizeWhereTheLayoutAtOnePutsIt) {
    platform::Font font = platform::createFont(20, 0, 700, false, "Arial");
    const char text[] = "Swish 21";
    const int length = int(sizeof text - 1);
    const Colour blue = rgb(0, 0, 255);

    // The same font and text drawn by the system at scale 1.
    HDC plain = CreateCompatibleDC(nullptr);
    DWORD* plainBits = nullptr;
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
    EXPECT_EQ(metrics.height, int(plainMetrics.tmHeight));
    EXPECT_EQ(metrics.ascent, int(plainMetrics.tmAscent));
    EXPECT_EQ(metrics.averageCharWidth, int(plainMetrics.tmAveCharWidth));

    const int s = scale();
    const DevicePixels device = devicePixels(canvas.bitmap);
    const RECT scaled = drawnBox(device, rgb(255, 255, 255));
    EXPECT_NEAR(scaled.left, s * one.left, s);
    EXPECT_NEAR(scaled.right, s * one.right, s + 1) << "the glyphs start where they start at scale 1";
    EXPECT_NEAR(scaled.top, s * one.top, s + 1);
    EXPECT_NEAR(scaled.bottom, s * one.bottom, s + 1);
    int splitSquares = 0;
    for (int y = 0; y + s <= device.height; y += s)
        for (int x = 0; x + s <= device.width; x += s)
            for (int i = 0; i < s * s; ++i)
                if (device.at(x + i % s, y + i / s) != device.at(x, y)) {
                    ++splitSquares;
                    break;
                }
    EXPECT_GT(splitSquares, 20) << "drawn at the size of the screen, not scale-1 glyphs enlarged";

    DeleteDC(plain);
    DeleteObject(plainBitmap);
    platform::deleteFont(font);
}

// The game's resources, read from swishbox.exe itself (SWISHBOX_PROGRAM).
struct Program {
    HMODULE module = nullptr;
    Program() {
        const char* path = std::getenv("SWISHBOX_PROGRAM");
        if (path) module = LoadLibraryExA(path, nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    }
    ~Program() {
        if (module) FreeLibrary(module);
    }
    platform::Instance instance() const { return reinterpret_cast<platform::Instance>(module); }
};

std::vector<unsigned char> fileBytes(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

TEST_F(DeviceScale, PicturesComeDrawnAtTheScaleOrEnlargedPixelByPixel) {
    const Program program;
    ASSERT_NE(program.module, nullptr) << "SWISHBOX_PROGRAM names swishbox.exe";
    const char* sources = std::getenv("SWISHBOX_SOURCE_DIR");
    ASSERT_NE(sources, nullptr);

    // TITLE is drawn again at each scale: the screen shows that drawing, not the scale-1 picture enlarged.
    platform::Bitmap title = platform::loadBitmap(program.instance(), "TITLE");
    ASSERT_NE(title, nullptr);
    const DevicePixels device = devicePixels(title);
    const std::vector<unsigned char> png =
        fileBytes(std::string(sources) + "/resources/bitmaps/TITLE@" + std::to_string(scale()) + ".png");
    std::vector<DWORD> drawn(std::size_t(device.width) * std::size_t(device.height));
    ASSERT_TRUE(win32::decodePngInto(png.data(), png.size(), device.width, device.height, drawn.data()));
    EXPECT_EQ(device.width, scale() * platform::bitmapSize(title).width);
    EXPECT_EQ(device.height, scale() * platform::bitmapSize(title).height);
    int differing = 0;
    for (std::size_t i = 0; i < drawn.size(); ++i) differing += (device.pixels[i] & 0xFFFFFF) != drawn[i];
    EXPECT_LT(differing, 50) << "only the clear key's pixels move";
    platform::deleteBitmap(title);

    // DIGITS is not: each of its pixels becomes a square.
    platform::Bitmap digits = platform::loadBitmap(program.instance(), "DIGITS");
    ASSERT_NE(digits, nullptr);
    EXPECT_EQ(devicePixels(digits).width, scale() * platform::bitmapSize(digits).width);
    expectWholeSquares(devicePixels(digits));
    platform::deleteBitmap(digits);
}

TEST_F(DeviceScale, CursorsComeAtTheScaledSize) {
    const Program program;
    ASSERT_NE(program.module, nullptr) << "SWISHBOX_PROGRAM names swishbox.exe";
    for (const char* name : {"SWISHBOX", "HARROW"}) {
        platform::Cursor cursor = platform::loadCursor(program.instance(), name);
        ICONINFO info = {};
        ASSERT_TRUE(GetIconInfo(reinterpret_cast<HCURSOR>(cursor), &info)) << name;
        BITMAP mask = {};
        GetObjectA(info.hbmMask, sizeof mask, &mask);
        EXPECT_EQ(mask.bmWidth, 32 * scale()) << name;
        if (info.hbmColor) DeleteObject(info.hbmColor);
        DeleteObject(info.hbmMask);
    }
}

// The game's procedure, recording where mouse messages say the pointer is.
std::vector<platform::Point> pointsSeen;

platform::LResult recordingPoints(platform::Window window, std::uint32_t message, platform::WParam wParam,
                                  platform::LParam lParam) {
    if (message == platform::WmLButtonDown || message == platform::WmMouseMove) {
        const int x = short(platform::pointParamX(lParam)), y = short(platform::pointParamY(lParam));
        pointsSeen.push_back({x, y});
    }
    return platform::defWindowProc(window, message, wParam, lParam);
}

void dispatchWaiting() {
    platform::Message message;
    while (platform::peekMessage(message)) {
        platform::getMessage(message);
        platform::dispatchMessage(message);
    }
}

TEST_F(DeviceScale, WindowsTheCursorAndMouseMessagesAreInTheGamesPixels) {
    static const bool registered = platform::registerClass("SwishboxScaleTest", recordingPoints,
                                                           platform::programInstance(), nullptr,
                                                           platform::ClassBrush::Null);
    ASSERT_TRUE(registered);
    platform::Window window = platform::createWindow("SwishboxScaleTest", "Ball", platform::WindowStyle::ToolPopup, 100,
                                                     120, 40, 30, platform::programInstance());
    HWND hwnd = reinterpret_cast<HWND>(window);
    const int s = scale();
    RECT frame = {};
    GetWindowRect(hwnd, &frame);
    EXPECT_EQ(frame.left, 100 * s);
    EXPECT_EQ(frame.top, 120 * s);
    EXPECT_EQ(frame.right, 140 * s);
    EXPECT_EQ(frame.bottom, 150 * s);
    platform::moveWindow(window, 50, 60, 20, 10, false);
    GetWindowRect(hwnd, &frame);
    EXPECT_EQ(frame.left, 50 * s);
    EXPECT_EQ(frame.bottom, 70 * s);

    platform::showWindow(window, platform::ShowCommand::Show);
    dispatchWaiting();
    platform::validateRect(window, nullptr);
    const RECT screenPart = {3, 3, 5, 6};
    InvalidateRect(hwnd, &screenPart, FALSE);
    platform::Rect update;
    ASSERT_TRUE(platform::getUpdateRect(window, &update));
    EXPECT_EQ(update.left, 3 / s);
    EXPECT_EQ(update.top, 3 / s);
    EXPECT_EQ(update.right, (5 + s - 1) / s) << "the game's region covers the screen's";
    EXPECT_EQ(update.bottom, (6 + s - 1) / s);
    const platform::Rect gamePart = {2, 3, 8, 9};
    platform::validateRect(window, nullptr);
    platform::invalidateRect(window, &gamePart, false);
    RECT screenUpdate = {};
    GetUpdateRect(hwnd, &screenUpdate, FALSE);
    EXPECT_EQ(screenUpdate.left, 2 * s);
    EXPECT_EQ(screenUpdate.bottom, 9 * s);

    RECT work = {};
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    const platform::Rect gameWork = platform::workArea();
    EXPECT_EQ(gameWork.right, work.right / s);
    EXPECT_EQ(gameWork.bottom, work.bottom / s);
    SetCursorPos(301, 201);
    const platform::Point cursor = platform::cursorPos();
    EXPECT_EQ(cursor.x, 301 / s);
    EXPECT_EQ(cursor.y, 201 / s);

    pointsSeen.clear();
    PostMessageA(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(61, 41));
    PostMessageA(hwnd, WM_MOUSEMOVE, 0, MAKELPARAM(-1, -1));
    platform::postMessage(window, platform::WmMouseMove, 0, platform::makePointParam(7, 8));
    platform::Message peeked;
    ASSERT_TRUE(platform::peekMessage(peeked));
    EXPECT_EQ(platform::pointParamX(peeked.lParam), 61 / s) << "a peeked message says the same";
    dispatchWaiting();
    ASSERT_EQ(pointsSeen.size(), 3u);
    EXPECT_EQ(pointsSeen[0].x, 61 / s);
    EXPECT_EQ(pointsSeen[0].y, 41 / s);
    EXPECT_EQ(pointsSeen[1].x, -1) << "left of the window stays left of it";
    EXPECT_EQ(pointsSeen[1].y, -1);
    EXPECT_EQ(pointsSeen[2].x, 7) << "what the game posts comes back as it was";
    EXPECT_EQ(pointsSeen[2].y, 8);
    DestroyWindow(hwnd);
    dispatchWaiting();
}

}  // namespace
