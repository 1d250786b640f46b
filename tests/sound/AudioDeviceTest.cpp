// The real audio device: a sound written by SDL's disk driver is heard once, whole, with silence
// around it; while nothing sounds the device pauses, its stream standing still, and a sound asked for
// then is heard at once from its first frame; a machine without sound output runs silent; the music
// source is let go when removed.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "platform/Audio.h"
#include "platform/AudioEffectSound.h"
#include "platform/AudioMixer.h"
#include "platform/sdl/AudioDevice.h"
#include "sound/WaveImage.h"
#include "support/DiskRecording.h"
#include "support/Eventually.h"

namespace {

using namespace std::chrono_literals;

bool Paused() { return platform::audio_device_paused(); }
bool Playing() { return !platform::audio_device_paused(); }

// The first frame at or after `from` that is not silent; the recording's end when there is none.
std::size_t FirstHeard(const std::vector<float>& samples, std::size_t from) {
    const std::size_t frames = samples.size() / 2;
    for (std::size_t f = from; f < frames; ++f)
        if (samples[2 * f] != 0.0f || samples[2 * f + 1] != 0.0f) return f;
    return frames;
}

// The sound's frames, in order, from frame `at` of the recording: nothing lost, nothing repeated.
::testing::AssertionResult SoundAt(const std::vector<float>& samples, const platform::EffectSound& sound,
                                   std::size_t at) {
    if ((at + sound.frames()) * 2 > samples.size())
        return ::testing::AssertionFailure() << "the recording ends before the sound at " << at;
    for (std::size_t f = 0; f < sound.frames(); ++f)
        if (samples[2 * (at + f)] != platform::soft_limit(sound.sample(f, 0)))
            return ::testing::AssertionFailure() << "frame " << f << " of the sound at " << at << " differs";
    return ::testing::AssertionSuccess();
}

TEST(AudioDevice, TheDiskDriverRecordsASoundOnceWithSilenceBeforeAndAfter) {
    DiskRecording recording("sound");
    const auto sound = platform::prepare_effect_sound(sound_test::MakeTone(16, 2205));  // 0.1 s
    ASSERT_NE(sound, nullptr);
    {
        AudioDriverScope driver("disk");
        ASSERT_TRUE(platform::audio_open());
        EXPECT_EQ(platform::audio_sample_rate(), 44100);
        std::this_thread::sleep_for(60ms);
        platform::play_effect(sound.get(), false);
        std::this_thread::sleep_for(300ms);
    }
    const std::vector<float> samples = recording.samples();
    const std::size_t frames = samples.size() / 2;
    const std::size_t first = FirstHeard(samples, 0);
    ASSERT_LT(first, frames) << "nothing was heard in " << frames << " frames";
    EXPECT_GT(first, 0u) << "no silence before the sound was played";
    EXPECT_TRUE(SoundAt(samples, *sound, first));
    const std::size_t end = first + sound->frames();
    EXPECT_EQ(FirstHeard(samples, end), frames) << "something was heard after the sound";
    EXPECT_GT(frames - end, 44100u / 20) << "less than 50 ms of silence after the sound";
}

TEST(AudioDevice, PausesWhileNothingSoundsWithItsStreamStandingStill) {
    DiskRecording recording("pause");
    AudioDriverScope driver("disk");
    ASSERT_TRUE(platform::audio_open());
    const std::optional<uint64_t> standing = StandingFrame();
    ASSERT_TRUE(standing) << "the device never paused";
    const uint64_t frame = *standing;
    const uintmax_t bytes = recording.bytes();
    EXPECT_GT(frame, 0u) << "it paused before any silence was played";
    std::this_thread::sleep_for(200ms);
    EXPECT_TRUE(platform::audio_device_paused());
    EXPECT_EQ(platform::audio_stream_frame(), frame);
    EXPECT_EQ(recording.bytes(), bytes) << "the device was handed buffers while paused";

    const auto sound = platform::prepare_effect_sound(sound_test::MakeTone(16, 500));
    platform::play_effect(sound.get(), true);
    ASSERT_TRUE(Eventually(Playing)) << "a sound did not wake the device";
    ASSERT_TRUE(Eventually([&] { return platform::audio_stream_frame() > frame + 4410; }))
        << "the stream did not go on";
    // Over 0.6 s of the stream, longer than the rest after which it would pause, counted in frames
    // played rather than in time, which a loaded machine stretches.
    bool paused = false;
    ASSERT_TRUE(Eventually([&] {
        paused = paused || platform::audio_device_paused();
        return platform::audio_stream_frame() > frame + 4410 + 26460;
    })) << "the stream did not go on";
    EXPECT_FALSE(paused) << "it paused while a sound played";
    platform::stop_effect();
    EXPECT_TRUE(Eventually(Paused)) << "the device did not pause again once the sound had stopped";
}

// Music that marks the first frame it is asked for and has nothing more to play: the recording's
// frames against the stream's. (SDL may write silence before the device is started.)
class StreamMarker : public platform::MusicSource {
  public:
    void render(float* out, int, uint64_t first_frame) override {
        if (marked_) return;
        out[0] = out[1] = 0.5f;
        marked_at_ = first_frame;
        marked_ = true;
    }
    bool idle() const override { return marked_; }
    uint64_t marked_at() const { return marked_at_; }

  private:
    bool marked_ = false;
    uint64_t marked_at_ = 0;
};

TEST(AudioDevice, ASoundAskedForWhilePausedIsHeardWholeFromWhereTheStreamStood) {
    DiskRecording recording("resume");
    const auto sound = platform::prepare_effect_sound(sound_test::MakeTone(16, 2205));
    ASSERT_NE(sound, nullptr);
    StreamMarker marker;
    std::optional<uint64_t> stood;
    {
        AudioDriverScope driver("disk");
        ASSERT_TRUE(platform::audio_open());
        platform::audio_set_music_source(&marker);
        stood = StandingFrame();
        ASSERT_TRUE(stood) << "the device never paused";
        platform::play_effect(sound.get(), false);
        ASSERT_TRUE(Eventually(Playing));
        ASSERT_TRUE(StandingFrame()) << "the device did not pause after the sound";
        platform::audio_set_music_source(nullptr);
    }
    const std::vector<float> samples = recording.samples();
    const std::size_t mark = FirstHeard(samples, 0);
    const std::size_t heard = FirstHeard(samples, mark + 1);
    // Not one frame of it lost, nothing before it, nothing after it.
    EXPECT_EQ(heard - mark + marker.marked_at(), *stood);
    EXPECT_TRUE(SoundAt(samples, *sound, heard));
    EXPECT_EQ(FirstHeard(samples, heard + sound->frames()), samples.size() / 2);
}

TEST(AudioDevice, WithoutUsableSoundOutputItRunsSilent) {
    for (const char* driver : {"alsa", "no-such-driver"}) {
        AudioDriverScope scope(driver);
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
    AudioDriverScope scope("dummy");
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
    AudioDriverScope scope("dummy");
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
