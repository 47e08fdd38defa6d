// BMP headers and pixels of every kind, sampled to the target as they are read so that a huge picture costs no more.
#include <algorithm>
#include <bit>
#include <vector>

#include "platform/raster/bmp_files.h"

namespace raster {
namespace {

// Checks a BMP's headers into a BmpLayout, then decodes its pixels at the size the caller chose.
// readBmpLayout has to succeed first, because the decoders index rows, masks and palette from the
// layout without checking it again. Plain and bit-field pictures have rows of fixed length, so
// decodePlain goes straight to each row it needs. Run-length rows have no known start, so
// RunDecoder walks the stream from its beginning and stores the pixels that keptLines maps into
// the picture. Both paths choose file pixels with sampledPixel.
constexpr std::size_t fileHeaderSize = 14;
constexpr std::uint32_t coreHeaderSize = 12;
constexpr std::uint32_t bitFields = 3;

// Built byte by byte, low byte first, so the result doesn't depend on the host's byte order or on
// alignment: 36 04 reads as 0x0436.
std::uint32_t read16(const unsigned char* at) { return std::uint32_t(at[0]) | std::uint32_t(at[1]) << 8; }
std::uint32_t read32(const unsigned char* at) { return read16(at) | read16(at + 2) << 16; }

// Sizes must match exactly, since the later steps choose field offsets, palette entry size and the
// place of the masks by this number.
bool knownHeaderSize(std::uint32_t size) {
    return size == coreHeaderSize || size == 40 || size == 52 || size == 56 || size == 108 || size == 124;
}

bool knownEncoding(int bits, std::uint32_t compression) {
    switch (compression) {
    case 0: return bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32;
    case bmpRle8: return bits == 8;
    case bmpRle4: return bits == 4;
    case bitFields: return bits == 16 || bits == 32;
    }
    return false;
}

// The 12-byte header has unsigned 16-bit sizes and no compression field, so its pictures are never
// top-down and compression keeps its 0. The height goes out in 64 bits so that the caller can
// negate even the lowest 32-bit value.
void readSizes(const unsigned char* info, std::uint32_t headerSize, BmpLayout& layout, std::int64_t& height) {
    if (headerSize == coreHeaderSize) {
        layout.width = int(read16(info + 4));
        height = read16(info + 6);
        layout.bitsPerPixel = int(read16(info + 10));
        return;
    }
    layout.width = int(std::int32_t(read32(info + 4)));
    height = std::int32_t(read32(info + 8));
    layout.bitsPerPixel = int(read16(info + 14));
    layout.compression = read32(info + 16);
}

std::uint32_t colourAt(const unsigned char* entry) {
    return std::uint32_t(entry[2]) << 16 | std::uint32_t(entry[1]) << 8 | entry[0];
}

// The entries that lie between the header and the pixels, as many as the header says are used.
bool placePalette(const unsigned char* head, std::size_t headSize, std::uint64_t fileSize, BmpLayout& layout) {
    if (layout.bitsPerPixel > 8) return true;
    // The 12-byte header ends before the colour count, so it is taken as a full table.
    std::uint32_t used = layout.headerSize == coreHeaderSize ? 0 : read32(head + fileHeaderSize + 32);
    int most = 1 << layout.bitsPerPixel;
    // Zero or an impossible count means the full table: at 8 bits, both 0 and 300 give 256, which
    // also keeps the loop below inside palette.
    int entries = used == 0 || used > std::uint32_t(most) ? most : int(used);
    std::size_t entrySize = layout.headerSize == coreHeaderSize ? 3 : 4;
    std::size_t start = fileHeaderSize + layout.headerSize;
    // Entries stop at the pixels, the file's end or the bytes at hand, whichever comes first. With
    // a 40-byte header and pixels at 70, 16 bytes remain after offset 54, so 4 entries are loaded
    // whatever the header claims.
    std::size_t end = std::size_t(std::min<std::uint64_t>({layout.pixelOffset, fileSize, headSize}));
    int present = end > start ? int((end - start) / entrySize) : 0;
    layout.paletteEntries = std::min(entries, present);
    for (int i = 0; i < layout.paletteEntries; ++i) layout.palette[i] = colourAt(head + start + std::size_t(i) * entrySize);
    return layout.paletteEntries > 0;
}

// Bit fields come inside the larger headers, or as three words after the 40-byte one; the pixels start after them.
bool placeMasks(const unsigned char* head, std::size_t headSize, BmpLayout& layout) {
    if (layout.bitsPerPixel <= 8) return true;
    std::size_t headersEnd = fileHeaderSize + layout.headerSize;
    if (layout.compression == bitFields) {
        std::size_t at = layout.headerSize >= 52 ? fileHeaderSize + 40 : headersEnd;
        // Three extra words follow the 40-byte header, so the pixels can't start before 14 + 40 +
        // 12 = 66.
        if (layout.headerSize < 52) headersEnd += 12;
        // The caller checked the header's own bytes, not these extra words.
        if (headSize < headersEnd) return false;
        for (int i = 0; i < 3; ++i) layout.masks[i] = read32(head + at + 4 * std::size_t(i));
    } else if (layout.bitsPerPixel == 16) {
        layout.masks[0] = 0x7C00, layout.masks[1] = 0x03E0, layout.masks[2] = 0x001F;
    } else {
        layout.masks[0] = 0xFF0000, layout.masks[1] = 0x00FF00, layout.masks[2] = 0x0000FF;
    }
    return layout.pixelOffset >= headersEnd;
}

std::uint64_t rowBytes(const BmpLayout& layout) {
    // Rows are padded to 4 bytes: 5 pixels of 24 bits are 120 bits, (120 + 31) / 32 = 4 words, so
    // 16 bytes.
    return (std::uint64_t(layout.width) * std::uint64_t(layout.bitsPerPixel) + 31) / 32 * 4;
}

bool pixelsFit(std::uint64_t fileSize, const BmpLayout& layout) {
    // The length of a run-length picture can't be told from its header, so just its start is
    // checked here; RunStream finds the end while decoding.
    if (layout.compression == bmpRle8 || layout.compression == bmpRle4) return layout.pixelOffset < fileSize;
    return std::uint64_t(layout.pixelOffset) + rowBytes(layout) * std::uint64_t(layout.height) <= fileSize;
}

}  // namespace

bool looksLikeBmp(const unsigned char* data, std::size_t size) { return size >= 2 && data[0] == 'B' && data[1] == 'M'; }

bool readBmpLayout(const unsigned char* head, std::size_t headSize, std::uint64_t fileSize, BmpLayout& layout) {
    layout = {};
    headSize = std::size_t(std::min<std::uint64_t>(headSize, fileSize));
    // Eighteen bytes reach through the header's size field, which has to be read before the rest
    // can be measured.
    if (!looksLikeBmp(head, headSize) || headSize < fileHeaderSize + 4) return false;
    layout.pixelOffset = read32(head + 10);
    std::uint32_t headerSize = read32(head + fileHeaderSize);
    if (!knownHeaderSize(headerSize) || headSize < fileHeaderSize + headerSize) return false;
    layout.headerSize = headerSize;
    std::int64_t height = 0;
    readSizes(head + fileHeaderSize, headerSize, layout, height);
    layout.topDown = height < 0;
    height = height < 0 ? -height : height;
    // Checked while the height is still 64 bits wide, so narrowing it below loses nothing.
    if (layout.width <= 0 || height <= 0 || layout.width > maxPictureSide || height > maxPictureSide) return false;
    layout.height = int(height);
    if (!knownEncoding(layout.bitsPerPixel, layout.compression)) return false;
    // RunDecoder counts rows from the bottom and doesn't look at topDown.
    if (layout.topDown && (layout.compression == bmpRle8 || layout.compression == bmpRle4)) return false;
    return placePalette(head, headSize, fileSize, layout) && placeMasks(head, headSize, layout) && pixelsFit(fileSize, layout);
}

namespace {

// For each of the file's rows or columns, the picture's one read from it, or -1.
std::vector<int> keptLines(int decodedSize, int fileSize) {
    std::vector<int> kept(std::size_t(fileSize), -1);
    // Relies on a picture no larger than the file's: if two picture lines came from one file line,
    // the later would replace the earlier and the runs would leave a gap.
    for (int at = 0; at < decodedSize; ++at) kept[std::size_t(sampledPixel(at, decodedSize, fileSize))] = at;
    return kept;
}

std::uint32_t paletteColour(const BmpLayout& layout, unsigned index) {
    // An index beyond the loaded entries gives black, so a short palette is still usable.
    return index < unsigned(layout.paletteEntries) ? layout.palette[index] : 0;
}

// A channel of a bit-field pixel widened or narrowed to 8 bits; narrow fields repeat their bits, so full stays full.
std::uint32_t channel(std::uint32_t value, std::uint32_t mask) {
    // A zero mask would give a shift of 32 below, which is undefined for a 32-bit value.
    if (mask == 0) return 0;
    int shift = std::countr_zero(mask);
    int width = std::bit_width(mask >> shift);
    std::uint32_t field = (value & mask) >> shift;
    if (width >= 8) return field >> (width - 8);
    std::uint32_t wide = 0;
    int filled = 0;
    // A 5-bit 16 (10000) is repeated to 1000010000, 10 bits, then cut by 2 to 10000100 = 132; 31
    // becomes 255. The width is 1 to 7 here, so the loop ends and wide can't overflow.
    for (; filled < 8; filled += width) wide = wide << width | field;
    return wide >> (filled - 8);
}

std::uint32_t maskedColour(const BmpLayout& layout, std::uint32_t value) {
    return channel(value, layout.masks[0]) << 16 | channel(value, layout.masks[1]) << 8 | channel(value, layout.masks[2]);
}

std::uint32_t plainPixel(const BmpLayout& layout, const unsigned char* line, int x) {
    switch (layout.bitsPerPixel) {
    case 16: return maskedColour(layout, read16(line + 2 * std::size_t(x)));
    case 24: {
        const unsigned char* at = line + 3 * std::size_t(x);
        return std::uint32_t(at[2]) << 16 | std::uint32_t(at[1]) << 8 | at[0];
    }
    case 32: return maskedColour(layout, read32(line + 4 * std::size_t(x)));
    }
    // Indexes are packed from the high bits down: at 4 bits, x = 3 starts at bit 12, so byte 1
    // with shift 0, its low nibble. Depths 1, 4 and 8 divide a byte, so no index crosses into the
    // next.
    std::size_t bit = std::size_t(x) * std::size_t(layout.bitsPerPixel);
    int shift = 8 - layout.bitsPerPixel - int(bit % 8);
    return paletteColour(layout, (line[bit / 8] >> shift) & ((1u << layout.bitsPerPixel) - 1));
}

// The caller checked that every row lies inside the file; only the rows kept are read.
bool decodePlain(const PictureSource& source, const BmpLayout& layout, DecodedPicture& picture) {
    std::vector<unsigned char> line(std::size_t(rowBytes(layout)));
    for (int y = 0; y < picture.height; ++y) {
        int row = sampledPixel(y, picture.height, layout.height);
        // Bottom-up files store the lowest line first: of 10 rows, the top one is file row 9.
        int fileRow = layout.topDown ? row : layout.height - 1 - row;
        if (!source.read(layout.pixelOffset + std::uint64_t(fileRow) * rowBytes(layout), line.size(), line.data())) return false;
        std::uint32_t* to = picture.pixels.data() + std::size_t(y) * std::size_t(picture.width);
        for (int x = 0; x < picture.width; ++x) to[x] = plainPixel(layout, line.data(), sampledPixel(x, picture.width, layout.width));
    }
    return true;
}

// The run-length stream, read through a window that always holds the longest step ahead, or what is left of it.
struct RunStream {
    // A count and code, then at most 255 literal bytes padded to 256.
    static constexpr std::size_t longestStep = 2 + 256;
    const PictureSource& source;
    std::uint64_t next;   // where in the file the window ends
    std::vector<unsigned char> window = std::vector<unsigned char>(1 << 16);
    std::size_t start = 0, end = 0;

    // False when the file cannot be read.
    bool fill() {
        // Near the file's end the window may hold less than a step, so readers still check ahead()
        // before taking more.
        if (end - start >= longestStep || next >= source.size) return true;
        std::copy(window.begin() + std::ptrdiff_t(start), window.begin() + std::ptrdiff_t(end), window.begin());
        end -= start;
        start = 0;
        std::size_t more = std::size_t(std::min<std::uint64_t>(window.size() - end, source.size - next));
        if (!source.read(next, more, window.data() + end)) return false;
        next += more;
        end += more;
        return true;
    }
    std::size_t ahead() const { return end - start; }
    // Meaningful after fill(); a single leftover byte can't form a pair and counts as the end.
    bool atFileEnd() const { return ahead() < 2 && next >= source.size; }
    const unsigned char* at() const { return window.data() + start; }
    void skip(std::size_t count) { start += count; }
};

// Runs write palette colours; pixels the runs skip keep colour 0, as a fresh bitmap would show them.
struct RunDecoder {
    // decodeBmp initialises these members by position, so their order matters.
    RunStream stream;
    const BmpLayout& layout;
    DecodedPicture& picture;
    std::vector<int> keptColumns, keptRows;
    int x = 0, row = 0;   // row 0 is the bottom line

    void put(unsigned index) {
        if (x < layout.width && row < layout.height) {
            // keptRows counts from the top and row from the bottom, hence the flip.
            int column = keptColumns[std::size_t(x)], line = keptRows[std::size_t(layout.height - 1 - row)];
            if (column >= 0 && line >= 0)
                picture.pixels[std::size_t(line) * std::size_t(picture.width) + std::size_t(column)] = paletteColour(layout, index);
        }
        // Stopping at the width drops what runs past the right edge instead of wrapping it into
        // the next row, and keeps x from growing without limit.
        x = std::min(x + 1, layout.width);
    }
    unsigned nibbleOrByte(unsigned value, int i) const {
        if (layout.compression == bmpRle8) return value;
        // RLE4 packs two indexes to a byte, high one first, so a run of 5 with value 0x12 gives 1,
        // 2, 1, 2, 1.
        return i % 2 == 0 ? value >> 4 : value & 0x0F;
    }
    bool literal(int count) {
        int bytes = layout.compression == bmpRle8 ? count : (count + 1) / 2;
        // Literals are padded to an even length: 5 RLE4 pixels take 3 bytes and the stream moves
        // on by 4.
        std::size_t padded = std::size_t(bytes + 1) / 2 * 2;
        if (stream.ahead() < padded) return false;
        const unsigned char* at = stream.at();
        for (int i = 0; i < count; ++i) put(nibbleOrByte(at[layout.compression == bmpRle8 ? i : i / 2], i));
        stream.skip(padded);
        return true;
    }
    bool escape(unsigned code) {
        if (code == 0) {
            x = 0;
            ++row;
            return true;
        }
        if (code != 2) return literal(int(code));
        if (stream.ahead() < 2) return false;
        x = std::min(x + stream.at()[0], layout.width);
        // Moves are relative and go upwards. The row may pass the top, which ends the loop in
        // run().
        row += stream.at()[1];
        stream.skip(2);
        return true;
    }
    // True at the end-of-picture mark, or when the runs stop after the last row.
    bool run() {
        while (row < layout.height) {
            // One fill per turn is enough, since no step is longer than longestStep.
            if (!stream.fill()) return false;
            // A file that stops between steps without an end mark is accepted, and the unwritten
            // pixels keep colour 0; one that stops inside a literal or a move fails.
            if (stream.atFileEnd()) return true;
            unsigned count = stream.at()[0], value = stream.at()[1];
            stream.skip(2);
            if (count > 0) {
                for (unsigned i = 0; i < count; ++i) put(nibbleOrByte(value, int(i)));
            } else if (value == 1) {
                return true;
            } else if (!escape(value)) {
                return false;
            }
        }
        return true;
    }
};

}  // namespace

bool decodeBmp(const PictureSource& source, const BmpLayout& layout, DecodedPicture& picture) {
    if (layout.compression != bmpRle8 && layout.compression != bmpRle4) return decodePlain(source, layout, picture);
    std::fill(picture.pixels.begin(), picture.pixels.end(), paletteColour(layout, 0));
    // The decoder keeps references to source, layout and picture, and its window starts empty, so
    // the first fill() reads from pixelOffset.
    RunDecoder decoder{RunStream{source, layout.pixelOffset}, layout, picture, keptLines(picture.width, layout.width),
                       keptLines(picture.height, layout.height)};
    return decoder.run();
}

}  // namespace raster
