// Playing the effect sounds: asynchronous, one at a time, a new request ending the current sound.
// A sound that is missing plays as silence, so requesting it stops what plays.
#include "sound/SoundEffects.h"

#include "platform/Resources.h"
#include "sound/SoundTable.h"

std::array<SoundSlot, kSoundCount + 1> SoundTable;

namespace {

const platform::EffectSound* SoundFor(int n) {
    if (n < 1 || n > kSoundCount) return nullptr;
    return SoundTable[n].sound.get();
}

int Play(int n, bool loop) {
    platform::play_effect(SoundFor(n), loop);
    return 1;
}

}  // namespace

void LoadSounds() {
    for (int n = 1; n <= kSoundCount; ++n) {
        SoundSlot& slot = SoundTable[n];
        slot.image = platform::find_resource("WAVE", n);
        slot.sound = platform::prepare_effect_sound(slot.image);
    }
}

int PlaySoundOnce(int n) { return Play(n, false); }

int PlaySoundLooping(int n) { return Play(n, true); }

int StopSounds() {
    platform::stop_effect();
    return 1;
}
