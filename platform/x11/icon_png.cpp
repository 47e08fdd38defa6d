// Build tool: writes the BALL icon resource as the PNG that the desktop entry names.
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

#include <cstdio>

#include "platform/embedded/resources.h"
#include "platform/x11/x11.h"

// Looks up the embedded BALL icon, has decodeIconFile pick and decode the entry nearest 32 pixels,
// and writes it as a PNG. Exit status 2 means wrong usage, 1 a failed decode or write.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT.png\n", argv[0]);
        return 2;
    }
    embedded::Resource resource = embedded::find(embedded::Kind::Icon, "BALL");
    x11::IconImage icon = x11::decodeIconFile(resource.data, resource.size, 32);
    if (icon.argb.empty()) {
        std::fprintf(stderr, "%s: no usable BALL icon\n", argv[0]);
        return 1;
    }
    std::vector<unsigned char> rgba;
    // PNG wants bytes in R, G, B, A order: 0x80112233 becomes 11 22 33 80.
    for (std::uint32_t p : icon.argb) rgba.insert(rgba.end(), {(unsigned char)(p >> 16), (unsigned char)(p >> 8), (unsigned char)p, (unsigned char)(p >> 24)});
    return stbi_write_png(argv[1], icon.width, icon.height, 4, rgba.data(), icon.width * 4) ? 0 : 1;
}
