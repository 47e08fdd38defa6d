// The CUSTOMIZE screen: six sliders for the physical settings of free play, with OK and Default.
#pragma once

#include <cstdint>

#include "platform/window.h"

// Every slider drawn at x 10 maps the pointer, strictly between x 21 and 119, linearly over 98 pixels onto its
// lowest..highest, so a drag never reaches either end exactly.
inline constexpr int sliderTrackLeft = 21, sliderTrackRight = 119, sliderTravel = 98;
bool onSliderTrack(int x);
float sliderValue(float lowest, float highest, int x);
// The knobX that draws a stored value's knob where a drag would have set it.
int sliderKnobX(float value, float lowest, float highest);

void drawCustomizeScreen(platform::Window window);

// The six settings back to their defaults, both the shown values and what play uses; the ball pictures are left
// to the caller.
void restoreDefaultSettings();

bool customizeScreenInput(platform::Window window, std::uint32_t message, platform::WParam wParam, platform::LParam lParam);
