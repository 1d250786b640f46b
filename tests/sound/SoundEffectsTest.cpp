// The program's effect sounds: the 38 WAVE resources load into the table, and playing through the
// real device (SDL's disk driver) gives one sound at a time, a new one ending the one that plays.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include "platform/AudioEffectSound.h"
#include "platform/AudioMixer.h"
#include "sound/SoundEffects.h"
#include "sound/SoundTable.h"
#include "sound/WaveImage.h"

namespace {

using namespace std::chrono_literals;

int Read16(std::span<const std::byte> image, std::size_t at) {
    return std::to_integer<int>(image[at]) | std::to_integer<int>(image[at + 1]) << 8;
}

struct Expected {
    int first, last;
    int bits;
    double shortest, longest;  // seconds, to the millisecond the recordings are cut to
};

constexpr Expected kSounds[] = {
    {1, 4, 16, 0.44, 0.46},     {5, 34, 8, 0.42, 0.47},     {35, 35, 16, 0.049, 0.051},
    {36, 36, 16, 0.048, 0.050}, {37, 37, 16, 0.404, 0.414}, {38, 38, 16, 0.100, 0.110},
};

TEST(LoadSounds, EveryWaveResourceIsPreparedOnceInItsSlot) {
    LoadSounds();
    EXPECT_EQ(SoundTable[0].sound, nullptr);
    for (const Expected& e : kSounds) {
        for (int n = e.first; n <= e.last; ++n) {
            const SoundSlot& slot = SoundTable[n];
            ASSERT_GE(slot.image.size(), 44u) << "sound " << n;
            EXPECT_EQ(Read16(slot.image, 22), 1) << "channels of sound " << n;
            EXPECT_EQ(Read16(slot.image, 24), 22050) << "rate of sound " << n;
            EXPECT_EQ(Read16(slot.image, 34), e.bits) << "sample width of sound " << n;
            ASSERT_NE(slot.sound, nullptr) << "sound " << n;
            const double seconds = static_cast<double>(slot.sound->frames()) / platform::kMixRate;
            EXPECT_GE(seconds, e.shortest - 0.001) << "sound " << n;
            EXPECT_LE(seconds, e.longest + 0.001) << "sound " << n;
        }
    }
}

// Plays through the real device on SDL's disk driver with sounds made here in slots 35, 38 and 5,
// and reads back what the device was given.
class PlayThroughDevice : public ::testing::Test {
  protected:
    void SetUp() override {
        file_ = std::filesystem::temp_directory_path() /
                ("tallyhue-effects-" + std::to_string(getpid()) + ".raw");
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", file_.c_str(), 1);
        SoundTable[35].sound = platform::prepare_effect_sound(sound_test::MakeTone(16, 1103, 0.2));
        SoundTable[38].sound = platform::prepare_effect_sound(sound_test::MakeTone(16, 2315, 0.4));
        SoundTable[5].sound = nullptr;  // as a resource that failed to load
        ASSERT_TRUE(platform::audio_open());
        std::this_thread::sleep_for(40ms);
    }
    void TearDown() override {
        platform::audio_close();
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        std::filesystem::remove(file_);
        for (SoundSlot& slot : SoundTable) slot.sound = nullptr;
    }

    // Left channel of everything the device was given, after closing it.
    std::vector<float> Heard() {
        platform::audio_close();
        std::ifstream in(file_, std::ios::binary);
        std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::vector<float> left(bytes.size() / (2 * sizeof(float)));
        for (std::size_t f = 0; f < left.size(); ++f)
            std::memcpy(&left[f], &bytes[f * 2 * sizeof(float)], sizeof(float));
        return left;
    }

    static float At(int n, std::size_t frame) {
        return platform::soft_limit(SoundTable[n].sound->sample(frame, 0));
    }
    static std::size_t Frames(int n) { return SoundTable[n].sound->frames(); }

    // The first frame from which sound n is heard whole; npos when it is not.
    static std::size_t FindWhole(const std::vector<float>& heard, int n) {
        for (std::size_t start = 0; start + Frames(n) <= heard.size(); ++start) {
            std::size_t f = 0;
            while (f < Frames(n) && heard[start + f] == At(n, f)) ++f;
            if (f == Frames(n)) return start;
        }
        return std::string::npos;
    }

    std::filesystem::path file_;
};

TEST_F(PlayThroughDevice, ASoundPlayedDuringALoopReplacesItAndTheLoopDoesNotResume) {
    EXPECT_EQ(PlaySoundLooping(35), 1);
    std::this_thread::sleep_for(250ms);
    EXPECT_EQ(PlaySoundOnce(38), 1);
    std::this_thread::sleep_for(250ms);
    const std::vector<float> heard = Heard();

    const std::size_t click = FindWhole(heard, 38);
    ASSERT_NE(click, std::string::npos) << "sound 38 was not heard whole";
    std::size_t loop_start = 0;
    while (loop_start < click && heard[loop_start] == 0.0f) ++loop_start;
    ASSERT_GT(click - loop_start, 2 * Frames(35)) << "the loop did not play at least twice";
    for (std::size_t f = loop_start; f < click; ++f)
        ASSERT_EQ(heard[f], At(35, (f - loop_start) % Frames(35))) << "loop broken at frame " << f;
    for (std::size_t f = click + Frames(38); f < heard.size(); ++f)
        ASSERT_EQ(heard[f], 0.0f) << "frame " << f;
}

TEST_F(PlayThroughDevice, AMissingSoundIsARequestForSilence) {
    PlaySoundLooping(35);
    std::this_thread::sleep_for(100ms);
    PlaySoundOnce(5);
    std::this_thread::sleep_for(100ms);
    PlaySoundOnce(99);  // not a sound number: silence as well, and no harm
    std::this_thread::sleep_for(50ms);
    const std::vector<float> heard = Heard();
    std::size_t last = heard.size();
    while (last > 0 && heard[last - 1] == 0.0f) --last;
    ASSERT_GT(last, 0u) << "the loop was never heard";
    EXPECT_GT(heard.size() - last, 44100u / 20) << "the loop went on after the missing sound was requested";
}

TEST_F(PlayThroughDevice, StopSoundsEndsALoop) {
    PlaySoundLooping(35);
    std::this_thread::sleep_for(100ms);
    EXPECT_EQ(StopSounds(), 1);
    std::this_thread::sleep_for(100ms);
    const std::vector<float> heard = Heard();
    std::size_t last = heard.size();
    while (last > 0 && heard[last - 1] == 0.0f) --last;
    ASSERT_GT(last, 0u);
    EXPECT_GT(heard.size() - last, 44100u / 20);
}

}  // namespace
