// What both text back ends do alike with a font request: its face name's case, its cell size and its underline.
#pragma once

#include <string>

#include "platform/raster/typefaces.h"

namespace raster {

// Face names are matched without regard to case, as on Win32.
std::string lowercase(const char* text);
// A zero height asks for the default cell; sizes far beyond any screen are cut down rather than refused.
void limitCellSize(int& height, int& width);
// Below the baseline, and inside the cell when there is room.
void setUnderlineTop(Typeface& typeface, int top);

}  // namespace raster
