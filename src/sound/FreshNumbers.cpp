// Choice without repetition: a drawn number already used gives way to the next free one above it;
// the call that finds every number used starts a new cycle with a number other than its own first draw.
#include "sound/FreshNumbers.h"

#include "sound/ProgramRandom.h"
#include "sound/SoundEffects.h"

int PickFreshNumber(int low, int high, RandomNumbers& random, UsedNumberFlags& used) {
    const int first = random.InRange(low, high);
    if (used[first] == 0) {
        used[first] = 1;
        return first;
    }
    int r = first;
    for (;;) {
        r = r + 1;
        if (r > high) r = 1;
        if (r == first) {
            used.fill(0);
            do {
                r = random.InRange(low, high);
            } while (r == first);
        }
        if (used[r] == 0) {
            used[r] = 1;
            return r;
        }
    }
}

int PickFreshNumber(int low, int high) { return PickFreshNumber(low, high, randomNumbers, UsedNumbers); }
