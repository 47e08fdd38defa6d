// The game's sounds, each synthesised from a recipe: bounces, rim, swish, crowd, whistle and click.
#include "tools/assetgen/sounds.h"

#include <array>
#include <cmath>

#include "tools/assetgen/synth.h"
#include "tools/assetgen/vec3.h"

namespace assetgen {

namespace {

// A sine whose frequency glides exponentially from `from` to `to` with time constant `glide`.
Signal glidingTone(float seconds, float from, float to, float glide, float ring) {
    Signal s = silence(seconds);
    float phase = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = timeOf(static_cast<int>(i));
        // The phase is summed step by step because the frequency changes; the sine of frequency
        // times time would bend the pitch wrongly. Gliding from 150 to 78 with a glide of 0.03 s,
        // the tone has reached about 104 Hz after 0.03 s.
        phase += 2 * pi * (to + (from - to) * decay(t, glide)) / sampleRate;
        s[i] = std::sin(phase) * decay(t, ring);
    }
    return s;
}

// The filter is taken by value, so its running state belongs to this burst alone. The same seed
// gives the same noise, which is why the layers of the recipes carry different seeds.
Signal noiseBurst(float seconds, Biquad filter, float attack, float release, std::uint64_t seed) {
    Random random = seeded(seed);
    Signal s = silence(seconds);
    for (std::size_t i = 0; i < s.size(); ++i)
        s[i] = run(filter, whiteNoise(random)) * attackDecay(timeOf(static_cast<int>(i)), attack, release);
    return s;
}

// Partials of a struck body: frequency, level and decay time of each.
struct Partial {
    float frequency, level, ring;
};

// Every partial starts at phase zero, so the sum starts at zero and has no step at the onset.
// Levels are simply added and may pass 1; finish() scales the result later.
Signal struck(float seconds, const std::vector<Partial>& partials) {
    Signal s = silence(seconds);
    for (const Partial& p : partials)
        for (std::size_t i = 0; i < s.size(); ++i) {
            const float t = timeOf(static_cast<int>(i));
            s[i] += p.level * std::sin(2 * pi * p.frequency * t) * decay(t, p.ring);
        }
    return s;
}

// A falling thump carries the sound, two fixed partials add the ring of the ball's body, and a 50
// ms burst of low-passed noise gives the slap of the contact.
Signal basketballBounce() {
    Signal s = glidingTone(0.5f, 150, 78, 0.03f, 0.075f);
    mixInto(s, struck(0.5f, {{232, 0.30f, 0.10f}, {318, 0.12f, 0.07f}}), 0.0f, 1.0f);
    mixInto(s, noiseBurst(0.05f, lowPass(1800), 0.001f, 0.006f, 1), 0.0f, 0.5f);
    return s;
}

Signal marbleClicks() {
    Signal s = silence(0.6f);
    // The gaps shrink from 0.16 s to 0.025 s, as for a marble coming to rest. The last click ends
    // at 0.51 s, inside the 0.6 s of silence.
    const float times[] = {0.0f, 0.16f, 0.27f, 0.35f, 0.40f, 0.435f, 0.46f};
    float level = 1.0f;
    for (float t : times) {
        mixInto(s, struck(0.05f, {{3150, 0.6f, 0.006f}, {5230, 0.4f, 0.004f}, {7410, 0.25f, 0.003f}}), t, level);
        mixInto(s, noiseBurst(0.01f, highPass(3000), 0.0003f, 0.0015f, 2), t, level * 0.4f);
        // The level falls geometrically, so the seventh click sounds at 0.72 to the sixth power,
        // about 0.14 of the first.
        level *= 0.72f;
    }
    return s;
}

Signal beachBallBoing() {
    Signal s = silence(0.55f);
    float phase = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = timeOf(static_cast<int>(i));
        // The pitch starts at 240 Hz, drops towards 170 and wavers by up to 14 Hz at 11 Hz; the
        // waver dies away with its own time constant.
        const float frequency = 170 + 70 * decay(t, 0.05f) + 14 * std::sin(2 * pi * 11 * t) * decay(t, 0.2f);
        phase += 2 * pi * frequency / sampleRate;
        // The overtone at 2.1 times the phase is not a harmonic, so the phase must run on
        // unwrapped: taking off a full turn would make this second sine jump.
        s[i] = (std::sin(phase) + 0.35f * std::sin(2.1f * phase)) * attackDecay(t, 0.004f, 0.14f);
    }
    mixInto(s, noiseBurst(0.06f, bandPass(900, 0.8f), 0.001f, 0.01f, 3), 0.0f, 0.6f);
    return s;
}

Signal tennisPop() {
    Signal s = noiseBurst(0.18f, bandPass(1300, 1.4f), 0.0008f, 0.012f, 4);
    mixInto(s, glidingTone(0.18f, 420, 240, 0.02f, 0.025f), 0.0f, 0.5f);
    return s;
}

Signal rimClang() {
    // The partials at 523 and 527 Hz beat against each other four times a second, which gives the
    // metal its shimmer. Higher partials are weaker and ring for a shorter time.
    const std::vector<Partial> partials = {
        {523, 1.00f, 0.55f}, {527, 0.6f, 0.50f}, {1187, 0.55f, 0.40f}, {1843, 0.40f, 0.30f},
        {2619, 0.28f, 0.22f}, {3411, 0.20f, 0.16f}, {4705, 0.12f, 0.10f},
    };
    Signal s = struck(1.4f, partials);
    mixInto(s, noiseBurst(0.04f, highPass(2500), 0.0005f, 0.004f, 5), 0.0f, 1.2f);
    return s;
}

Signal eyeSquelch() {
    Random random = seeded(6);
    Signal s = silence(0.45f);
    Biquad formant = bandPass(1400, 6);
    float bubble = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = timeOf(static_cast<int>(i));
        // The centre slides from 1860 Hz towards 260 Hz. Retuning on each sample keeps the
        // filter's history, so the sweep has no clicks. The shape given at construction is
        // replaced before the first sample is run.
        retune(formant, bandPass(1600 * std::exp(-t / 0.12f) + 260, 5));
        // Rare impulses, about 44 a second at this sample rate, each add 0.2 to the level, which
        // then fades over roughly 200 samples or 9 ms. The draw shares its generator with the
        // noise below, so moving or adding a draw changes the whole sound.
        bubble = 0.995f * bubble + 0.005f * (uniform(random) < 0.002f ? 40.0f : 0.0f);
        const float wobble = 0.6f + 0.4f * std::sin(2 * pi * 23 * t) + bubble;
        s[i] = run(formant, whiteNoise(random)) * wobble * attackDecay(t, 0.03f, 0.1f);
    }
    return s;
}

Signal earthRumble() {
    // The low-passed noise is the body of the rumble; the sinking tone and the brief, brighter
    // burst at the start are mixed in far below it.
    Signal s = noiseBurst(1.4f, lowPass(90, 1.2f), 0.08f, 0.45f, 7);
    mixInto(s, glidingTone(1.4f, 70, 38, 0.3f, 0.4f), 0.0f, 0.18f);
    mixInto(s, noiseBurst(0.3f, lowPass(400), 0.002f, 0.05f, 8), 0.0f, 0.25f);
    return s;
}

// One voiced syllable through three formants: a vowel at a falling pitch, opened by breath.
Signal syllable(float seconds, float pitch, std::array<float, 3> formants, std::uint64_t seed) {
    Random random = seeded(seed);
    Signal s = silence(seconds);
    std::array<Biquad, 3> filters = {bandPass(formants[0], 5), bandPass(formants[1], 7), bandPass(formants[2], 9)};
    float phase = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = timeOf(static_cast<int>(i));
        // The phase counts cycles here, not radians. The pitch falls in a straight line to three
        // quarters: 300 Hz ends near 225 Hz.
        phase += (pitch * (1.0f - 0.25f * t / seconds)) / sampleRate;
        phase -= std::floor(phase);
        const float breath = whiteNoise(random) * (t < 0.03f ? 0.8f : 0.1f);
        // The voice is a pulse that is on for the first 12 percent of each cycle, a source rich in
        // overtones for the formants to shape. It waits for 20 ms, so that the stronger breath of
        // the first 30 ms is heard before it.
        const float source = (phase < 0.12f ? 1.0f : 0.0f) * (t > 0.02f ? 1.0f : 0.0f) + breath * 0.3f;
        const float voice = run(filters[0], source) + 0.6f * run(filters[1], source) + 0.25f * run(filters[2], source);
        // The release grows with the syllable's length: 0.15 s gives a time constant of 0.0675 s.
        s[i] = voice * attackDecay(t, 0.025f, seconds * 0.45f);
    }
    return s;
}

Signal laugh() {
    Signal s = silence(0.9f);
    // Five syllables follow back to back, 0.15 s apart and 0.15 s long. Pitch falls from 300 to
    // 228 Hz and gain from 1.0 to 0.52; the last one ends at 0.78 s. Each has its own seed, so the
    // breath differs.
    for (int k = 0; k < 5; ++k)
        mixInto(s, syllable(0.15f, 300.0f - 18 * k, {820, 1250, 2600}, 10 + k), 0.03f + 0.15f * k, 1.0f - 0.12f * k);
    return s;
}

Signal swish() {
    Random random = seeded(20);
    Signal s = silence(0.65f);
    Biquad band = bandPass(3500, 0.9f);
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = timeOf(static_cast<int>(i));
        // The band sinks from 4800 Hz towards 2600 Hz while the filter keeps its state.
        retune(band, bandPass(2600 + 2200 * std::exp(-t / 0.15f), 0.9f));
        const float flutter = 0.75f + 0.25f * std::sin(2 * pi * 31 * t);
        s[i] = run(band, whiteNoise(random)) * flutter * attackDecay(t, 0.06f, 0.14f);
    }
    return s;
}

Signal crowdVoice(float seconds, Random& random) {
    const std::array<std::array<float, 3>, 4> vowels = {{{800, 1200, 2500}, {400, 2000, 2600}, {600, 1000, 2400}, {350, 800, 2300}}};
    // A draw below 1 gives an index from 0 to 3; the remainder keeps it inside the table even if
    // the product came to 4.
    const auto& vowel = vowels[static_cast<int>(uniform(random) * 4) % 4];
    const float pitch = uniform(random, 140, 420), vibrato = uniform(random, 4, 7), rise = uniform(random, 0.1f, 0.4f);
    std::array<Biquad, 3> filters = {bandPass(vowel[0], 4), bandPass(vowel[1], 5), bandPass(vowel[2], 6)};
    // The length is bounded by what is left after the start, so a voice ends within the signal.
    // The range stays in order only if `seconds` is at least 1.1, as the start can be as late as
    // 0.6.
    const float start = uniform(random, 0.0f, 0.6f), length = uniform(random, 0.5f, seconds - start);
    Signal s = silence(seconds);
    // A random starting phase keeps the voices from beginning their cycles together.
    float phase = uniform(random);
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = timeOf(static_cast<int>(i)) - start;
        if (t < 0 || t > length) continue;
        // A shout rises and falls; a breathy source keeps the crowd from sounding like a choir.
        const float contour = 1 + rise * std::sin(pi * t / length) + 0.03f * std::sin(2 * pi * vibrato * t);
        phase += pitch * contour / sampleRate;
        phase -= std::floor(phase);
        // The wrapped phase, stretched to run from -1 to 1, is a sawtooth.
        const float source = 0.6f * (phase * 2 - 1) + 0.5f * whiteNoise(random);
        const float envelope = std::sin(pi * t / length);
        s[i] = (run(filters[0], source) + 0.5f * run(filters[1], source) + 0.2f * run(filters[2], source)) * envelope;
    }
    return s;
}

Signal cheer() {
    const float seconds = 2.8f;
    Random random = seeded(30);
    Signal s = silence(seconds);
    for (int v = 0; v < 60; ++v) mixInto(s, crowdVoice(seconds, random), 0.0f, uniform(random, 0.4f, 1.0f));
    mixInto(s, noiseBurst(seconds, bandPass(1200, 0.5f), 0.35f, 1.1f, 31), 0.0f, 0.9f);
    // Claps start no later than 0.6 s before the end, so none lengthens the signal. A seed for
    // each clap makes their noise differ.
    for (int clap = 0; clap < 70; ++clap)
        mixInto(s, noiseBurst(0.03f, bandPass(uniform(random, 1200, 2600), 1.2f), 0.0005f, 0.006f, 100 + clap),
                uniform(random, 0.1f, seconds - 0.6f), uniform(random, 0.4f, 1.0f));
    // The envelope goes over the finished mix, so voices, noise and claps swell and fade as one
    // crowd.
    for (std::size_t i = 0; i < s.size(); ++i) s[i] *= attackDecay(timeOf(static_cast<int>(i)), 0.3f, 1.4f);
    return s;
}

Signal whistle() {
    Random random = seeded(40);
    Signal s = silence(1.1f);
    Biquad breath = bandPass(3000, 3);
    float phase = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = timeOf(static_cast<int>(i));
        const float trill = std::sin(2 * pi * 34 * t);
        // The same 34 Hz trill moves the pitch by 120 Hz either way and, below, the level between
        // 0.5 and 1, so both rise together.
        phase += 2 * pi * (2950 + 120 * trill) / sampleRate;
        // A straight rise of 30 ms, a steady hold up to 0.95 s, then a fast decay that is below
        // one percent at 1.1 s.
        const float envelope = std::fmin(t / 0.03f, 1.0f) * (t > 0.95f ? std::exp(-(t - 0.95f) / 0.03f) : 1.0f);
        s[i] = (std::sin(phase) * (0.75f + 0.25f * trill) + 0.25f * run(breath, whiteNoise(random))) * envelope;
    }
    return s;
}

Signal buttonClick() {
    Signal s = struck(0.06f, {{1900, 0.7f, 0.003f}, {640, 0.5f, 0.008f}});
    mixInto(s, noiseBurst(0.01f, bandPass(2500, 1), 0.0003f, 0.002f, 50), 0.0f, 0.3f);
    return s;
}

Signal surf() {
    Random random = seeded(60);
    Signal s = silence(1.9f);
    Biquad wash = lowPass(600);
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = timeOf(static_cast<int>(i));
        // The cutoff climbs from 500 to 3000 Hz at 0.6 s and falls back; loudness peaks at 0.7 s,
        // so the wave is brightest just before it is loudest.
        retune(wash, lowPass(500 + 2500 * attackDecay(t, 0.6f, 0.5f)));
        s[i] = run(wash, whiteNoise(random)) * attackDecay(t, 0.7f, 0.45f);
    }
    return s;
}

}  // namespace

std::vector<NamedSound> makeSounds() {
    const std::vector<std::pair<const char*, Signal (*)()>> recipes = {
        {"BOUNCE", basketballBounce}, {"MARBLE", marbleClicks}, {"BEACHB", beachBallBoing}, {"TENNIS", tennisPop},
        {"RIM", rimClang},            {"EYE", eyeSquelch},      {"EARTH", earthRumble},     {"LAUGH", laugh},
        {"GOAL", swish},              {"CHEER", cheer},         {"WHISTLE", whistle},       {"BUTTON", buttonClick},
        {"BEACH", surf},
    };
    std::vector<NamedSound> sounds;
    // finish() runs on every recipe, so the recipes need only balance their own layers and may
    // exceed 1 in between.
    for (const auto& [name, recipe] : recipes) sounds.push_back({name, finish(recipe())});
    return sounds;
}

}  // namespace assetgen
