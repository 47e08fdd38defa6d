// The picture decoder built from its header here, with the sanitizers and coverage, in place of the system's copy.
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>
