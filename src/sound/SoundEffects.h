// The 38 effect sounds: loaded once at start-up, played from memory, one at a time.
#pragma once

void LoadSounds();
// Start sound n (1-38) and return at once; it plays once, or loops until another sound starts
// or StopSounds. A sound that failed to load is a request for silence. Results: 1 started.
int PlaySoundOnce(int n);
int PlaySoundLooping(int n);
int StopSounds();
// A number from low (1) to high (at most 34) not handed out yet in the current cycle.
int PickFreshNumber(int low, int high);
