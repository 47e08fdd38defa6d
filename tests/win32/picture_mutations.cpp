// Mutated picture files through the Windows build's picture loader, many in one Wine process, as the game loads
// BACK.BMP: none may crash it, and what loads keeps to its target and draws. Each input is a seed under a few
// mutations drawn from a fixed seed, so a run is repeatable; the input being loaded stays in the run's folder, so
// after a crash it is there to look at.
// Usage: win32_picture_mutations SEED_FOLDER INPUTS
#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "platform/draw.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

void put(Bytes& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(std::uint8_t(value >> (8 * i)));
}

// A 40-byte header with `paletteEntries` grey entries before the pixels.
Bytes bmpHeader(int width, int height, int bits, std::uint32_t compression, int paletteEntries, std::size_t pixelBytes) {
    const std::uint32_t offset = 14 + 40 + 4 * std::uint32_t(paletteEntries);
    Bytes file{'B', 'M'};
    put(file, offset + std::uint32_t(pixelBytes), 4);
    put(file, 0, 4);
    put(file, offset, 4);
    put(file, 40, 4);
    put(file, std::uint32_t(width), 4);
    put(file, std::uint32_t(height), 4);
    put(file, 1, 2);
    put(file, std::uint32_t(bits), 2);
    put(file, compression, 4);
    for (int i = 0; i < 5; ++i) put(file, 0, 4);
    for (int i = 0; i < paletteEntries; ++i) put(file, 0x010101u * std::uint32_t(i * 255 / std::max(1, paletteEntries - 1)), 4);
    return file;
}

// Plain pictures larger than a memory page, so that a loader reading what the header claims past a cut-short
// file leaves the pages the file fills.
Bytes plainBmp(int width, int height, int bits) {
    const std::size_t rowBytes = (std::size_t(width) * std::size_t(bits) + 31) / 32 * 4;
    Bytes file = bmpHeader(width, height, bits, 0, bits <= 8 ? 1 << bits : 0, rowBytes * std::size_t(height));
    for (std::size_t i = 0; i < rowBytes * std::size_t(height); ++i) file.push_back(std::uint8_t(i * 7 + i / rowBytes));
    return file;
}

// Runs of every kind: repeats, a literal, a skip, line ends and the end mark.
Bytes runLengthBmp(int width, int height) {
    Bytes runs;
    for (int row = 0; row < height; ++row) {
        runs.insert(runs.end(), {std::uint8_t(width / 2), std::uint8_t(row), 0, 4, 1, 2, 3, 4, 0, 2, 3, 0, 0, 0});
    }
    runs.insert(runs.end(), {0, 1});
    Bytes file = bmpHeader(width, height, 8, 1, 256, runs.size());
    file.insert(file.end(), runs.begin(), runs.end());
    return file;
}

std::vector<Bytes> seeds(const std::filesystem::path& folder) {
    std::vector<Bytes> found = {plainBmp(160, 120, 24), plainBmp(150, 100, 32), plainBmp(160, 120, 8),
                                plainBmp(333, 90, 4), plainBmp(640, 48, 1), plainBmp(120, 90, 16),
                                runLengthBmp(200, 150)};
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        std::ifstream in(entry.path(), std::ios::binary);
        found.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    return found;
}

// Mutations as a fuzzer makes them, the header's fields most often: numbers that lie, bits flipped, bytes cut
// off the end or added.
void mutate(Bytes& bytes, std::mt19937& draw) {
    static const std::uint32_t lies[] = {0, 1, 2, 3, 4, 8, 12, 16, 24, 32, 40, 54, 255, 256, 16384, 16385, 65535,
                                         0x7FFFFFFF, 0x80000000, 0xFFFFFFFF, 0xFFFFC000};
    auto at = [&](std::size_t room) {
        const std::size_t span = draw() % 2 ? std::min<std::size_t>(bytes.size(), 70) : bytes.size();
        return span > room ? std::size_t(draw()) % (span - room) : std::size_t(0);
    };
    switch (draw() % 5) {
    case 0:
        if (bytes.size() >= 4) {
            const std::size_t where = at(4);
            const std::uint32_t lie = lies[draw() % std::size(lies)];
            for (int i = 0; i < 4; ++i) bytes[where + std::size_t(i)] = std::uint8_t(lie >> (8 * i));
        }
        break;
    case 1:
        if (!bytes.empty()) bytes[at(1)] ^= std::uint8_t(1u << (draw() % 8));
        break;
    case 2:
        if (!bytes.empty()) bytes[at(1)] = std::uint8_t(draw());
        break;
    case 3:
        bytes.resize(bytes.empty() ? 0 : std::size_t(draw()) % bytes.size());
        break;
    default:
        for (unsigned i = draw() % 64; i > 0; --i) bytes.push_back(std::uint8_t(draw()));
    }
}

void fail(const char* what, int input) {
    std::fprintf(stderr, "picture mutations: input %d: %s\n", input, what);
    std::exit(1);
}

// As the game draws its backdrop: the picture stretched over a bitmap of the target's size. True when it loaded.
bool loadAndDraw(const std::string& path, platform::Size target, int input) {
    platform::Bitmap picture = platform::loadImageFile(path.c_str(), target);
    const platform::Size size = platform::bitmapSize(picture);
    if (!picture) return false;
    if (size.width <= 0 || size.height <= 0) fail("a loaded picture has no pixels", input);
    if (size.width > target.width || size.height > target.height) fail("a loaded picture is larger than its target", input);
    platform::Dc from = platform::createCompatibleDC(nullptr);
    platform::Dc to = platform::createCompatibleDC(nullptr);
    platform::Bitmap canvas = platform::createCompatibleBitmap(nullptr, target.width, target.height);
    platform::selectBitmap(from, picture);
    platform::selectBitmap(to, canvas);
    platform::stretchBlt(to, 0, 0, target.width, target.height, from, 0, 0, size.width, size.height, platform::Rop::SrcCopy);
    platform::selectBitmap(from, nullptr);
    platform::selectBitmap(to, nullptr);
    platform::deleteDC(from);
    platform::deleteDC(to);
    platform::deleteBitmap(canvas);
    platform::deleteBitmap(picture);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: win32_picture_mutations SEED_FOLDER INPUTS\n");
        return 2;
    }
    const std::vector<Bytes> start = seeds(argv[1]);
    const int inputs = std::atoi(argv[2]);
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "swishbox-picture-mutations";
    std::filesystem::create_directories(folder);
    const std::string path = (folder / "BACK.BMP").string();
    std::mt19937 draw(1);
    int loaded = 0;
    for (int input = 0; input < inputs; ++input) {
        Bytes bytes = start[draw() % start.size()];
        for (unsigned i = 1 + draw() % 4; i > 0; --i) mutate(bytes, draw);
        std::ofstream(path, std::ios::binary | std::ios::trunc)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        // A target larger than most seeds, and one that makes every picture smaller as it is read.
        loaded += loadAndDraw(path, {64, 48}, input);
        loadAndDraw(path, {3, 2}, input);
    }
    std::filesystem::remove_all(folder);
    std::printf("picture mutations: %d inputs, %d of them loaded, none crashed\n", inputs, loaded);
    return 0;
}
