// What the fill and the clear show and play while they run, told as it happens to whoever
// watches (the tests do): the same calls reach the screen and the speaker either way.
#pragma once

#include <functional>

struct PageActivity {
    enum Kind { Redraw, SoundOnce, SoundLooping, SoundsStopped };
    Kind kind;
    int sound = 0;   // the sound number of SoundOnce and SoundLooping
    int points = 0;  // Redraw: points processed since the redraw before
    int x = 0;       // Redraw: the point processed last
    int y = 0;
    unsigned elapsed = 0;  // SoundLooping and the redraws before the last: milliseconds since the start
};

using PageActivityObserver = std::function<void(const PageActivity&)>;
// None stops watching.
void SetPageActivityObserver(PageActivityObserver observer);
void ReportPageActivity(const PageActivity& activity);
