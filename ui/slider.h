// The slider map: where the pointer on a slider's track puts a value, and where a value puts the knob.
#pragma once

// Every slider drawn at x 10 maps the pointer, strictly between x 21 and 119, linearly over 98 pixels onto its
// lowest..highest, so a drag never reaches either end exactly.
inline constexpr int sliderMapX = 10;
inline constexpr int sliderTrackLeft = 21, sliderTrackRight = 119, sliderTravel = 98;
bool onSliderTrack(int x);
float sliderValue(float lowest, float highest, int x);
// The knobX that draws a stored value's knob where a drag would have set it.
int sliderKnobX(float value, float lowest, float highest);
