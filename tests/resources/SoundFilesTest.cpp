// The 38 sound effects: their WAVE format and length, no clipping, soft edges, even loudness, seamless loops.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "resources/BookFiles.h"

using namespace book_files;

namespace {

// Samples are scaled to the same range for both bit depths, so the checks below need no case for
// each. The zero defaults are what a caller gets back when the header is rejected.
struct Wave {
    int channels = 0, rate = 0, bits = 0, fmt_size = 0, format = 0;
    std::vector<double> samples;  // -1..1
    // One sample per frame is assumed, so this is right for mono only. For a rejected file it is 0
    // / 0.0, a NaN, which fails both the lower and the upper length check.
    double seconds() const { return samples.size() / double(rate); }
};

// Failures in here are recorded but do not stop the test, so a caller gets a Wave back even for a
// bad file and must check the sample count before it indexes.
Wave ReadWave(int number) {
    std::vector<uint8_t> b = ReadFile("src/resources/sounds/" + std::to_string(number) + ".wav");
    Wave w;
    // The length is tested first, because the comparisons and the fixed offsets below read up to
    // byte 43. Finding "data" at 36 means that no other chunk may stand between the format and the
    // samples.
    if (b.size() < 44 || std::string(b.begin(), b.begin() + 4) != "RIFF" ||
        std::string(b.begin() + 8, b.begin() + 16) != "WAVEfmt " ||
        std::string(b.begin() + 36, b.begin() + 40) != "data") {
        ADD_FAILURE() << "sound " << number << " is not a canonical RIFF/WAVE file";
        return w;
    }
    // The RIFF size does not count the 8 bytes of its own tag and size field.
    EXPECT_EQ(Le32(b, 4), b.size() - 8) << "RIFF size of sound " << number;
    w.fmt_size = Le32(b, 16);
    w.format = Le16(b, 20);
    w.channels = Le16(b, 22);
    w.rate = Le32(b, 24);
    w.bits = Le16(b, 34);
    // This formula and the next leave out the channel count, so they hold for mono only: 22050 *
    // 16 / 8 = 44100 bytes a second.
    EXPECT_EQ(Le32(b, 28), uint32_t(w.rate * w.bits / 8)) << "byte rate of sound " << number;
    EXPECT_EQ(Le16(b, 32), uint32_t(w.bits / 8)) << "block align of sound " << number;
    uint32_t size = Le32(b, 40);
    // The samples must reach exactly to the end of the file, with no chunk or padding after them.
    EXPECT_EQ(size + 44, b.size()) << "data size of sound " << number;
    // The check above does not stop a wrong size, so the smaller of the two ends bounds the
    // reading. A half sample at the end is dropped.
    for (size_t i = 44; i + (w.bits / 8) <= std::min<size_t>(b.size(), 44 + size); i += w.bits / 8) {
        // WAVE stores 8-bit samples unsigned with silence at 128, so 0 becomes -1 and 255 becomes
        // 127/128. 16-bit samples are signed: without the int16_t cast, 0xFFFF would read as 65535
        // instead of -1.
        if (w.bits == 8)
            w.samples.push_back((b[i] - 128) / 128.0);
        else
            w.samples.push_back(int16_t(Le16(b, i)) / 32768.0);
    }
    return w;
}

// Takes the first `count` samples, or all of them if there are fewer. No samples at all give NaN.
double Rms(const std::vector<double>& s, size_t count) {
    double sum = 0;
    count = std::min(count, s.size());
    for (size_t i = 0; i < count; ++i) sum += s[i] * s[i];
    return std::sqrt(sum / count);
}

// Absolute values are compared, so a sample at negative full scale counts as 1.0. An empty list
// gives 0.
double Peak(const std::vector<double>& s) {
    double peak = 0;
    for (double v : s) peak = std::max(peak, std::abs(v));
    return peak;
}

// One row holds for all sounds from `first` to `last`, both included.
struct Expected {
    int first, last, bits;
    double min_seconds, max_seconds;
};

// The rows cover 1 to 38 without a gap. The limits are tight for the last four: at 22050 Hz, sound
// 35 must have between 1092 and 1113 samples.
constexpr Expected kFormats[] = {
    {1, 4, 16, 0.44, 0.46},       {5, 34, 8, 0.42, 0.47},       {35, 35, 16, 0.0495, 0.0505},
    {36, 36, 16, 0.0485, 0.0495}, {37, 37, 16, 0.4085, 0.4095}, {38, 38, 16, 0.1045, 0.1055},
};

}  // namespace

TEST(SoundFiles, EveryWaveHasItsFormatAndLength) {
    for (const Expected& e : kFormats) {
        for (int n = e.first; n <= e.last; ++n) {
            Wave w = ReadWave(n);
            EXPECT_EQ(w.fmt_size, 16) << n;
            EXPECT_EQ(w.format, 1) << n;
            EXPECT_EQ(w.channels, 1) << n;
            EXPECT_EQ(w.rate, 22050) << n;
            EXPECT_EQ(w.bits, e.bits) << n;
            EXPECT_GE(w.seconds(), e.min_seconds) << n;
            EXPECT_LE(w.seconds(), e.max_seconds) << n;
            // Full scale would mean the sound was clipped when it was made.
            EXPECT_LT(Peak(w.samples), w.bits == 8 ? 127 / 128.0 : 32767 / 32768.0) << n;
        }
    }
}

TEST(SoundFiles, FillSoundsStartAndEndSoftlyAtEvenLoudness) {
    std::vector<double> loudness;
    std::set<std::vector<double>> distinct;
    for (int n = 1; n <= 34; ++n) {
        Wave w = ReadWave(n);
        // Stops the test here, since front(), back() and the first 20 samples are read without a
        // further check.
        ASSERT_GT(w.samples.size(), 1000u) << n;
        // In 8-bit steps this allows 2/128 = 0.0156 but not 3/128 = 0.0234.
        EXPECT_LT(std::abs(w.samples.front()), 0.02) << n;
        EXPECT_LT(std::abs(w.samples.back()), 0.02) << n;
        // No click at the start: the first 2 ms stay far below the peak.
        for (size_t i = 0; i < 20; ++i) EXPECT_LT(std::abs(w.samples[i]), 0.5 * Peak(w.samples)) << n;
        // 5512 samples are a quarter of a second at 22050 Hz. The result is in dB below full
        // scale: an RMS of 0.1 gives -20, and pure silence gives minus infinity, which fails the
        // last check.
        loudness.push_back(20 * std::log10(Rms(w.samples, 5512)));
        // Whole sample lists are the keys, so two identical sounds fall together and the count
        // ends below 34.
        distinct.insert(w.samples);
    }
    EXPECT_EQ(distinct.size(), 34u) << "the fill sounds must all differ";
    auto [quietest, loudest] = std::minmax_element(loudness.begin(), loudness.end());
    EXPECT_LT(*loudest - *quietest, 3.0) << "fill sounds differ in loudness by more than 3 dB";
    EXPECT_GT(*quietest, -30.0);
}

TEST(SoundFiles, LoopingSoundsJoinWithoutAClick) {
    for (int n : {35, 36}) {
        Wave w = ReadWave(n);
        ASSERT_GT(w.samples.size(), 2u);
        // The biggest jump inside the sound is the measure for the seam, because a step of that
        // size already occurs in normal play.
        double largest_step = 0;
        for (size_t i = 1; i < w.samples.size(); ++i)
            largest_step = std::max(largest_step, std::abs(w.samples[i] - w.samples[i - 1]));
        double seam = std::abs(w.samples.front() - w.samples.back());
        EXPECT_LE(seam, largest_step * 1.01) << "the loop seam of sound " << n << " jumps";
        // The step across the seam continues the slope at both ends.
        double slope_end = w.samples[w.samples.size() - 1] - w.samples[w.samples.size() - 2];
        double slope_start = w.samples[1] - w.samples[0];
        // The difference is signed here, so a seam of the right size in the wrong direction fails.
        // With slopes of 0.01 and 0.03 the seam must be 0.02, give or take 0.01.
        EXPECT_NEAR(w.samples.front() - w.samples.back(), (slope_end + slope_start) / 2, 0.01) << n;
        // Silence would pass every seam check, so some loudness is required too.
        EXPECT_GT(Rms(w.samples, w.samples.size()), 0.02) << n;
    }
}
