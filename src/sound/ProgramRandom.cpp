// Definitions of the program-wide used-number flags and random generator.
#include "sound/ProgramRandom.h"

constinit UsedNumberFlags UsedNumbers{};
// Built last among the program-wide objects (see screen/Fonts.cpp for the order).
__attribute__((init_priority(1006))) RandomNumbers randomNumbers;
