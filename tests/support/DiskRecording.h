// What the real audio device plays, as SDL's disk driver records it (interleaved stereo float at
// 44,100 Hz), and the moment the device has paused.
#pragma once

#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/Audio.h"
#include "platform/sdl/AudioDevice.h"
#include "support/Eventually.h"

// Chooses SDL's audio driver for one test and closes the device afterwards.
class AudioDriverScope {
  public:
    explicit AudioDriverScope(const char* driver) { setenv("SDL_AUDIODRIVER", driver, 1); }
    ~AudioDriverScope() {
        platform::audio_close();
        setenv("SDL_AUDIODRIVER", "dummy", 1);
    }
    AudioDriverScope(const AudioDriverScope&) = delete;
    AudioDriverScope& operator=(const AudioDriverScope&) = delete;
};

// The disk driver's file for one test, named after it and removed afterwards; the device opened
// while it exists records there.
class DiskRecording {
  public:
    explicit DiskRecording(const char* name)
        : file_(std::filesystem::temp_directory_path() /
                ("tallyhue-" + std::string(name) + "-" + std::to_string(getpid()) + ".raw")) {
        setenv("SDL_DISKAUDIOFILE", file_.c_str(), 1);
    }
    ~DiskRecording() { std::filesystem::remove(file_); }
    DiskRecording(const DiskRecording&) = delete;
    DiskRecording& operator=(const DiskRecording&) = delete;

    std::vector<float> samples() const {
        std::ifstream in(file_, std::ios::binary);
        std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::vector<float> samples(bytes.size() / sizeof(float));
        std::memcpy(samples.data(), bytes.data(), samples.size() * sizeof(float));
        return samples;
    }
    std::vector<float> left() const {
        const std::vector<float> stereo = samples();
        std::vector<float> left(stereo.size() / 2);
        for (std::size_t i = 0; i < left.size(); ++i) left[i] = stereo[2 * i];
        return left;
    }
    uintmax_t bytes() const { return std::filesystem::file_size(file_); }

  private:
    std::filesystem::path file_;
};

// Once the device has paused and the listener has heard its last buffer, the stream frame stands
// still: that frame, or none when it never came to that.
inline std::optional<uint64_t> StandingFrame() {
    uint64_t frame = 0;
    const bool stood = Eventually([&] {
        const uint64_t before = platform::audio_stream_frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        frame = platform::audio_stream_frame();
        return platform::audio_device_paused() && frame == before;
    });
    return stood ? std::optional(frame) : std::nullopt;
}
