// The real audio device: a sound written by SDL's disk driver is heard once, whole, with silence
// around it; a machine without sound output runs silent; the music source is let go when removed.
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include "platform/Audio.h"
#include "platform/AudioEffectSound.h"
#include "platform/AudioMixer.h"
#include "sound/WaveImage.h"

namespace {

using namespace std::chrono_literals;

// Chooses SDL's audio driver for one test and closes the device afterwards.
class DriverScope {
  public:
    explicit DriverScope(const char* driver) { setenv("SDL_AUDIODRIVER", driver, 1); }
    ~DriverScope() {
        platform::audio_close();
        setenv("SDL_AUDIODRIVER", "dummy", 1);
    }
};

std::vector<float> ReadFloats(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<float> samples(bytes.size() / sizeof(float));
    std::memcpy(samples.data(), bytes.data(), samples.size() * sizeof(float));
    return samples;
}

TEST(AudioDevice, TheDiskDriverRecordsASoundOnceWithSilenceBeforeAndAfter) {
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("tallyhue-sound-" + std::to_string(getpid()) + ".raw");
    setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
    const auto sound = platform::prepare_effect_sound(sound_test::MakeTone(16, 2205));  // 0.1 s
    ASSERT_NE(sound, nullptr);
    {
        DriverScope driver("disk");
        ASSERT_TRUE(platform::audio_open());
        EXPECT_EQ(platform::audio_sample_rate(), 44100);
        std::this_thread::sleep_for(60ms);
        platform::play_effect(sound.get(), false);
        std::this_thread::sleep_for(300ms);
    }
    const std::vector<float> samples = ReadFloats(file);
    std::filesystem::remove(file);

    const std::size_t frames = samples.size() / 2;
    std::size_t first = frames, last = 0;
    for (std::size_t f = 0; f < frames; ++f) {
        if (samples[2 * f] != 0.0f || samples[2 * f + 1] != 0.0f) {
            first = std::min(first, f);
            last = f;
        }
    }
    ASSERT_LT(first, frames) << "nothing was heard in " << frames << " frames";
    EXPECT_GT(first, 0u) << "no silence before the sound was played";
    // Exactly the sound's frames, in order: nothing lost, nothing repeated.
    ASSERT_EQ(last - first + 1, sound->frames());
    for (std::size_t f = 0; f < sound->frames(); ++f)
        ASSERT_EQ(samples[2 * (first + f)], platform::soft_limit(sound->sample(f, 0))) << "frame " << f;
    EXPECT_GT(frames - last, 44100u / 20) << "less than 50 ms of silence after the sound";
}

TEST(AudioDevice, WithoutUsableSoundOutputItRunsSilent) {
    for (const char* driver : {"alsa", "no-such-driver"}) {
        DriverScope scope(driver);
        ASSERT_TRUE(platform::audio_open()) << driver;
        const uint64_t before = platform::audio_stream_frame();
        std::this_thread::sleep_for(100ms);
        EXPECT_GT(platform::audio_stream_frame(), before) << "the stream does not run on " << driver;
        const auto sound = platform::prepare_effect_sound(sound_test::MakeTone(8, 500));
        platform::play_effect(sound.get(), true);
        platform::stop_effect();
    }
}

// Music that notes when the audio thread is inside it, and takes a while there.
class SlowMusic : public platform::MusicSource {
  public:
    void render(float*, int frames, uint64_t first_frame) override {
        inside = true;
        if (first_frame != next_frame) gaps = true;
        next_frame = first_frame + static_cast<uint64_t>(frames);
        std::this_thread::sleep_for(2ms);
        ++calls;
        inside = false;
    }
    std::atomic<bool> inside{false};
    std::atomic<int> calls{0};
    std::atomic<bool> gaps{false};
    uint64_t next_frame = 0;
};

TEST(AudioDevice, RemovingTheMusicSourceReturnsOnlyWhenTheAudioThreadHasLetGo) {
    DriverScope scope("dummy");
    ASSERT_TRUE(platform::audio_open());
    SlowMusic music;
    music.next_frame = 0;
    platform::audio_set_music_source(&music);
    const auto deadline = std::chrono::steady_clock::now() + 5s;
    while (music.calls < 5 && std::chrono::steady_clock::now() < deadline) std::this_thread::sleep_for(1ms);
    ASSERT_GE(music.calls, 5);
    platform::audio_set_music_source(nullptr);
    EXPECT_FALSE(music.inside);
    const int calls = music.calls;
    std::this_thread::sleep_for(50ms);
    EXPECT_EQ(music.calls, calls);
}

TEST(AudioDevice, TheStreamFrameFollowsTheClockOfTheDevice) {
    DriverScope scope("dummy");
    ASSERT_TRUE(platform::audio_open());
    std::this_thread::sleep_for(30ms);
    const auto start = std::chrono::steady_clock::now();
    const uint64_t from = platform::audio_stream_frame();
    std::this_thread::sleep_for(200ms);
    const uint64_t to = platform::audio_stream_frame();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // Loose bounds: the test must hold on a loaded machine; the exact arithmetic has its own test.
    EXPECT_GT(to - from, static_cast<uint64_t>(seconds * 44100 * 0.5));
    EXPECT_LT(to - from, static_cast<uint64_t>(seconds * 44100 * 1.5) + 1024);
}

TEST(AudioDevice, CallsWithoutAnOpenDeviceDoNothing) {
    platform::audio_close();
    const auto sound = platform::prepare_effect_sound(sound_test::MakeTone(16, 100));
    ASSERT_NE(sound, nullptr);  // sounds are prepared whether or not a device is open
    platform::play_effect(sound.get(), false);
    platform::stop_effect();
    platform::audio_set_music_source(nullptr);
    EXPECT_EQ(platform::audio_stream_frame(), 0u);
}

}  // namespace
