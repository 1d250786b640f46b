// The program's one audio output: winmm's waveOut, fed by a thread of ours that runs the mixer
// whenever the device hands a buffer back. With no usable output the same thread consumes the
// stream in real time, so that the program runs on silently. Whatever must not race the mixer
// (the music source, a sound being freed) changes under the mixing lock, held for one buffer at most.
#include "platform/win32/AudioDevice.h"

#include <array>
#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "platform/Audio.h"
#include "platform/AudioFormat.h"
#include "platform/AudioMixer.h"
#include "platform/AudioStreamClock.h"
#include "platform/win32/Backend.h"

namespace platform {
namespace {

// Four short buffers: a sound starts within about 35 ms, and a late wake-up has three in hand.
constexpr int kBuffers = 4;

int64_t now_ns() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

struct Buffer {
    WAVEHDR header{};
    std::vector<float> samples = std::vector<float>(size_t(kMixBufferFrames) * kMixChannels);
};

class Device {
  public:
    Device() : done_(CreateEventW(nullptr, FALSE, FALSE, nullptr)) {}
    Device(const Device&) = delete;
    Device& operator=(const Device&) = delete;
    ~Device() {
        stopping_ = true;
        SetEvent(done_);
        if (thread_.joinable()) thread_.join();
        if (out_ != nullptr) {
            waveOutReset(out_);
            for (Buffer& buffer : buffers_)
                waveOutUnprepareHeader(out_, &buffer.header, sizeof buffer.header);
            waveOutClose(out_);
        }
        CloseHandle(done_);
    }

    void start() {
        open_output();
        thread_ = std::thread([this] { out_ != nullptr ? feed_device() : consume_silently(); });
    }

    template <typename Change>
    void change(Change change) {
        std::lock_guard lock(mixing_);
        change(mixer_);
    }
    Mixer& mixer() { return mixer_; }
    uint64_t stream_frame() { return clock_.frame_at(now_ns()); }

  private:
    void open_output() {
        WAVEFORMATEX format{};
        format.wFormatTag = WAVE_FORMAT_IEEE_FLOAT;
        format.nChannels = kMixChannels;
        format.nSamplesPerSec = kMixRate;
        format.wBitsPerSample = 32;
        format.nBlockAlign = format.nChannels * format.wBitsPerSample / 8;
        format.nAvgBytesPerSec = format.nSamplesPerSec * format.nBlockAlign;
        if (done_ == nullptr || waveOutOpen(&out_, WAVE_MAPPER, &format, DWORD_PTR(done_), 0,
                                            CALLBACK_EVENT) != MMSYSERR_NOERROR) {
            out_ = nullptr;
            return;
        }
        for (Buffer& buffer : buffers_) {
            buffer.header.lpData = reinterpret_cast<LPSTR>(buffer.samples.data());
            buffer.header.dwBufferLength = DWORD(buffer.samples.size() * sizeof(float));
            waveOutPrepareHeader(out_, &buffer.header, sizeof buffer.header);
            buffer.header.dwFlags |= WHDR_DONE;  // free to fill
        }
    }

    void mix(float* out) {
        std::lock_guard lock(mixing_);
        clock_.on_callback(mixer_.frames_mixed(), now_ns());
        mixer_.mix(out, kMixBufferFrames);
    }

    void feed_device() {
        while (!stopping_) {
            for (Buffer& buffer : buffers_) {
                if ((buffer.header.dwFlags & WHDR_DONE) == 0) continue;
                buffer.header.dwFlags &= ~DWORD(WHDR_DONE);
                mix(buffer.samples.data());
                waveOutWrite(out_, &buffer.header, sizeof buffer.header);
            }
            WaitForSingleObject(done_, 100);
        }
    }

    void consume_silently() {
        std::vector<float> scratch(size_t(kMixBufferFrames) * kMixChannels);
        const int64_t period_ns = int64_t(kMixBufferFrames) * 1'000'000'000 / kMixRate;
        int64_t deadline = now_ns();
        while (!stopping_) {
            mix(scratch.data());
            deadline += period_ns;
            int64_t wait_ms = (deadline - now_ns()) / 1'000'000;
            if (wait_ms > 0) WaitForSingleObject(done_, DWORD(wait_ms));
        }
    }

    HANDLE done_;
    HWAVEOUT out_ = nullptr;
    std::array<Buffer, kBuffers> buffers_;
    std::mutex mixing_;
    Mixer mixer_;
    AudioStreamClock clock_{kMixRate, kMixBufferFrames};
    std::atomic<bool> stopping_{false};
    std::thread thread_;  // last: it starts after everything it uses
};

// Owned between audio_open and audio_close. A plain pointer rather than an owning static, so that a
// sound freed while the program's statics are destroyed finds it null, never destroyed.
Device* the_device = nullptr;

}  // namespace

bool audio_open() {
    if (the_device != nullptr) return true;
    auto device = std::make_unique<Device>();
    device->start();
    the_device = device.release();
    return true;
}

void audio_close() { std::unique_ptr<Device> closing(std::exchange(the_device, nullptr)); }

int audio_sample_rate() { return kMixRate; }

void play_effect(const EffectSound* sound, bool loop) {
    if (the_device != nullptr) the_device->mixer().play(sound, loop);
}

void stop_effect() { play_effect(nullptr, false); }

void audio_set_music_source(MusicSource* source) {
    if (the_device != nullptr) the_device->change([&](Mixer& mixer) { mixer.set_music_source(source); });
}

uint64_t audio_stream_frame() { return the_device != nullptr ? the_device->stream_frame() : 0; }

void forget_effect_on_device(const EffectSound* sound) {
    if (the_device != nullptr) the_device->change([&](Mixer& mixer) { mixer.forget(sound); });
}

}  // namespace platform
