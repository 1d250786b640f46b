// The audio device's side of the effect sounds: a sound about to be freed is let go first.
#pragma once

namespace platform {

class EffectSound;

// Returns when the audio thread no longer reads the sound; does nothing without an open device.
void forget_effect_on_device(const EffectSound* sound);

}  // namespace platform
