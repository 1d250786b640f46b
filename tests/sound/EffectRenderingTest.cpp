// What the 38 recordings sound like out of the mixer, against fixtures rendered when the sounds were
// still prepared as float stereo copies at the mixer's rate: the same within float rounding.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "platform/AudioEffectSound.h"
#include "platform/AudioMixer.h"
#include "platform/Resources.h"

namespace {

using platform::kMixBufferFrames;
using platform::kMixChannels;

// The source folder is known once the test binary's main has run.
std::filesystem::path Fixtures() {
    return std::filesystem::path(std::getenv("TALLYHUE_SOURCE_DIR")) / "tests/sound/fixtures";
}
constexpr double kRounding = 1e-6;

struct Rendering {
    std::size_t frames = 0;
    double energy = 0;  // sum of squares of the left channel
    double peak = 0;
};

// Sound n played once through a mixer in device buffers: its left channel, checked equal to its right.
std::vector<float> Render(int n) {
    const platform::EffectSoundPtr sound = platform::prepare_effect_sound(platform::find_resource("WAVE", n));
    EXPECT_NE(sound, nullptr) << n;
    if (!sound) return {};
    platform::Mixer mixer;
    mixer.play(sound.get(), false);
    std::vector<float> out((sound->frames() + kMixBufferFrames) * kMixChannels);
    for (std::size_t at = 0; at < sound->frames(); at += kMixBufferFrames)
        mixer.mix(out.data() + at * kMixChannels, kMixBufferFrames);
    std::vector<float> left(sound->frames());
    for (std::size_t f = 0; f < left.size(); ++f) {
        left[f] = out[f * kMixChannels];
        EXPECT_EQ(out[f * kMixChannels + 1], left[f]) << "sound " << n << " frame " << f;
    }
    return left;
}

Rendering Measure(const std::vector<float>& left) {
    Rendering r{left.size(), 0, 0};
    for (float s : left) {
        r.energy += double{s} * s;
        r.peak = std::max(r.peak, std::fabs(double{s}));
    }
    return r;
}

std::vector<Rendering> RecordedMeasures() {
    std::ifstream in(Fixtures() / "EffectRendering.txt");
    std::vector<Rendering> measures(39);
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        int n = 0;
        Rendering r;
        fields >> n >> r.frames >> r.energy >> r.peak;
        if (n >= 1 && n <= 38) measures[n] = r;
    }
    return measures;
}

std::vector<float> RecordedFrames(int n) {
    std::ifstream in(Fixtures() / ("EffectRendering" + std::to_string(n) + ".f32"), std::ios::binary);
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<float> frames(bytes.size() / sizeof(float));
    std::memcpy(frames.data(), bytes.data(), frames.size() * sizeof(float));
    return frames;
}

TEST(EffectRendering, EverySoundHasItsLengthLoudnessAndPeak) {
    const std::vector<Rendering> recorded = RecordedMeasures();
    for (int n = 1; n <= 38; ++n) {
        ASSERT_GT(recorded[n].frames, 0u) << "no fixture line for sound " << n;
        const Rendering now = Measure(Render(n));
        EXPECT_EQ(now.frames, recorded[n].frames) << "sound " << n;
        EXPECT_NEAR(now.energy, recorded[n].energy, recorded[n].energy * kRounding) << "sound " << n;
        EXPECT_NEAR(now.peak, recorded[n].peak, kRounding) << "sound " << n;
    }
}

// A 16-bit and an 8-bit fill sound, the continuing loop and the palette click, frame by frame.
TEST(EffectRendering, SoundsOfEachKindMatchFrameByFrame) {
    for (int n : {1, 5, 35, 38}) {
        const std::vector<float> recorded = RecordedFrames(n);
        const std::vector<float> now = Render(n);
        ASSERT_GT(recorded.size(), 0u) << "no fixture for sound " << n;
        ASSERT_EQ(now.size(), recorded.size()) << "sound " << n;
        for (std::size_t f = 0; f < now.size(); ++f)
            ASSERT_NEAR(now[f], recorded[f], kRounding) << "sound " << n << " frame " << f;
    }
}

}  // namespace
