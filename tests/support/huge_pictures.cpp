// Picture files that claim 16384 x 16384 pixels from a few bytes, built byte by byte.
#include "tests/support/huge_pictures.h"

#include <cstdint>

namespace support {
namespace {

constexpr std::uint32_t side = 16384;

void putLittle(std::string& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out += char(value >> (8 * i) & 0xFF);
}

void putBig(std::string& out, std::uint32_t value) {
    for (int i = 3; i >= 0; --i) out += char(value >> (8 * i) & 0xFF);
}

std::uint32_t crc32(const std::string& bytes) {
    std::uint32_t crc = 0xFFFFFFFF;
    for (unsigned char byte : bytes) {
        crc ^= byte;
        for (int bit = 0; bit < 8; ++bit) crc = crc & 1 ? crc >> 1 ^ 0xEDB88320 : crc >> 1;
    }
    return ~crc;
}

void putChunk(std::string& png, const char* type, const std::string& data) {
    putBig(png, std::uint32_t(data.size()));
    std::string typed = std::string(type) + data;
    png += typed;
    putBig(png, crc32(typed));
}

// Deflate's bit order: fields from their lowest bit, Huffman codes from their highest.
struct BitWriter {
    std::string bytes;
    std::uint32_t pending = 0;
    int filled = 0;
    void bits(std::uint32_t value, int count) {
        for (int i = 0; i < count; ++i) {
            pending |= (value >> i & 1) << filled;
            if (++filled == 8) bytes += char(pending), pending = 0, filled = 0;
        }
    }
    void code(std::uint32_t value, int length) {
        for (int i = length - 1; i >= 0; --i) bits(value >> i & 1, 1);
    }
    void flush() {
        if (filled) bytes += char(pending), pending = 0, filled = 0;
    }
};

// `count` zero bytes in one block of the fixed codes: a literal, then copies of 258 at distance 1.
std::string zlibOfZeros(std::uint32_t count) {
    BitWriter out;
    out.bits(1, 1);   // the last block
    out.bits(1, 2);   // fixed codes
    out.code(0x30, 8);   // literal 0
    std::uint32_t left = count - 1;
    for (; left >= 258; left -= 258) {
        out.code(0xC5, 8);   // length 258
        out.code(0, 5);      // distance 1
    }
    for (; left > 0; --left) out.code(0x30, 8);
    out.code(0, 7);   // end of block
    out.flush();
    std::string zlib = "\x78\x01" + out.bytes;
    putBig(zlib, (count % 65521) << 16 | 1);   // Adler-32 of zeros
    return zlib;
}

}  // namespace

std::string hugeRunLengthBmp() {
    std::string bmp = "BM";
    const std::uint32_t offset = 14 + 40 + 16 * 4;
    putLittle(bmp, offset + 2, 4);
    putLittle(bmp, 0, 4);
    putLittle(bmp, offset, 4);
    putLittle(bmp, 40, 4);
    putLittle(bmp, side, 4);
    putLittle(bmp, side, 4);
    putLittle(bmp, 1, 2);
    putLittle(bmp, 4, 2);
    putLittle(bmp, 2, 4);   // 4-bit runs
    for (int i = 0; i < 5; ++i) putLittle(bmp, 0, 4);
    putLittle(bmp, 0x00FF0000, 4);
    for (int i = 1; i < 16; ++i) putLittle(bmp, 0, 4);
    bmp += std::string("\0\1", 2);   // the end of the picture
    return bmp;
}

std::string hugePng() {
    std::string png = "\x89PNG\r\n\x1a\n";
    std::string header;
    putBig(header, side);
    putBig(header, side);
    header += std::string("\1\0\0\0\0", 5);   // 1 bit, grey, deflate, no filter choice, not interlaced
    putChunk(png, "IHDR", header);
    // Each row: its filter byte, then 2048 bytes of pixels.
    putChunk(png, "IDAT", zlibOfZeros(side * (1 + side / 8)));
    putChunk(png, "IEND", "");
    return png;
}

}  // namespace support
