// The slider map: where the pointer on a slider's track puts a value, and where a value puts the knob.
#include "ui/slider.h"

#include "ui/primitives.h"

bool onSliderTrack(int x) { return x > sliderTrackLeft && x < sliderTrackRight; }

float sliderValue(float lowest, float highest, int x) {
    return lowest + float(x - sliderTrackLeft) * (highest - lowest) / float(sliderTravel);
}

// A value with no place on the track (a damaged file, or ends that meet) is held just off the strip on its side,
// where the knob is clipped away as it would be anyway, rather than converted to an int that cannot hold it.
int sliderKnobX(float value, float lowest, float highest) {
    constexpr float offLeft = float(-sliderWidth), offRight = float(2 * sliderWidth);
    const float centre = (value - lowest) / (highest - lowest) * float(sliderTravel) + float(sliderTrackLeft);
    if (!(centre > offLeft)) return int(offLeft) - sliderMapX;
    if (centre > offRight) return int(offRight) - sliderMapX;
    return int(centre) - sliderMapX;
}
