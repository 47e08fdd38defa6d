// The PNG reader compiled from the decoder's header: Debian ships no stb library for MinGW, and the pictures drawn
// at each scale are PNGs, as a picture file may be.
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb_image.h>
