// Definitions of the program-wide used-number flags and random generator.
#include "sound/ProgramRandom.h"

constinit UsedNumberFlags UsedNumbers{};
RandomNumbers randomNumbers;
