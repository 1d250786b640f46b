// The effect voice, the music source and the limiter that keeps their sum inside full scale.
#include "platform/AudioMixer.h"

#include <algorithm>
#include <cmath>

#include "platform/AudioEffectSound.h"
#include "platform/AudioFormat.h"

namespace platform {
namespace {

// Below the knee the limiter is exact; above it a tanh curve approaches a ceiling just under full
// scale, which even the float rounding of tanh near 1 cannot pass.
constexpr float kKnee = 0.8f;
constexpr float kCeiling = 0.99f;
// Silence this long before resting: the device's own buffers (a few of them) have long played out,
// and a child's next click usually comes within it.
constexpr uint64_t kQuietBeforeRest = kMixRate / 2;

}  // namespace

float soft_limit(float sample) {
    const float magnitude = std::fabs(sample);
    if (magnitude <= kKnee) return sample;
    const float bent = kKnee + (kCeiling - kKnee) * std::tanh((magnitude - kKnee) / (kCeiling - kKnee));
    return std::copysign(bent, sample);
}

void Mixer::play(const EffectSound* sound, bool loop) {
    while (request_lock_.test_and_set(std::memory_order_acquire)) {
    }
    pending_ = {sound, loop, pending_.serial + 1};
    request_lock_.clear(std::memory_order_release);
}

void Mixer::forget(const EffectSound* sound) {
    if (sound_ == sound) sound_ = nullptr;
    while (request_lock_.test_and_set(std::memory_order_acquire)) {
    }
    if (pending_.sound == sound) pending_.sound = nullptr;
    request_lock_.clear(std::memory_order_release);
}

void Mixer::take_request() {
    // The other side holds the lock for a few instructions only; if it does now, the request is
    // taken one buffer later rather than making the audio thread wait.
    if (request_lock_.test_and_set(std::memory_order_acquire)) return;
    const Request request = pending_;
    request_lock_.clear(std::memory_order_release);
    if (request.serial == taken_serial_) return;
    taken_serial_ = request.serial;
    sound_ = request.sound;
    loop_ = request.loop;
    position_ = 0;
}

bool Mixer::request_waiting() {
    // A request being posted right now counts as waiting.
    if (request_lock_.test_and_set(std::memory_order_acquire)) return true;
    const bool waiting = pending_.serial != taken_serial_;
    request_lock_.clear(std::memory_order_release);
    return waiting;
}

bool Mixer::quiet() const { return sound_ == nullptr && (music_ == nullptr || music_->idle()); }

bool Mixer::resting() { return quiet_frames_ >= kQuietBeforeRest && quiet() && !request_waiting(); }

void Mixer::add_effect(float* out, int frames) {
    std::size_t done = 0;
    while (sound_ != nullptr && done < static_cast<std::size_t>(frames)) {
        const std::size_t length = sound_->frames();
        const std::size_t count = std::min(length - position_, frames - done);
        sound_->add_to(out + done * kMixChannels, position_, count);
        position_ += count;
        done += count;
        if (position_ < length) continue;
        position_ = 0;
        if (!loop_ || length == 0) sound_ = nullptr;
    }
}

void Mixer::mix(float* out, int frames) {
    take_request();
    // A buffer is quiet when no effect sounds in it and the music had nothing to play for it.
    const bool quiet_buffer = quiet();
    const std::size_t samples = static_cast<std::size_t>(frames) * kMixChannels;
    std::fill(out, out + samples, 0.0f);
    if (music_ != nullptr) music_->render(out, frames, frames_mixed_);
    add_effect(out, frames);
    for (std::size_t i = 0; i < samples; ++i) out[i] = soft_limit(out[i]);
    frames_mixed_ += static_cast<uint64_t>(frames);
    quiet_frames_ = quiet_buffer ? quiet_frames_ + static_cast<uint64_t>(frames) : 0;
}

}  // namespace platform
