// Picture files that claim 16384 x 16384 pixels from a few bytes: a run-length BMP and a real, decodable PNG.
#pragma once

#include <string>

namespace support {

// 120 bytes: a 4-bit run-length BMP whose runs end at once, so every pixel is palette entry 0 (red).
std::string hugeRunLengthBmp();
// About 210 KB: a 1-bit grey PNG, every pixel black, compressed with the longest runs deflate has.
std::string hugePng();

}  // namespace support
