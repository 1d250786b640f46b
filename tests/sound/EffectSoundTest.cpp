// Preparing WAVE images: 8- and 16-bit mono at 22,050 Hz are heard as stereo float at the mixer's rate.
#include <gtest/gtest.h>

#include <string>

#include "platform/AudioEffectSound.h"
#include "sound/WaveImage.h"

namespace {

using platform::kMixRate;
using platform::prepare_effect_sound;

// One input of the steady-level test: sample width, the level held throughout, and how far a
// prepared sample may lie from it. The 8-bit cases allow one and a half steps of 1/128, the 16-bit
// ones two steps of 1/32768.
struct Case {
    int bits;
    double level;
    double tolerance;  // the sample width's quantisation
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of Case;
// without it a failing case would be printed as raw bytes.
void PrintTo(const Case& c, std::ostream* os) { *os << c.bits << " bits at level " << c.level; }

class PrepareEffectSoundTest : public ::testing::TestWithParam<Case> {};

TEST_P(PrepareEffectSoundTest, ASteadyLevelKeepsItsValueOnBothChannelsAtTheMixRate) {
    const Case c = GetParam();
    const int frames = 2205;  // 0.1 s
    const auto image = sound_test::MakeWave(c.bits, 22050, frames, [&](int) { return c.level; });
    const platform::EffectSoundPtr sound = prepare_effect_sound(image);
    ASSERT_NE(sound, nullptr);
    // The product is taken before the division, so nothing is truncated: 2205 * 44100 / 22050
    // gives 4410 frames.
    ASSERT_EQ(sound->frames(), static_cast<std::size_t>(frames) * kMixRate / 22050);
    // Away from the edges, where the filter sees silence beyond the recording.
    for (std::size_t f = 100; f + 100 < sound->frames(); ++f) {
        ASSERT_NEAR(sound->sample(f, 0), c.level, c.tolerance) << "frame " << f;
        ASSERT_EQ(sound->sample(f, 0), sound->sample(f, 1)) << "frame " << f;
    }
}

INSTANTIATE_TEST_SUITE_P(SampleWidths, PrepareEffectSoundTest,
                         ::testing::Values(Case{8, 0.5, 1.5 / 128}, Case{8, -0.75, 1.5 / 128},
                                           Case{16, 0.5, 2.0 / 32768}, Case{16, -0.25, 2.0 / 32768}),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             // Each width occurs twice, so the index keeps the names unique, as in
                             // 8Bit0 and 8Bit1. The level stays out because test names may not
                             // hold a minus sign or a point.
                             return std::to_string(info.param.bits) + "Bit" + std::to_string(info.index);
                         });

TEST(PrepareEffectSound, ImagesThatAreNotPlayableWaveGiveNone) {
    auto image = sound_test::MakeTone(16, 1000);
    EXPECT_EQ(prepare_effect_sound({}), nullptr);
    // Twenty bytes hold no more than the 12-byte RIFF header and one 8-byte chunk header. This
    // comes before the tag is spoiled, so that only the length can be the reason for refusal.
    EXPECT_EQ(prepare_effect_sound(std::span(image).first(20)), nullptr);
    image[0] = std::byte{'X'};
    EXPECT_EQ(prepare_effect_sound(image), nullptr);
}

TEST(PrepareEffectSound, AnImageAtTheMixRateIsTakenAsItIs) {
    // The ramp climbs from 0 to 0.75 and drops back to 0 every seven frames; a resampling filter
    // would smear those drops by far more than the one 16-bit step allowed below.
    const auto image = sound_test::MakeWave(16, kMixRate, 300, [](int i) { return (i % 7) / 8.0; });
    const platform::EffectSoundPtr sound = prepare_effect_sound(image);
    ASSERT_NE(sound, nullptr);
    ASSERT_EQ(sound->frames(), 300u);
    for (int i = 0; i < 300; ++i) ASSERT_NEAR(sound->sample(i, 0), (i % 7) / 8.0, 1.0 / 32768) << i;
}

}  // namespace
