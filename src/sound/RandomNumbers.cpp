// The base generator and the ranged draw with its periodic re-seeding.
#include "sound/RandomNumbers.h"

#include "platform/Clock.h"

namespace {

uint32_t BaseState = 1;

constexpr int32_t kDrawsPerSeed = 1000;
constexpr int kBaseMax = 32767;

}  // namespace

int BaseRandom() {
    BaseState = BaseState * 214013u + 2531011u;
    return static_cast<int>((BaseState >> 16) & 0x7fff);
}

void SeedBaseRandom(uint32_t seed) { BaseState = seed; }

RandomNumbers::RandomNumbers() { Seed(); }

void RandomNumbers::Seed() {
    SeedBaseRandom(platform::tick_count());
    m_DrawCount = 0;
}

int RandomNumbers::InRange(int low, int high) {
    if (++m_DrawCount > kDrawsPerSeed) Seed();
    int64_t value;
    if (high >= kBaseMax) {
        const int64_t upper = BaseRandom();
        value = (upper << 15) | BaseRandom();
    } else {
        value = BaseRandom();
    }
    // The span is taken in 64 bits: for the widest ranges high - low + 1 does not fit an int.
    const int64_t span = static_cast<int64_t>(high) - low + 1;
    return static_cast<int>(low + value % span);
}
