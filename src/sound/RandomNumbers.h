// The program's random numbers: a 15-bit linear congruential base generator with one state word for
// the whole program, and the generator object that seeds it from the millisecond clock.
#pragma once

#include <cstdint>

// One draw of the base generator, 0-32767, and its seeding.
int BaseRandom();
void SeedBaseRandom(uint32_t seed);

class RandomNumbers {
  public:
    RandomNumbers();
    // A whole number from low to high inclusive (low <= high). Seeds afresh every 1001 draws.
    int InRange(int low, int high);
    // Seeds the base generator with the millisecond clock.
    void Seed();

  private:
    int32_t m_DrawCount = 0;  // draws since the last seeding
};
