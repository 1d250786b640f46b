// The program's one SDL audio device. Its callback runs the mixer; requests from the UI thread reach
// the mixer through its request slot, and whatever must not race the callback (the music source, a
// sound being freed) changes under SDL's device lock, which is held for a few instructions.
#include "platform/sdl/AudioDevice.h"

#include <SDL.h>
#include <alsa/asoundlib.h>

#include <chrono>
#include <memory>
#include <utility>

#include "platform/Audio.h"
#include "platform/AudioFormat.h"
#include "platform/AudioMixer.h"
#include "platform/AudioStreamClock.h"

namespace platform {
namespace {

int64_t now_ns() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

struct Device {
    bool subsystem_started = false;
    SDL_AudioDeviceID id = 0;
    Mixer mixer;
    AudioStreamClock clock{kMixRate, kMixBufferFrames};

    ~Device() {
        if (id != 0) SDL_CloseAudioDevice(id);
        if (subsystem_started) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
};

// Owned between audio_open and audio_close. A plain pointer rather than an owning static, so that a
// sound freed while the program's statics are destroyed finds it null, never destroyed.
Device* the_device = nullptr;

void SDLCALL fill_buffer(void* userdata, Uint8* stream, int length) {
    auto& device = *static_cast<Device*>(userdata);
    device.clock.on_callback(device.mixer.frames_mixed(), now_ns());
    device.mixer.mix(reinterpret_cast<float*>(stream),
                     length / static_cast<int>(sizeof(float) * kMixChannels));
}

// Starts SDL audio on its chosen driver and opens the default output; SDL converts to the hardware's
// format itself, so the mixer always sees kMixRate stereo float.
bool open_on_current_driver(Device& device) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    device.subsystem_started = true;
    SDL_AudioSpec wanted{};
    wanted.freq = kMixRate;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = kMixChannels;
    wanted.samples = kMixBufferFrames;
    wanted.callback = fill_buffer;
    wanted.userdata = &device;
    device.id = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
    if (device.id != 0) return true;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    device.subsystem_started = false;
    return false;
}

// A machine without sound output still runs the program: SDL's dummy driver consumes the stream
// in real time and nobody hears it.
bool open_silent(Device& device) {
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    const bool opened = open_on_current_driver(device);
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    return opened;
}

// alsa-lib writes its complaints to the console, eight lines of them on a machine without a sound
// card; the silent fallback already answers that case, and nobody at the book can act on them.
void ignore_alsa_message(const char*, int, const char*, int, const char*, ...) {}

}  // namespace

bool audio_open() {
    if (the_device != nullptr) return true;
    snd_lib_error_set_handler(ignore_alsa_message);
    auto device = std::make_unique<Device>();
    if (!open_on_current_driver(*device) && !open_silent(*device)) return false;
    SDL_PauseAudioDevice(device->id, 0);
    the_device = device.release();
    return true;
}

void audio_close() { std::unique_ptr<Device> closing(std::exchange(the_device, nullptr)); }

int audio_sample_rate() { return kMixRate; }

void play_effect(const EffectSound* sound, bool loop) {
    if (the_device != nullptr) the_device->mixer.play(sound, loop);
}

void stop_effect() { play_effect(nullptr, false); }

void audio_set_music_source(MusicSource* source) {
    if (the_device == nullptr) return;
    SDL_LockAudioDevice(the_device->id);
    the_device->mixer.set_music_source(source);
    SDL_UnlockAudioDevice(the_device->id);
}

uint64_t audio_stream_frame() { return the_device != nullptr ? the_device->clock.frame_at(now_ns()) : 0; }

void forget_effect_on_device(const EffectSound* sound) {
    if (the_device == nullptr) return;
    SDL_LockAudioDevice(the_device->id);
    the_device->mixer.forget(sound);
    SDL_UnlockAudioDevice(the_device->id);
}

}  // namespace platform
