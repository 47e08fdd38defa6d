// Sound synthesis primitives: oscillators, noise, filters and envelopes at the game's sample rate.
#pragma once

#include <vector>

#include "tools/assetgen/noise.h"

namespace assetgen {

constexpr int sampleRate = 22050;

using Signal = std::vector<float>;

Signal silence(float seconds);
int sampleCount(float seconds);
float timeOf(int sample);

float decay(float t, float timeConstant);                 // exp(-t / tau)
float attackDecay(float t, float attack, float release);  // rises over `attack`, then decays
float whiteNoise(Random& random);

// RBJ biquad, run sample by sample.
struct Biquad {
    float b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
    float x1 = 0, x2 = 0, y1 = 0, y2 = 0;
};
Biquad bandPass(float centre, float q);
Biquad lowPass(float cutoff, float q = 0.707f);
Biquad highPass(float cutoff, float q = 0.707f);
float run(Biquad& filter, float x);
void retune(Biquad& filter, const Biquad& shape);   // new coefficients, same state

void mixInto(Signal& target, const Signal& source, float startSeconds, float gain);
// Removes DC, fades both ends to silence and scales the peak to about -1 dBFS.
Signal finish(Signal signal);

}  // namespace assetgen
