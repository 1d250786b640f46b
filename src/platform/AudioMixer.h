// The mixer behind the audio device: the music source and one effect voice added into one stereo
// float buffer and passed through a soft limiter. The device's callback calls mix(); tests call it
// directly to hear what the device would.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>

#include "platform/Audio.h"

namespace platform {

class Mixer {
  public:
    // Any thread, while mix() may run on another: the request is taken at the start of the next mix(),
    // replacing the effect that plays. None stops the effect.
    void play(const EffectSound* sound, bool loop);

    // Only while mix() is not running (the device is locked, or there is no device thread).
    void set_music_source(MusicSource* source) { music_ = source; }
    void forget(const EffectSound* sound);

    // The audio thread: fills `frames` interleaved stereo frames.
    void mix(float* out, int frames);
    uint64_t frames_mixed() const { return frames_mixed_; }
    // The audio thread: true once nothing has been heard for half a second and nothing is asked
    // for: every buffer would be silent until the next request or music message.
    bool resting();

  private:
    struct Request {
        const EffectSound* sound = nullptr;
        bool loop = false;
        uint32_t serial = 0;
    };

    void take_request();
    bool request_waiting();
    bool quiet() const;
    void add_effect(float* out, int frames);

    // Guards `pending_` only, for a few instructions at a time; the audio thread never waits on it.
    std::atomic_flag request_lock_;
    Request pending_;

    // Owned by the audio thread.
    uint32_t taken_serial_ = 0;
    const EffectSound* sound_ = nullptr;
    bool loop_ = false;
    std::size_t position_ = 0;  // next frame of sound_
    MusicSource* music_ = nullptr;
    uint64_t frames_mixed_ = 0;
    uint64_t quiet_frames_ = 0;  // mixed in a row with no effect and idle music
};

// Leaves quiet signals untouched and bends louder ones smoothly so that no sample reaches full scale.
float soft_limit(float sample);

}  // namespace platform
