// Hash-based value noise and a splitmix random generator.
#include "tools/assetgen/noise.h"

#include <cmath>

namespace assetgen {

namespace {

// Repeatable randomness comes in two independent kinds. Noise hashes whole-number coordinates with
// a seed and keeps no state, so a point gives the same value in any order of calls; noise3 blends
// the values at the corners of a cell, and fractal3 adds up several scales of it. The generator
// instead advances the state in Random on each call, so there the order of calls matters.
std::uint32_t hash(int x, int y, int z, std::uint32_t seed) {
    std::uint32_t h = seed * 0x9e3779b9u;
    h ^= static_cast<std::uint32_t>(x) * 0x85ebca6bu;
    h = (h << 13 | h >> 19) * 5u + 0xe6546b64u;
    h ^= static_cast<std::uint32_t>(y) * 0xc2b2ae35u;
    h = (h << 13 | h >> 19) * 5u + 0xe6546b64u;
    h ^= static_cast<std::uint32_t>(z) * 0x27d4eb2fu;
    h ^= h >> 16;
    h *= 0x7feb352du;
    h ^= h >> 15;
    h *= 0x846ca68bu;
    h ^= h >> 16;
    return h;
}

// The low 24 bits over their largest value give 0 to 1, both included.
float lattice(int x, int y, int z, std::uint32_t seed) { return (hash(x, y, z, seed) & 0xffffff) / 16777215.0f; }

// The slope is 0 at both ends, so neighbouring cells join without a crease.
float smooth(float t) { return t * t * (3 - 2 * t); }

float lerp(float a, float b, float t) { return a + (b - a) * t; }

}  // namespace

Random seeded(std::uint64_t seed) { return Random{seed}; }

float uniform(Random& random) {
    std::uint64_t z = (random.state += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    z ^= z >> 31;
    // The top 24 bits over 2^24 stay below 1.
    return static_cast<float>(z >> 40) / 16777216.0f;
}

float uniform(Random& random, float low, float high) { return low + (high - low) * uniform(random); }

float noise3(float x, float y, float z, std::uint32_t seed) {
    // Rounding down, not toward zero, keeps the fraction positive: -0.3 gives cell -1 and fraction
    // 0.7.
    const int ix = static_cast<int>(std::floor(x)), iy = static_cast<int>(std::floor(y)), iz = static_cast<int>(std::floor(z));
    const float fx = smooth(x - ix), fy = smooth(y - iy), fz = smooth(z - iz);
    float plane[2];
    for (int k = 0; k < 2; ++k) {
        const float a = lerp(lattice(ix, iy, iz + k, seed), lattice(ix + 1, iy, iz + k, seed), fx);
        const float b = lerp(lattice(ix, iy + 1, iz + k, seed), lattice(ix + 1, iy + 1, iz + k, seed), fx);
        plane[k] = lerp(a, b, fy);
    }
    return lerp(plane[0], plane[1], fz);
}

// Dividing by the sum of the amplitudes, 0.875 for three octaves, keeps the result in the range of
// noise3. `octaves` must be at least 1, or that sum is 0.
float fractal3(float x, float y, float z, int octaves, std::uint32_t seed) {
    float sum = 0, amplitude = 0.5f, total = 0;
    for (int i = 0; i < octaves; ++i) {
        sum += noise3(x, y, z, seed + i) * amplitude;
        total += amplitude;
        x *= 2.03f, y *= 2.03f, z *= 2.03f;
        amplitude *= 0.5f;
    }
    return sum / total;
}

}  // namespace assetgen
