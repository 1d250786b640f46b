// What the platform's own parts ask of the SDL audio device beyond platform/Audio.h: a sound about
// to be freed is let go first, and the music wakes a device that paused while nothing sounded.
#pragma once

namespace platform {

class EffectSound;

// Returns when the audio thread no longer reads the sound; does nothing without an open device.
void forget_effect_on_device(const EffectSound* sound);

// After a message was given to the music source: a paused device renders again at once.
void wake_audio_device();

// True while the device is paused: nothing sounded for a while and nothing is asked for, so its
// thread sleeps and the stream stands still (audio_stream_frame() is then the frame to come).
bool audio_device_paused();

}  // namespace platform
