// The committed resources: sizes and layouts the game draws with, masks, sounds, cursors and icons.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include "platform/common/device_scale.h"
#include "platform/embedded/resources.h"
#include "platform/raster/picture_files.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// A file that cannot be opened gives an empty vector, not an error, so the loaders have to notice
// it: loadBitmap by its 54-byte minimum, loadWave and loadPointer by handing back an empty result
// that their tests then reject.
Bytes readResource(const std::string& relativePath) {
    std::ifstream file(std::string(SWISHBOX_SOURCE_DIR) + "/resources/" + relativePath, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(file), {});
}

// Little-endian, as BMP, WAV and icon files store their numbers: the bytes 34 12 read as 0x1234.
// at() throws past the end, so a truncated file ends the test with an exception, not with a stray
// read.
unsigned read16(const Bytes& b, std::size_t at) { return b.at(at) | b.at(at + 1) << 8; }
std::uint32_t read32(const Bytes& b, std::size_t at) { return read16(b, at) | read16(b, at + 2) << 16; }

struct Rgb {
    int r, g, b;
    bool operator==(const Rgb&) const = default;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of Rgb;
// without it a failed colour comparison would print raw bytes.
void PrintTo(const Rgb& c, std::ostream* os) { *os << "RGB(" << c.r << ", " << c.g << ", " << c.b << ")"; }

struct Bitmap {
    int width = 0, height = 0;
    Bytes bytes;
    std::size_t pixelsAt = 0;

    // Takes y from the top although the file stores the bottom row first. Rows are padded to a
    // multiple of four bytes: a 663-pixel row has 1989 bytes of colour and a stride of 1992. Each
    // pixel is stored blue, green, red, hence the reversed offsets. An x beyond the width is not
    // caught unless it also leaves the file; it reads padding or a neighbouring row.
    Rgb at(int x, int y) const {
        const std::size_t stride = (width * 3 + 3) / 4 * 4;
        const std::size_t p = pixelsAt + (height - 1 - y) * stride + x * 3;
        return {bytes.at(p + 2), bytes.at(p + 1), bytes.at(p)};
    }
};

// Uncompressed 24-bit, bottom row first: the one layout the generator writes.
Bitmap loadBitmap(const std::string& relativePath) {
    Bitmap bmp;
    bmp.bytes = readResource(relativePath);
    // 54 bytes are the 14-byte file header and the 40-byte info header, so the header reads below
    // stay in range once this has passed.
    if (bmp.bytes.size() < 54 || bmp.bytes[0] != 'B' || bmp.bytes[1] != 'M') {
        ADD_FAILURE() << relativePath << " is not a BMP file";
        return bmp;
    }
    // EXPECT, because an ASSERT returns without a value and would not compile in a function that
    // returns a Bitmap.
    EXPECT_EQ(read32(bmp.bytes, 14), 40u) << relativePath;
    EXPECT_EQ(read16(bmp.bytes, 28), 24u) << relativePath;
    EXPECT_EQ(read32(bmp.bytes, 30), 0u) << relativePath;
    bmp.width = static_cast<int>(read32(bmp.bytes, 18));
    bmp.height = static_cast<int>(read32(bmp.bytes, 22));
    bmp.pixelsAt = read32(bmp.bytes, 10);
    // The pixel data has to reach its full padded size, or at() would throw in the middle of a
    // test for the rows stored last, which are the top ones.
    EXPECT_GE(bmp.bytes.size(), bmp.pixelsAt + (bmp.width * 3 + 3) / 4 * 4 * bmp.height) << relativePath;
    return bmp;
}

Bitmap loadPicture(const std::string& name) { return loadBitmap("bitmaps/" + name + ".bmp"); }

// A picture drawn again at a device scale: resources/bitmaps/NAME@125.png ... NAME@300.png.
struct ScaledPicture {
    raster::DecodedPicture decoded;
    int width = 0, height = 0;

    // Pixels are one 32-bit word each, top row first, with red in bits 16 to 23, green in 8 to 15
    // and blue in the lowest eight. The top byte is ignored, so two pixels that differ in nothing
    // else compare equal.
    Rgb at(int x, int y) const {
        const std::uint32_t p = decoded.pixels.at(std::size_t(y) * std::size_t(width) + std::size_t(x));
        return {int(p >> 16 & 0xFF), int(p >> 8 & 0xFF), int(p & 0xFF)};
    }
};

// A file that does not decode is reported under its name and loading still returns, so the
// caller's own expectations run on whatever the decoder left.
ScaledPicture loadScaledPicture(const std::string& name, platform::DeviceScale scale) {
    const std::string file = "bitmaps/" + platform::scaledResourceName(name, scale) + ".png";
    const Bytes bytes = readResource(file);
    ScaledPicture picture;
    if (!raster::decodePictureFile(raster::memorySource(bytes.data(), bytes.size()), 0, 0, picture.decoded))
        ADD_FAILURE() << file << " is not a picture";
    picture.width = picture.decoded.width;
    picture.height = picture.decoded.height;
    return picture;
}

// The scales the shaped pictures and the cursors are drawn again at.
std::vector<platform::DeviceScale> drawnScales() {
    std::vector<platform::DeviceScale> scales;
    // Scale 1 is left out because the plain BMP files are the pictures at that scale; loadPicture
    // reads those.
    for (platform::DeviceScale scale : platform::offeredScales)
        if (scale != platform::unitScale) scales.push_back(scale);
    return scales;
}

// A scale is held in quarters, so 5 prints as 125 % and 12 as 300 %.
std::string named(platform::DeviceScale scale) { return "at " + std::to_string(scale.quarters * 25) + " %"; }

const Rgb black{0, 0, 0}, white{255, 255, 255};

struct Size {
    const char* name;
    int width, height;
};

// Sizes in game pixels, which the scaled tests pass through toDevice. A ball strip is 663 wide
// because it holds 13 cells of 51: twelve views of the ball and one mask. A mask has the size of
// its picture, since expectMaskMatches compares them pixel by pixel.
const Size catalogue[] = {
    {"BALLS", 663, 51},    {"SOCCER", 663, 51},  {"MARBLE", 663, 51},   {"BEACH", 663, 51},    {"BASEBALL", 663, 51},
    {"TENNIS", 663, 51},   {"EYE", 663, 51},     {"EARTH", 663, 51},    {"HAPPY", 663, 51},    {"NET", 162, 372},
    {"NETMASK", 162, 372}, {"NET1", 760, 79},    {"NET1MASK", 760, 79}, {"DIGITS", 500, 40},   {"TITLE", 546, 181},
    {"TITLMASK", 546, 181}, {"MESSAGE1", 300, 100}, {"BUTTON1", 35, 35}, {"BUTTON2", 35, 35}, {"BUTTONRT", 170, 30},
    {"BUTTONR2", 170, 30}, {"BUTTONOV", 200, 70}, {"HS", 330, 87},      {"ARROW", 100, 27},    {"SLIDER", 120, 22},
    {"SMBALL", 20, 20},    {"SMBALLM", 20, 20},  {"KEY", 20, 18},       {"SMLIGHT", 27, 13},   {"LIGHTS", 640, 74},
};

const char* const ballStrips[] = {"BALLS", "SOCCER", "MARBLE", "BEACH", "BASEBALL", "TENNIS", "EYE", "EARTH", "HAPPY"};

// Magenta is the see-through key of the windows.
template <class Picture>
int keyColourPixels(const Picture& bmp) {
    // Works for Bitmap and ScaledPicture alike, needing just width, height and at(). A count, not
    // a yes or no, lets the failure message show whether one pixel is wrong or a whole area.
    int count = 0;
    for (int y = 0; y < bmp.height; ++y)
        for (int x = 0; x < bmp.width; ++x) count += bmp.at(x, y) == Rgb{255, 0, 255};
    return count;
}

TEST(ResourcePictures, EveryBitmapHasItsCatalogueSizeAndNoKeyColour) {
    for (const Size& s : catalogue) {
        const Bitmap bmp = loadPicture(s.name);
        EXPECT_EQ(bmp.width, s.width) << s.name;
        EXPECT_EQ(bmp.height, s.height) << s.name;
        EXPECT_EQ(keyColourPixels(bmp), 0) << s.name;
    }
    // The backdrop lies in a folder of its own, which loadPicture does not reach, so it is checked
    // apart from the catalogue.
    const Bitmap backdrop = loadBitmap("game/BACK.BMP");
    EXPECT_EQ(backdrop.width, 1024);
    EXPECT_EQ(backdrop.height, 768);
    EXPECT_EQ(keyColourPixels(backdrop), 0);
}

// The masked copy clears the mask's white and ORs the picture in: the picture must be black exactly
// where the mask is black, and a black pixel inside the mask would be a hole.
template <class Picture>
void expectMaskMatches(const Picture& picture, int pictureLeft, const Picture& mask, int maskLeft, int width,
                       const std::string& what) {
    // Pixels are counted and judged once at the end, so a wrong mask gives one line of output
    // instead of thousands. The rows run over the mask's height, and the picture has to be at
    // least as tall.
    int mismatches = 0, impure = 0, opaque = 0;
    for (int y = 0; y < mask.height; ++y)
        for (int x = 0; x < width; ++x) {
            const Rgb m = mask.at(maskLeft + x, y);
            // A grey pixel, as a smoothed edge would leave, has some bits set and some not, so
            // clearing by it would mix picture and background bits. It counts here even if the
            // picture's pixel agrees with it.
            impure += !(m == black || m == white);
            opaque += m == white;
            // Counts both directions: picture colour outside the mask, which would be ORed onto
            // the background, and black inside it.
            mismatches += (m == black) != (picture.at(pictureLeft + x, y) == black);
        }
    EXPECT_EQ(impure, 0) << what;
    EXPECT_EQ(mismatches, 0) << what;
    // An all-black mask over an all-black picture would pass the two checks above with nothing to
    // draw.
    EXPECT_GT(opaque, 0) << what;
}

TEST(ResourcePictures, MasksMatchTheirPictures) {
    // The first pair names its type and the braced ones after it are converted to that, so a new
    // pair can be added without repeating it.
    for (auto [picture, mask] : {std::pair{"NET", "NETMASK"}, {"NET1", "NET1MASK"}, {"TITLE", "TITLMASK"},
                                 {"SMBALL", "SMBALLM"}}) {
        const Bitmap p = loadPicture(picture), m = loadPicture(mask);
        expectMaskMatches(p, 0, m, 0, m.width, picture);
    }
}

TEST(ResourcePictures, BallStripsTurnTwelveCellsOverTheirMaskCell) {
    constexpr int cell = 51;
    for (const char* name : ballStrips) {
        const Bitmap strip = loadPicture(name);
        // The twelve views are compared with the single mask cell at x = 12 * 51 = 612, so the
        // ball must keep exactly the same outline while it turns.
        for (int k = 0; k < 12; ++k) expectMaskMatches(strip, k * cell, strip, 12 * cell, cell, name + std::to_string(k));
        // A full disc: the mask reaches the middle of every edge of its cell.
        for (auto [x, y] : {std::pair{0, 25}, {50, 25}, {25, 0}, {25, 50}})
            EXPECT_EQ(strip.at(12 * cell + x, y), white) << name;
        // A filled square would also reach the four edge middles; the black corner tells the disc
        // from it.
        EXPECT_EQ(strip.at(12 * cell, 0), black) << name;
        // Neighbouring views must differ in more than 40 of their 2601 pixels. The remainder by 12
        // compares view 11 with view 0, so the turn closes without a standstill and the mask cell
        // is never taken for a view.
        for (int k = 0; k < 12; ++k) {
            int changed = 0;
            for (int y = 0; y < cell; ++y)
                for (int x = 0; x < cell; ++x)
                    changed += !(strip.at(k * cell + x, y) == strip.at((k + 1) % 12 * cell + x, y));
            EXPECT_GT(changed, 40) << name << " cell " << k << " does not turn";
        }
    }
}

TEST(ResourcePictures, NetIsSolidAtTheContactPointsAndRestsAsTheFirstSwingPicture) {
    const Bitmap net = loadPicture("NET"), mask = loadPicture("NETMASK");
    const Bitmap swing = loadPicture("NET1"), swingMask = loadPicture("NET1MASK");
    for (auto [x, y] : {std::pair{47, 234}, {127, 234}, {144, 228}}) EXPECT_EQ(mask.at(x, y), white) << x << "," << y;
    // The basket animation ends by laying picture 0 at (40, 238) over what lay behind the lower net.
    int differing = 0, solidBelow = 0;
    // 125 rows from 238 reach row 362 of the net. The first 79 rows are compared with swing
    // picture 0, the leftmost 95 columns of NET1; the 46 rows below it, which that picture does
    // not cover, must be clear.
    for (int y = 0; y < 125; ++y)
        for (int x = 0; x < 95; ++x) {
            if (y < 79) {
                // Colour and mask are both compared, because a difference in either would make the
                // net jump when the animation comes to rest.
                differing += !(net.at(40 + x, 238 + y) == swing.at(x, y)) || !(mask.at(40 + x, 238 + y) == swingMask.at(x, y));
            } else {
                solidBelow += mask.at(40 + x, 238 + y) == white;
            }
        }
    EXPECT_EQ(differing, 0);
    EXPECT_EQ(solidBelow, 0);
}

// The pictures drawn from shapes, which are drawn again at every scale above 1; the game enlarges the others.
const char* const drawnPictures[] = {"BALLS", "SOCCER", "MARBLE", "BEACH", "BASEBALL", "TENNIS", "EYE", "EARTH", "HAPPY",
                                     "NET", "NETMASK", "NET1", "NET1MASK", "TITLE", "TITLMASK"};

// An unknown name gives a size of 0 by 0, so a picture listed in drawnPictures but not in the
// catalogue fails its size check instead of passing unnoticed. The comparison is by content,
// because name is a std::string.
Size catalogueSize(const std::string& name) {
    for (const Size& s : catalogue)
        if (name == s.name) return s;
    return {"", 0, 0};
}

TEST(ScaledPictures, EachHasTheScreenSizeOfItsGameSizeAndNoKeyColour) {
    for (platform::DeviceScale scale : drawnScales())
        for (const char* name : drawnPictures) {
            const Size size = catalogueSize(name);
            const ScaledPicture picture = loadScaledPicture(name, scale);
            // The width is converted as a whole. Converting a cell and multiplying could give
            // another figure at a fractional scale, since rounding errors would add up over the
            // cells.
            EXPECT_EQ(picture.width, platform::toDevice(size.width, scale)) << name << " " << named(scale);
            EXPECT_EQ(picture.height, platform::toDevice(size.height, scale)) << name << " " << named(scale);
            EXPECT_EQ(keyColourPixels(picture), 0) << name << " " << named(scale);
        }
}

TEST(ScaledPictures, MasksAreBinaryAndExactAtEveryScale) {
    for (platform::DeviceScale scale : drawnScales())
        for (auto [picture, mask] : {std::pair{"NET", "NETMASK"}, {"NET1", "NET1MASK"}, {"TITLE", "TITLMASK"}}) {
            const ScaledPicture p = loadScaledPicture(picture, scale), m = loadScaledPicture(mask, scale);
            expectMaskMatches(p, 0, m, 0, m.width, std::string(picture) + " " + named(scale));
        }
}

template <class Picture>
bool columnIsClear(const Picture& picture, int x) {
    // Black is the clear colour of a picture as well as of a mask, so one test serves for both
    // halves of a strip. It stops at the first pixel that is set.
    for (int y = 0; y < picture.height; ++y)
        if (!(picture.at(x, y) == black)) return false;
    return true;
}

// Cell k starts on the screen edge of game edge 51 k, so at a fractional scale some cells are a pixel wider than
// others; every cell's ball is clear exactly where the one mask cell is, and a column one has beyond the other is
// clear in both.
TEST(ScaledPictures, BallStripCellsStartOnTheScreenEdgesOfTheirGameEdgesAndShareTheMaskCell) {
    constexpr int cell = 51;
    for (platform::DeviceScale scale : drawnScales()) {
        auto edge = [scale](int game) { return platform::toDevice(game, scale); };
        // Widths are differences of two converted edges, not the converted 51, because the
        // rounding depends on where a cell starts: at 125 % a cell is 63.75 pixels, so its width
        // comes out as 63 or 64. The height may use edge(cell) directly, as the rows start at 0.
        const int maskLeft = edge(12 * cell), maskWidth = edge(13 * cell) - maskLeft, side = edge(cell);
        for (const char* name : ballStrips) {
            const ScaledPicture strip = loadScaledPicture(name, scale);
            const std::string what = std::string(name) + " " + named(scale);
            for (int k = 0; k < 12; ++k) {
                // Views and mask are compared over the columns both have; the two loops below deal
                // with a column that just one of them has.
                const int left = edge(k * cell), width = edge((k + 1) * cell) - left, shared = std::min(width, maskWidth);
                expectMaskMatches(strip, left, strip, maskLeft, shared, what + " cell " + std::to_string(k));
                for (int x = shared; x < width; ++x) EXPECT_TRUE(columnIsClear(strip, left + x)) << what << " cell " << k;
                for (int x = shared; x < maskWidth; ++x) EXPECT_TRUE(columnIsClear(strip, maskLeft + x)) << what << " cell " << k;
                int changed = 0;
                for (int y = 0; y < side; ++y)
                    for (int x = 0; x < shared; ++x)
                        changed += !(strip.at(left + x, y) == strip.at(edge((k + 1) % 12 * cell) + x, y));
                // The limit grows with the area: 40 pixels at scale 1 become 40 * 36 / 16 = 90 at
                // 150 %, where quarters is 6.
                EXPECT_GT(changed, 40 * scale.quarters * scale.quarters / 16) << what << " cell " << k << " does not turn";
            }
            // A full disc: the mask reaches within a pixel of every edge of its cell, and not its corners.
            int leftmost = side, rightmost = -1, topmost = side, bottommost = -1;
            for (int y = 0; y < side; ++y)
                for (int x = 0; x < maskWidth; ++x)
                    if (strip.at(maskLeft + x, y) == white)
                        leftmost = std::min(leftmost, x), rightmost = std::max(rightmost, x), topmost = std::min(topmost, y),
                        bottommost = std::max(bottommost, y);
            EXPECT_LE(leftmost, 1) << what;
            EXPECT_LE(topmost, 1) << what;
            // The last column is side - 1, so side - 2 allows one pixel of rounding, as the 1 does
            // at the left and top.
            EXPECT_GE(rightmost, side - 2) << what;
            EXPECT_GE(bottommost, side - 2) << what;
            EXPECT_EQ(strip.at(maskLeft, 0), black) << what;
        }
    }
}

// The basket animation lays swing picture 0 on the screen rectangle of game rectangle (40, 238, 95, 79) of the net.
TEST(ScaledPictures, NetRestsAsTheFirstSwingPictureAtEveryScale) {
    for (platform::DeviceScale scale : drawnScales()) {
        auto edge = [scale](int game) { return platform::toDevice(game, scale); };
        const ScaledPicture net = loadScaledPicture("NET", scale), mask = loadScaledPicture("NETMASK", scale);
        const ScaledPicture swing = loadScaledPicture("NET1", scale), swingMask = loadScaledPicture("NET1MASK", scale);
        for (auto [x, y] : {std::pair{47, 234}, {127, 234}, {144, 228}})
            EXPECT_EQ(mask.at(edge(x), edge(y)), white) << x << "," << y << " " << named(scale);
        // The rectangle's corner is converted from its place in the net, its width and height from
        // 0, since the swing picture itself starts at 0 in its own file.
        const int left = edge(40), top = edge(238), width = edge(95), height = edge(79);
        int differing = 0, solidBelow = 0;
        // The screen counterpart of the 125 rows at scale 1: 238 + 125 = 363. Both ends are
        // converted before subtracting, so the range ends on the edge of that game row whatever
        // the rounding.
        for (int y = 0; y < edge(363) - top; ++y)
            for (int x = 0; x < width; ++x) {
                if (y < height) {
                    differing += !(net.at(left + x, top + y) == swing.at(x, y)) || !(mask.at(left + x, top + y) == swingMask.at(x, y));
                } else {
                    solidBelow += mask.at(left + x, top + y) == white;
                }
            }
        EXPECT_EQ(differing, 0) << named(scale);
        EXPECT_EQ(solidBelow, 0) << named(scale);
    }
}

// The share of a scaled picture's pixels whose colour lies, by more than `tolerance` in a channel, outside the
// colours of the scale-1 pixels round their place: edges drawn where the enlarged scale-1 picture has them stay in.
template <class Big, class Small>
double shareOffTheEnlargedPicture(const Big& big, const Small& small, platform::DeviceScale scale, int tolerance) {
    const double factor = platform::factorOf(scale);
    int off = 0;
    for (int y = 0; y < big.height; ++y)
        for (int x = 0; x < big.width; ++x) {
            // Maps the centre of the big pixel back to the small picture: at 1.5, x = 2 gives 2.5
            // / 1.5 = 1.67 and so column 1. Without the half pixel the result would lean towards
            // the top left.
            const int u = int((x + 0.5) / factor), v = int((y + 0.5) / factor);
            // Starts inverted, so the first neighbour sets both bounds. The nine neighbours then
            // span a range per channel, and a blend of their colours, such as a smoothed edge,
            // lies within it.
            Rgb low{255, 255, 255}, high{0, 0, 0};
            for (int dv = -1; dv <= 1; ++dv)
                for (int du = -1; du <= 1; ++du) {
                    // At the border the clamp repeats the outermost pixels. It needs a small
                    // picture of at least one pixel, since clamping with an upper bound below the
                    // lower one is undefined.
                    const Rgb c = small.at(std::clamp(u + du, 0, small.width - 1), std::clamp(v + dv, 0, small.height - 1));
                    low = {std::min(low.r, c.r), std::min(low.g, c.g), std::min(low.b, c.b)};
                    high = {std::max(high.r, c.r), std::max(high.g, c.g), std::max(high.b, c.b)};
                }
            const Rgb c = big.at(x, y);
            auto outside = [tolerance](int value, int from, int to) { return value < from - tolerance || value > to + tolerance; };
            // Adds one for a pixel however many of its channels are out.
            off += outside(c.r, low.r, high.r) || outside(c.g, low.g, high.g) || outside(c.b, low.b, high.b);
        }
    // An empty big picture gives 0 / 0, which is not a number and so fails a check that expects a
    // share below a limit.
    return double(off) / (double(big.width) * big.height);
}

TEST(ScaledPictures, AtOneAndAHalfEachIsItsScaleOnePictureEnlarged) {
    // Six quarters, a scale of 1.5.
    const platform::DeviceScale scale{6};
    for (const char* name : drawnPictures) {
        // Drawn one game pixel off its place, or with text at the scale-1 size, a colour picture has 0.5 % to 2.5 %
        // of its pixels out; drawn right, 0.35 % at most.
        EXPECT_LT(shareOffTheEnlargedPicture(loadScaledPicture(name, scale), loadPicture(name), scale, 32), 0.005) << name;
    }
}

TEST(ResourcePictures, DigitCellsAreTenDistinctLitDigits) {
    const Bitmap digits = loadPicture("DIGITS");
    std::vector<std::vector<Rgb>> cells(10);
    for (int d = 0; d < 10; ++d) {
        int lit = 0;
        // The digits take the top left 160 by 22 pixels of the 500 by 40 picture, in cells of 16
        // by 22; the rest is not looked at here.
        for (int y = 0; y < 22; ++y)
            for (int x = 0; x < 16; ++x) {
                const Rgb c = digits.at(16 * d + x, y);
                cells[d].push_back(c);
                // Lit means a strong red channel, whatever green and blue are. More than 20 such
                // pixels rule out an empty cell.
                lit += c.r > 200;
            }
        EXPECT_GT(lit, 20) << d;
        // Compares with the earlier cells alone, which covers each of the 45 pairs once.
        for (int e = 0; e < d; ++e) EXPECT_NE(cells[d], cells[e]) << d << " and " << e;
    }
}

struct Wave {
    unsigned format = 0, channels = 0, bits = 0;
    std::uint32_t rate = 0;
    std::vector<int> samples;
};

Wave loadWave(const std::string& name) {
    const Bytes b = readResource("sounds/" + name + ".wav");
    Wave wave;
    // Anything that is not a WAVE file leaves the zeroes of a new Wave, so the format check of the
    // test reports it.
    if (b.size() < 12 || std::string(b.begin(), b.begin() + 4) != "RIFF" || std::string(b.begin() + 8, b.begin() + 12) != "WAVE")
        return wave;
    // Walks the chunks in whatever order they come and steps over unknown ones. A chunk is a
    // four-letter name, a 32-bit size and then its content, so the content begins at at + 8.
    for (std::size_t at = 12; at + 8 <= b.size();) {
        const std::string id(b.begin() + at, b.begin() + at + 4);
        const std::uint32_t size = read32(b, at + 4);
        if (id == "fmt ") {
            wave.format = read16(b, at + 8), wave.channels = read16(b, at + 10);
            wave.rate = read32(b, at + 12), wave.bits = read16(b, at + 22);
        } else if (id == "data") {
            // Takes a sample when both its bytes lie inside the chunk and the file, so an odd last
            // byte is dropped. Samples are read as 16-bit whatever the header says; the test
            // checks the bit count.
            for (std::size_t i = 0; i + 1 < size && at + 9 + i < b.size(); i += 2)
                wave.samples.push_back(static_cast<std::int16_t>(read16(b, at + 8 + i)));
        }
        // Chunks are padded to an even length that their size leaves out: a size of 5 moves on by
        // 8 + 5 + 1 = 14 bytes.
        at += 8 + size + (size & 1);
    }
    return wave;
}

TEST(ResourceSounds, EverySoundIsShortNormalisedMonoPcmWithoutClicks) {
    for (const char* name : {"BOUNCE", "MARBLE", "BEACHB", "TENNIS", "RIM", "EYE", "EARTH", "LAUGH", "GOAL", "CHEER",
                             "WHISTLE", "BUTTON", "BEACH"}) {
        const Wave w = loadWave(name);
        EXPECT_EQ(w.format, 1u) << name;
        EXPECT_EQ(w.channels, 1u) << name;
        EXPECT_EQ(w.bits, 16u) << name;
        EXPECT_EQ(w.rate, 22050u) << name;
        // Has to stop the test, because front() and back() of an empty vector are undefined.
        ASSERT_FALSE(w.samples.empty()) << name;
        int peak = 0;
        // The samples are ints, so even -32768 has an absolute value that fits.
        for (int s : w.samples) peak = std::max(peak, std::abs(s));
        const double peakDb = 20 * std::log10(peak / 32767.0);
        // Loudest sample within half a decibel of -1 dB, roughly 27570 to 30935 of 32767, so no
        // sound is much louder than another and none reaches full scale.
        EXPECT_NEAR(peakDb, -1.0, 0.5) << name;
        // 330 is about one per cent of full scale. A sound that began or ended far from zero would
        // make the speaker jump, which is heard as a click.
        EXPECT_LT(std::abs(w.samples.front()), 330) << name;
        EXPECT_LT(std::abs(w.samples.back()), 330) << name;
        const double seconds = static_cast<double>(w.samples.size()) / w.rate;
        EXPECT_LT(seconds, std::string(name) == "CHEER" ? 3.5 : 2.0) << name;
    }
}

struct PointerEntry {
    int width, height;
    unsigned hotX, hotY;   // planes and bit count in an icon
    int bitsPerPixel;
    bool hotSpotOpaque;
    bool png;
    std::vector<bool> shape;   // a cursor's opaque pixels, top row first
};

// A cursor's shape as a black and white picture.
struct ShapePicture {
    int width = 0, height = 0;
    std::vector<bool> opaque;

    // Gives a cursor the same width, height and at() as the pictures, so
    // shareOffTheEnlargedPicture can compare cursor shapes too.
    Rgb at(int x, int y) const { return opaque.at(std::size_t(y) * std::size_t(width) + std::size_t(x)) ? white : black; }
};

// PNG stores its numbers with the highest byte first, unlike the directory round it, so read32
// would turn them round. Widening each byte first keeps the shifts unsigned.
std::uint32_t readBigEndian32(const Bytes& b, std::size_t at) {
    return std::uint32_t(b.at(at)) << 24 | std::uint32_t(b.at(at + 1)) << 16 | std::uint32_t(b.at(at + 2)) << 8 |
           b.at(at + 3);
}

bool isPngAt(const Bytes& b, std::size_t at) {
    const Bytes signature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // The length is tested first, so the comparison never runs past the end of the file.
    return at + signature.size() <= b.size() && std::equal(signature.begin(), signature.end(), b.begin() + long(at));
}

// The directory of a .cur or .ico file and, for each image, its header and the AND-mask bit at the hot spot; an
// icon's PNG image has its size in its header chunk.
std::vector<PointerEntry> loadPointer(const std::string& relativePath, unsigned type) {
    const Bytes b = readResource(relativePath);
    std::vector<PointerEntry> entries;
    // The file starts with a zero word, the type (1 for icons, 2 for cursors) and the number of
    // images. A missing or wrong file gives no entries, which the tests' checks of the count
    // report.
    if (b.size() < 6 || read16(b, 0) != 0 || read16(b, 2) != type) return entries;
    for (unsigned i = 0; i < read16(b, 4); ++i) {
        const std::size_t e = 6 + 16 * i;
        // The directory has one byte for each side, so 256 is stored as 0.
        const int w = b.at(e) ? b.at(e) : 256, h = b.at(e + 1) ? b.at(e + 1) : 256;
        const std::uint32_t size = read32(b, e + 8), at = read32(b, e + 12);
        EXPECT_LE(at + size, b.size()) << relativePath;
        if (type == 1 && isPngAt(b, at)) {
            // Width and height follow the 8-byte signature and the length and name of the header
            // chunk, 4 bytes each: 8 + 4 + 4 = 16.
            EXPECT_EQ(readBigEndian32(b, at + 16), static_cast<std::uint32_t>(w)) << relativePath;
            EXPECT_EQ(readBigEndian32(b, at + 20), static_cast<std::uint32_t>(h)) << relativePath;
            entries.push_back({w, h, 0, 0, 32, false, true, {}});
            continue;
        }
        EXPECT_EQ(read32(b, at + 4), static_cast<std::uint32_t>(w)) << relativePath;
        // The bitmap header counts the colour rows and the mask rows together, so its height is
        // twice that of the image.
        EXPECT_EQ(read32(b, at + 8), static_cast<std::uint32_t>(2 * h)) << relativePath;
        const int bits = static_cast<int>(read16(b, at + 14));
        // Rows of both parts are padded to 32 bits: a mask row of 48 pixels takes (48 + 31) / 32 *
        // 4 = 8 bytes.
        const std::size_t colourStride = (w * bits + 31) / 32 * 4, maskStride = (w + 31) / 32 * 4;
        // Images of up to 8 bits have a palette of four bytes per colour before the pixels: 8
        // bytes at 1 bit, 64 at 4 bits. Missing it would shift the place of the mask.
        const std::size_t palette = bits <= 8 ? 4u << bits : 0;
        const unsigned hotX = read16(b, e + 4), hotY = read16(b, e + 6);
        const std::size_t maskAt = at + 40 + palette + colourStride * h;
        // A clear bit in the AND mask means the pixel is drawn. Rows run from the bottom up and
        // the highest bit is the leftmost pixel: x = 10 is bit 0x20 of the row's second byte.
        auto shown = [&](int x, int y) { return !(b.at(maskAt + (h - 1 - y) * maskStride + x / 8) & (0x80 >> x % 8)); };
        std::vector<bool> shape;
        for (int y = 0; y < h && type == 2; ++y)
            for (int x = 0; x < w; ++x) shape.push_back(shown(x, y));
        // The type is asked first, because in an icon these two fields are no coordinates and
        // could point outside the image.
        const bool opaque = type == 2 && shown(int(hotX), int(hotY));
        entries.push_back({w, h, hotX, hotY, bits, opaque, false, shape});
    }
    return entries;
}

struct CursorCase {
    const char* name;
    int hotX, hotY;
    int bitsPerPixel;   // at most
};
// Hot spots in game pixels, to be converted by the scale before comparing.
const CursorCase cursors[] = {{"SWISHBOX", 0, 0, 1}, {"HARROW", 12, 1, 4}};

// Each cursor at every scale: its game size and hot spot on their screen edges, the hot spot on the shape.
TEST(ResourcePointers, CursorsHaveTheirSizesAndHotSpotsOnTheShapeAtEveryScale) {
    for (platform::DeviceScale scale : platform::offeredScales)
        for (const CursorCase& c : cursors) {
            const std::string file = "cursors/" + platform::scaledResourceName(c.name, scale) + ".cur";
            const auto entries = loadPointer(file, 2);
            // The lines below use entries[0], so a file that gave no entry has to end the test
            // here.
            ASSERT_EQ(entries.size(), 1u) << file;
            EXPECT_EQ(entries[0].width, platform::toDevice(32, scale)) << file;
            EXPECT_EQ(entries[0].height, platform::toDevice(32, scale)) << file;
            EXPECT_EQ(entries[0].hotX, unsigned(platform::toDevice(c.hotX, scale))) << file;
            EXPECT_EQ(entries[0].hotY, unsigned(platform::toDevice(c.hotY, scale))) << file;
            EXPECT_LE(entries[0].bitsPerPixel, c.bitsPerPixel) << file;
            EXPECT_TRUE(entries[0].hotSpotOpaque) << file;
        }
}

TEST(ResourcePointers, AtOneAndAHalfEachCursorIsItsScaleOneShapeEnlarged) {
    const platform::DeviceScale scale{6};
    for (const CursorCase& c : cursors) {
        // A failed load becomes a picture of width 0, which the two assertions below turn into a
        // failure before the comparison divides by its size or clamps to it.
        auto shape = [](const std::string& file) {
            const auto entries = loadPointer(file, 2);
            return entries.empty() ? ShapePicture{} : ShapePicture{entries[0].width, entries[0].height, entries[0].shape};
        };
        const ShapePicture big = shape("cursors/" + platform::scaledResourceName(c.name, scale) + ".cur");
        const ShapePicture small = shape(std::string("cursors/") + c.name + ".cur");
        ASSERT_GT(big.width, 0) << c.name;
        ASSERT_GT(small.width, 0) << c.name;
        // With two colours and no tolerance, a pixel is out exactly when the nine scale-1 pixels
        // round its place all have the other colour. Not one may be.
        EXPECT_EQ(shareOffTheEnlargedPicture(big, small, scale, 0), 0) << c.name;
    }
}

TEST(ResourcePointers, IconsHoldTheirSizes) {
    const auto ball = loadPointer("icons/BALL.ico", 1);
    ASSERT_EQ(ball.size(), 6u);
    // Explorer's large views take the 256 px image, which Windows reads as a PNG.
    const int ballSizes[] = {32, 16, 48, 64, 96, 256};
    // Order counts as well as size: the images are matched to ballSizes by their place in the
    // directory.
    for (std::size_t i = 0; i < ball.size(); ++i) {
        EXPECT_EQ(ball[i].width, ballSizes[i]);
        EXPECT_EQ(ball[i].height, ballSizes[i]);
        EXPECT_EQ(ball[i].png, ballSizes[i] == 256) << ballSizes[i];
    }
    const auto help = loadPointer("icons/HELP.ico", 1);
    ASSERT_EQ(help.size(), 2u);
    EXPECT_EQ(help[0].width, 32);
    EXPECT_EQ(help[1].width, 16);
    EXPECT_EQ(help[1].height, 16);
}

// The embedded bytes of a decoded picture leave memory, and a later lookup reads them from the binary unchanged.
TEST(ResourceBytes, GivenBackPagesReadTheSameAgain) {
    for (const char* name : {"TITLE", "NET", "BALLS"}) {
        const embedded::Resource resource = embedded::find(embedded::Kind::Bitmap, name);
        // More than three pages of 4096 bytes hold at least two whole ones wherever the data
        // starts, so there is something to give back.
        ASSERT_GT(resource.size, 3 * 4096u) << name;
        // A copy of its own, taken before the pages go; the later comparison through resource.data
        // then has to read them afresh.
        const Bytes before(resource.data, resource.data + resource.size);
        embedded::giveBackPages(resource);
        EXPECT_TRUE(std::equal(before.begin(), before.end(), resource.data)) << name;
        EXPECT_EQ(before, readResource(std::string("bitmaps/") + name + ".bmp")) << name;
    }
}

// Every file under resources/ is found under its name and kind, with exactly its bytes.
TEST(ResourceBytes, EveryFileIsEmbeddedAsItStands) {
    const std::pair<const char*, embedded::Kind> folders[] = {{"bitmaps", embedded::Kind::Bitmap},
        {"sounds", embedded::Kind::Wave}, {"cursors", embedded::Kind::Cursor}, {"icons", embedded::Kind::Icon}};
    int files = 0;
    for (const auto& [folder, kind] : folders)
        for (const auto& entry : std::filesystem::directory_iterator(std::string(SWISHBOX_SOURCE_DIR) + "/resources/" + folder)) {
            const std::string name = entry.path().stem().string();
            const embedded::Resource resource = embedded::find(kind, name);
            const Bytes file = readResource(std::string(folder) + "/" + entry.path().filename().string());
            EXPECT_EQ(Bytes(resource.data, resource.data + resource.size), file) << folder << "/" << name;
            ++files;
        }
    // Empty folders would pass the loop without a single comparison.
    EXPECT_GT(files, 0);
}

}  // namespace
