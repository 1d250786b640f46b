// The program's one SDL audio device. Its callback runs the mixer; requests from the UI thread reach
// the mixer through its request slot, and whatever must not race the callback (the music source, a
// sound being freed) changes under SDL's device lock, which is held for a few instructions. While
// nothing sounds the callback sleeps (AudioPause) where SDL's own thread runs it, instead of
// handing the device silence some 86 times a second; whoever locks the device wakes it first.
#include "platform/sdl/AudioDevice.h"

#include <SDL.h>
#include <alsa/asoundlib.h>

#include <chrono>
#include <cstring>
#include <memory>
#include <utility>

#include "platform/Audio.h"
#include "platform/AudioFormat.h"
#include "platform/AudioMixer.h"
#include "platform/AudioPause.h"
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
    bool may_pause = false;
    Mixer mixer;
    AudioStreamClock clock{kMixRate, kMixBufferFrames};
    AudioPause pause;

    ~Device() {
        // Closing waits for the audio thread, which must not be asleep then.
        pause.hold();
        if (id != 0) SDL_CloseAudioDevice(id);
        if (subsystem_started) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
};

// SDL's device lock, taken with the audio thread awake: a sleeping callback holds it.
class DeviceLock {
  public:
    explicit DeviceLock(Device& device) : device_(device) {
        device_.pause.hold();
        SDL_LockAudioDevice(device_.id);
    }
    ~DeviceLock() {
        SDL_UnlockAudioDevice(device_.id);
        device_.pause.release();
    }
    DeviceLock(const DeviceLock&) = delete;
    DeviceLock& operator=(const DeviceLock&) = delete;

  private:
    Device& device_;
};

// Owned between audio_open and audio_close. A plain pointer rather than an owning static, so that a
// sound freed while the program's statics are destroyed finds it null, never destroyed.
Device* the_device = nullptr;

void SDLCALL fill_buffer(void* userdata, Uint8* stream, int length) {
    auto& device = *static_cast<Device*>(userdata);
    device.clock.on_callback(device.mixer.frames_mixed(), now_ns());
    // Asleep, the listener has heard every frame handed over; awake again, the stream goes on from
    // there, its clock restarted from now.
    if (device.may_pause && device.pause.sleep_while([&] { return device.mixer.resting(); }))
        device.clock.on_callback(device.mixer.frames_mixed(), now_ns());
    device.mixer.mix(reinterpret_cast<float*>(stream),
                     length / static_cast<int>(sizeof(float) * kMixChannels));
}

// Drivers whose callback runs on SDL's own audio thread, which may sleep in it; the others call it
// from their sound server's thread, which must not wait on us.
bool callback_may_sleep(const char* driver) {
    for (const char* own_thread : {"pulseaudio", "alsa", "disk", "dummy"})
        if (driver != nullptr && std::strcmp(driver, own_thread) == 0) return true;
    return false;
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
    device.may_pause = callback_may_sleep(SDL_GetCurrentAudioDriver());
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
    if (the_device == nullptr) return;
    the_device->mixer.play(sound, loop);
    the_device->pause.wake();
}

void stop_effect() { play_effect(nullptr, false); }

void audio_set_music_source(MusicSource* source) {
    if (the_device == nullptr) return;
    DeviceLock lock(*the_device);
    the_device->mixer.set_music_source(source);
}

uint64_t audio_stream_frame() { return the_device != nullptr ? the_device->clock.frame_at(now_ns()) : 0; }

void forget_effect_on_device(const EffectSound* sound) {
    if (the_device == nullptr) return;
    DeviceLock lock(*the_device);
    the_device->mixer.forget(sound);
}

void wake_audio_device() {
    if (the_device != nullptr) the_device->pause.wake();
}

bool audio_device_paused() { return the_device != nullptr && the_device->pause.paused(); }

}  // namespace platform
