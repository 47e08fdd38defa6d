// Deterministic noise and a fixed-seed random generator, so every run writes the same files.
#pragma once

#include <cstdint>

namespace assetgen {

struct Random {
    std::uint64_t state;
};

Random seeded(std::uint64_t seed);
float uniform(Random& random);                        // [0, 1)
float uniform(Random& random, float low, float high);

// Smooth value noise in [0, 1] and its sum over octaves.
float noise3(float x, float y, float z, std::uint32_t seed);
float fractal3(float x, float y, float z, int octaves, std::uint32_t seed);

}  // namespace assetgen
