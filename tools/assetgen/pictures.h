// The makers of the game's pictures, one file per topic.
#pragma once

#include <vector>

#include "tools/assetgen/picture.h"

namespace assetgen {

std::vector<NamedPicture> makeNetPictures();        // NET, NETMASK, NET1, NET1MASK
Picture makeDigits();                                // DIGITS
std::vector<NamedPicture> makeTitlePictures();      // TITLE, TITLMASK
Picture makeMessagePanel();                          // MESSAGE1
std::vector<NamedPicture> makeMenuPictures();       // buttons, slider, knob, key, lamp, arrow
std::vector<NamedPicture> makeHighScorePictures();  // BUTTONOV, HS, LIGHTS
Picture makeBackdrop();                              // the game's BACK.BMP

}  // namespace assetgen
