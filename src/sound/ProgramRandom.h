// The program-wide objects of chance. Among the program's statics the used-number flags come first
// (they are constant-initialised, so they are ready before any constructor runs) and the generator
// last, whose construction seeds the base generator from the millisecond clock.
#pragma once

#include "sound/FreshNumbers.h"
#include "sound/RandomNumbers.h"

extern UsedNumberFlags UsedNumbers;
extern RandomNumbers randomNumbers;
