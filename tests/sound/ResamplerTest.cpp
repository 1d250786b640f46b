// The resampler's quality: tones across the pass band come out as the ideal tone at the new rate.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/AudioResampler.h"

namespace {

// The tests send a half-amplitude sine through the resampler and measure the largest difference
// from the same sine computed directly at the new rate. Tone makes the 16-bit input from this
// function, Convert collects the output frame by frame, and the comparison calls this function
// again with the target rate. Input and reference start at the same moment, so a delay added by
// the filter counts as error too. Separate tests cover a tone too high for the target rate and
// conversion between equal rates.
double Ideal(double hertz, int rate, int64_t frame) {
    return 0.5 * std::sin(2 * M_PI * hertz * frame / rate);
}

// Peaks at 32768 * 0.5 = 16384, well inside 16 bits. Channels are interleaved and carry the same
// value.
std::vector<int16_t> Tone(double hertz, int rate, int frames, int channels) {
    std::vector<int16_t> samples;
    for (int i = 0; i < frames; ++i)
        for (int c = 0; c < channels; ++c)
            samples.push_back(static_cast<int16_t>(std::lround(32768 * Ideal(hertz, rate, i))));
    return samples;
}

// Every channel of every frame of `input` converted.
std::vector<float> Convert(const std::vector<int16_t>& input, int channels, int from, int to) {
    const platform::Resampler resampler(from, to);
    // The vector's size counts samples, so it is divided by the channels to get frames.
    const int64_t frames = resampler.output_frames(static_cast<int64_t>(input.size()) / channels);
    std::vector<float> out;
    for (int64_t f = 0; f < frames; ++f)
        for (int c = 0; c < channels; ++c) out.push_back(resampler.frame(input, channels, c, f));
    return out;
}

struct Case {
    int from, to;
    double hertz;
    // Largest allowed difference on the -1..1 scale; the 9000 Hz cases, nearer the 11025 Hz limit
    // of a 22050 Hz input, are allowed more.
    double max_error;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Case.
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.from << " Hz to " << c.to << " Hz at " << c.hertz << " Hz";
}

class ResamplerTest : public ::testing::TestWithParam<Case> {};

TEST_P(ResamplerTest, AToneMatchesTheIdealToneAtTheNewRate) {
    const Case c = GetParam();
    const int frames = 4000;
    const std::vector<float> out = Convert(Tone(c.hertz, c.from, frames, 2), 2, c.from, c.to);
    // Rounds up: 4000 frames from 22050 to 48000 Hz are 8707.48, so 8708 are expected.
    const int64_t out_frames = (int64_t{frames} * c.to + c.from - 1) / c.from;
    ASSERT_EQ(out.size(), static_cast<std::size_t>(out_frames * 2));
    // The index below counts interleaved samples, so i / 2 is the frame for both channels.
    double worst = 0;
    // The edges see silence beyond the recording; judge the part the filter sees whole.
    for (int64_t i = out_frames / 10 * 2; i < out_frames * 9 / 10 * 2; ++i)
        worst = std::max(worst, std::fabs(double{out[i]} - Ideal(c.hertz, c.to, i / 2)));
    EXPECT_LT(worst, c.max_error);
}

INSTANTIATE_TEST_SUITE_P(Rates, ResamplerTest,
                         ::testing::Values(Case{22050, 44100, 440, 1e-4}, Case{22050, 44100, 3000, 1e-4},
                                           Case{22050, 44100, 9000, 2e-3}, Case{22050, 48000, 1000, 1e-4},
                                           Case{22050, 48000, 9000, 2e-3}, Case{48000, 44100, 5000, 1e-4}),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             const Case& c = info.param;
                             // Test names may not contain a decimal point, hence the cast to int:
                             // 22050To44100At440Hz.
                             return std::to_string(c.from) + "To" + std::to_string(c.to) + "At" +
                                    std::to_string(static_cast<int>(c.hertz)) + "Hz";
                         });

TEST(Resampler, ToneAboveTheTargetNyquistIsRemoved) {
    const std::vector<float> out = Convert(Tone(15000, 44100, 4000, 1), 1, 44100, 22050);
    double worst = 0;
    // Skips 200 frames at each end; adding to i avoids an unsigned wrap if the output were shorter
    // than that.
    for (std::size_t i = 200; i + 200 < out.size(); ++i) worst = std::max(worst, std::fabs(double{out[i]}));
    EXPECT_LT(worst, 1e-3);
}

TEST(Resampler, AtEqualRatesTheSamplesAreTakenAsTheyAre) {
    const std::vector<int16_t> input = {0, 16384, -32768, 32767, -1, 7};
    const std::vector<float> out = Convert(input, 2, 44100, 44100);
    ASSERT_EQ(out.size(), input.size());
    // Exact equality is sound here because dividing a 16-bit value by a power of two loses nothing
    // in a float.
    for (std::size_t i = 0; i < input.size(); ++i) EXPECT_EQ(out[i], input[i] / 32768.0f) << i;
}

}  // namespace
