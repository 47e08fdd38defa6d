// Oscillator, noise, filter and envelope helpers behind the sound recipes.
#include "tools/assetgen/synth.h"

#include <algorithm>
#include <cmath>

#include "tools/assetgen/vec3.h"

namespace assetgen {

namespace {

// Dividing by a0 here spares run() a division on every sample.
Biquad normalised(float b0, float b1, float b2, float a0, float a1, float a2) {
    Biquad f;
    f.b0 = b0 / a0, f.b1 = b1 / a0, f.b2 = b2 / a0, f.a1 = a1 / a0, f.a2 = a2 / a0;
    return f;
}

struct Angles {
    float cosine, alpha;
};

Angles angles(float frequency, float q) {
    // The frequency is held to 0.45 of the sample rate, 9922.5 Hz, which stays below half the
    // rate, where the sine would reach zero and the filter would break down. q must be above zero.
    const float w = 2 * pi * std::min(frequency, sampleRate * 0.45f) / sampleRate;
    return {std::cos(w), std::sin(w) / (2 * q)};
}

}  // namespace

// Fractions are cut off: 0.003 s is 66.15 samples and gives 66.
int sampleCount(float seconds) { return static_cast<int>(seconds * sampleRate); }

Signal silence(float seconds) { return Signal(sampleCount(seconds), 0.0f); }

float timeOf(int sample) { return static_cast<float>(sample) / sampleRate; }

float decay(float t, float timeConstant) { return t < 0 ? 0.0f : std::exp(-t / timeConstant); }

// The quarter sine reaches 1 at `attack`, just where the exponential starts from 1, so the halves
// join without a step.
float attackDecay(float t, float attack, float release) {
    if (t < 0) return 0.0f;
    if (t < attack) return std::sin(0.5f * pi * t / attack);
    return std::exp(-(t - attack) / release);
}

float whiteNoise(Random& random) { return uniform(random, -1.0f, 1.0f); }

// The gain is 1 at the centre whatever q is; q only sets the width.
Biquad bandPass(float centre, float q) {
    const Angles a = angles(centre, q);
    return normalised(a.alpha, 0, -a.alpha, 1 + a.alpha, -2 * a.cosine, 1 - a.alpha);
}

Biquad lowPass(float cutoff, float q) {
    const Angles a = angles(cutoff, q);
    return normalised((1 - a.cosine) / 2, 1 - a.cosine, (1 - a.cosine) / 2, 1 + a.alpha, -2 * a.cosine, 1 - a.alpha);
}

Biquad highPass(float cutoff, float q) {
    const Angles a = angles(cutoff, q);
    return normalised((1 + a.cosine) / 2, -(1 + a.cosine), (1 + a.cosine) / 2, 1 + a.alpha, -2 * a.cosine, 1 - a.alpha);
}

float run(Biquad& f, float x) {
    const float y = f.b0 * x + f.b1 * f.x1 + f.b2 * f.x2 - f.a1 * f.y1 - f.a2 * f.y2;
    // The older values must be moved first, or the newest would fill both places.
    f.x2 = f.x1, f.x1 = x, f.y2 = f.y1, f.y1 = y;
    return y;
}

// Assigning the whole struct would also wipe the history and cause a click.
void retune(Biquad& filter, const Biquad& shape) {
    filter.b0 = shape.b0, filter.b1 = shape.b1, filter.b2 = shape.b2, filter.a1 = shape.a1, filter.a2 = shape.a2;
}

void mixInto(Signal& target, const Signal& source, float startSeconds, float gain) {
    const int start = sampleCount(startSeconds);
    // The target grows when the source runs past its end; `startSeconds` must not be negative.
    if (target.size() < start + source.size()) target.resize(start + source.size(), 0.0f);
    for (std::size_t i = 0; i < source.size(); ++i) target[start + i] += source[i] * gain;
}

Signal finish(Signal signal) {
    Biquad dc = highPass(25.0f);
    for (float& s : signal) s = run(dc, s);
    const int fadeIn = sampleCount(0.003f), fadeOut = sampleCount(0.02f);
    const int n = static_cast<int>(signal.size());
    for (int i = 0; i < n; ++i) {
        float gain = 1.0f;
        if (i < fadeIn) gain = static_cast<float>(i) / fadeIn;
        if (n - 1 - i < fadeOut) gain = std::min(gain, static_cast<float>(n - 1 - i) / fadeOut);
        signal[i] *= gain * gain;
    }
    // The peak is measured after the filter and the fades, since both change it. The target is
    // about 0.891; a silent signal is returned before the division by its zero peak.
    float peak = 0.0f;
    for (float s : signal) peak = std::max(peak, std::fabs(s));
    const float target = std::pow(10.0f, -1.0f / 20.0f);
    if (peak == 0) return signal;
    for (float& s : signal) s *= target / peak;
    return signal;
}

}  // namespace assetgen
