// The game's random number generator: an additive lagged generator over 31 words, seeded through a
// multiplicative one.
#include "state/random.h"

namespace {

constexpr int words = 31;
constexpr int lag = 3;
constexpr int warmUpDraws = 310;   // the first draws still show the seed's pattern
constexpr std::int64_t seedModulus = 2147483647;
constexpr std::int64_t seedMultiplier = 16807;

struct Generator {
    std::uint32_t table[words];
    int ahead, behind;
};

Generator generator;

std::uint32_t advance() {
    generator.table[generator.ahead] += generator.table[generator.behind];
    const std::uint32_t drawn = generator.table[generator.ahead] >> 1;
    generator.ahead = (generator.ahead + 1) % words;
    generator.behind = (generator.behind + 1) % words;
    return drawn;
}

struct SeededAtStart {
    SeededAtStart() { resetDraws(); }
};
SeededAtStart seededAtStart;

}  // namespace

void seedDraws(std::uint32_t seed) {
    std::int64_t word = seed == 0 ? 1 : std::int32_t(seed);
    generator.table[0] = std::uint32_t(word);
    for (int i = 1; i < words; ++i) {
        word = seedMultiplier * word % seedModulus;
        if (word < 0) word += seedModulus;
        generator.table[i] = std::uint32_t(word);
    }
    generator.ahead = lag;
    generator.behind = 0;
    for (int i = 0; i < warmUpDraws; ++i) advance();
}

// A generator nobody seeded plays as if seeded with 1.
void resetDraws() { seedDraws(1); }

int nextDraw() { return int(advance()); }
