// The choice of a number that does not repeat within a cycle, over flags for the numbers 0-34.
#pragma once

#include <array>

#include "sound/RandomNumbers.h"

using UsedNumberFlags = std::array<int, 35>;

// low must be 1 (the scan wraps to 1), high at most 34, and the range at least two numbers.
int PickFreshNumber(int low, int high, RandomNumbers& random, UsedNumberFlags& used);
