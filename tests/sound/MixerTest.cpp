// What the mixer sends to the device, rendered into buffers here: one effect at a time, once or in a
// seamless loop, a new request ending the current sound, and music and effect added without clipping.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/AudioEffectSound.h"
#include "platform/AudioMixer.h"
#include "sound/WaveImage.h"

namespace {

using platform::kMixBufferFrames;
using platform::kMixChannels;

// Uses EXPECT because a fatal ASSERT can't be used in a function that returns a value. The mixer
// is given only the bare pointer, so the test must hold the returned owner for as long as the
// mixer may read the sound.
platform::EffectSoundPtr Prepared(const std::vector<std::byte>& image) {
    platform::EffectSoundPtr sound = platform::prepare_effect_sound(image);
    EXPECT_NE(sound, nullptr);
    return sound;
}

// Mixes whole device buffers and keeps everything that came out.
struct Output {
    // A reference, so a test can change what this same mixer plays between two calls of buffers().
    platform::Mixer& mixer;
    std::vector<float> samples;

    // Appends to what earlier calls produced, so frame numbers run on across calls. The write
    // position is an offset counted in floats, and data() is asked for after the resize, which may
    // have moved the storage.
    void buffers(int count) {
        for (int i = 0; i < count; ++i) {
            const std::size_t at = samples.size();
            samples.resize(at + kMixBufferFrames * kMixChannels);
            mixer.mix(samples.data() + at, kMixBufferFrames);
        }
    }
    std::size_t frames() const { return samples.size() / kMixChannels; }
    float at(std::size_t frame, int channel = 0) const { return samples[frame * kMixChannels + channel]; }
};

// Frame `frame` of the output against frame `sound_frame` of the sound, both channels.
::testing::AssertionResult FrameIs(const Output& out, std::size_t frame, const platform::EffectSound& sound,
                                   std::size_t sound_frame) {
    // The comparison is exact, which holds only for samples the limiter leaves unchanged; the
    // SoftLimit test checks that for values up to 0.8.
    for (int c = 0; c < kMixChannels; ++c)
        if (out.at(frame, c) != sound.sample(sound_frame, c))
            return ::testing::AssertionFailure() << "output frame " << frame << " is " << out.at(frame, c)
                                                 << ", not sound frame " << sound_frame;
    return ::testing::AssertionSuccess();
}

// Checks the half-open range [from, to). An empty range passes without looking at anything, so
// callers must mix beyond the end of the sound first. A failing ASSERT leaves only this helper,
// and the calling test goes on.
void ExpectSilent(const Output& out, std::size_t from, std::size_t to) {
    for (std::size_t f = from; f < to; ++f)
        for (int c = 0; c < kMixChannels; ++c) ASSERT_EQ(out.at(f, c), 0.0f) << "frame " << f;
}

TEST(Mixer, IsSilentWithNothingToPlay) {
    platform::Mixer mixer;
    Output out{mixer, {}};
    out.buffers(3);
    ExpectSilent(out, 0, out.frames());
}

TEST(Mixer, AOneShotSoundPlaysToItsEndAndStops) {
    for (int bits : {8, 16}) {
        const auto sound = Prepared(sound_test::MakeTone(bits, 1000));  // 2000 frames at the mix rate
        platform::Mixer mixer;
        mixer.play(sound.get(), false);
        Output out{mixer, {}};
        // Has to reach past the 2000 frames of the sound, so that the rest of the buffer in which
        // it ends is checked for silence too.
        out.buffers(8);
        for (std::size_t f = 0; f < sound->frames(); ++f) ASSERT_TRUE(FrameIs(out, f, *sound, f));
        ExpectSilent(out, sound->frames(), out.frames());
    }
}

TEST(Mixer, ALoopingSoundRepeatsSeamlesslyUntilStopped) {
    const auto sound =
        Prepared(sound_test::MakeTone(16, 1103));  // 2206 frames: not a whole number of buffers
    platform::Mixer mixer;
    mixer.play(sound.get(), true);
    Output out{mixer, {}};
    out.buffers(20);
    const std::size_t looped = out.frames();
    // The modulo gives the place within the loop: output frame 2205 is the last of the sound, 2206
    // is frame 0 again and 2207 is frame 1, with no gap at the seam.
    for (std::size_t f = 0; f < looped; ++f) ASSERT_TRUE(FrameIs(out, f, *sound, f % sound->frames()));

    // A null sound is the request to stop. Silence is expected from the very next frame, although
    // the loop is cut off partway through.
    mixer.play(nullptr, false);
    out.buffers(3);
    ExpectSilent(out, looped, out.frames());
}

// The position must be wrapped as often as a buffer requires, not just once: output frame 250 has
// to be sound frame 50, after two wraps.
TEST(Mixer, ALoopShorterThanABufferWrapsWithinIt) {
    const auto sound = Prepared(sound_test::MakeTone(16, 50));  // 100 frames
    platform::Mixer mixer;
    mixer.play(sound.get(), true);
    Output out{mixer, {}};
    out.buffers(2);
    for (std::size_t f = 0; f < out.frames(); ++f) ASSERT_TRUE(FrameIs(out, f, *sound, f % 100));
}

TEST(Mixer, ANewSoundEndsTheLoopThatPlaysAndTheLoopDoesNotResume) {
    const auto continuing = Prepared(sound_test::MakeTone(16, 1103, 0.2));  // as sound 35
    const auto click = Prepared(sound_test::MakeTone(16, 2315, 0.4));       // as sound 38
    platform::Mixer mixer;
    mixer.play(continuing.get(), true);
    Output out{mixer, {}};
    out.buffers(3);
    // The first frame mixed after the change. The click must begin exactly here, wherever the loop
    // happened to be.
    const std::size_t switched = out.frames();

    mixer.play(click.get(), false);
    // Long enough to outlast the click's 4630 frames; the silence checked after it is what shows
    // that the loop does not come back.
    out.buffers(30);
    for (std::size_t f = 0; f < click->frames(); ++f) ASSERT_TRUE(FrameIs(out, switched + f, *click, f));
    ExpectSilent(out, switched + click->frames(), out.frames());
}

TEST(Mixer, RequestingTheSoundThatPlaysStartsItAgain) {
    const auto sound = Prepared(sound_test::MakeTone(16, 2000));
    platform::Mixer mixer;
    mixer.play(sound.get(), false);
    Output out{mixer, {}};
    out.buffers(2);
    // Without a restart the third buffer would carry on at sound frame 2 * kMixBufferFrames; the
    // check wants it to begin at frame 0 again.
    mixer.play(sound.get(), false);
    out.buffers(1);
    for (std::size_t f = 0; f < kMixBufferFrames; ++f)
        ASSERT_TRUE(FrameIs(out, 2 * kMixBufferFrames + f, *sound, f));
}

// Going back to the start of an empty loop yields no frames, so a mixer that kept wrapping until
// the buffer was full would never return.
TEST(Mixer, AnEmptySoundLoopsAsSilenceWithoutHanging) {
    const platform::EffectSound empty({}, 1, platform::kMixRate);
    platform::Mixer mixer;
    mixer.play(&empty, true);
    Output out{mixer, {}};
    out.buffers(2);
    ExpectSilent(out, 0, out.frames());
}

TEST(Mixer, AForgottenSoundIsNoLongerRead) {
    const auto sound = Prepared(sound_test::MakeTone(16, 5000));
    platform::Mixer mixer;
    mixer.play(sound.get(), true);
    Output out{mixer, {}};
    out.buffers(1);
    // The sound is looping, so only forget() can silence it. The test still owns the sound here,
    // which makes silence the evidence rather than a read of freed memory.
    mixer.forget(sound.get());
    out.buffers(2);
    ExpectSilent(out, kMixBufferFrames, out.frames());
}

// Music of our own: a constant level on both channels, recording where each block lies in the stream.
class LevelMusic : public platform::MusicSource {
  public:
    explicit LevelMusic(float level) : level_(level) {}
    void render(float* out, int frames, uint64_t first_frame) override {
        positions.push_back(first_frame);
        // The sign flips from frame to frame while both channels of a frame agree: with two
        // channels, samples 0 and 1 get +level and samples 2 and 3 get -level. The count starts
        // anew with each block.
        for (int i = 0; i < frames * kMixChannels; ++i)
            out[i] = (i / kMixChannels % 2 == 0) ? level_ : -level_;
    }
    std::vector<uint64_t> positions;

  private:
    float level_;
};

TEST(Mixer, MusicGetsItsPositionInTheStream) {
    LevelMusic music(0.1f);
    platform::Mixer mixer;
    mixer.set_music_source(&music);
    Output out{mixer, {}};
    out.buffers(3);
    // Each block is announced by the stream position of its first frame, so the positions advance
    // by exactly one buffer from 0.
    EXPECT_EQ(music.positions, (std::vector<uint64_t>{0, kMixBufferFrames, 2 * kMixBufferFrames}));
    EXPECT_EQ(mixer.frames_mixed(), 3u * kMixBufferFrames);
}

TEST(Mixer, QuietMusicAndEffectAddExactly) {
    // Exactly one buffer long, so the effect sounds in every frame checked. 8192 / 32768 is 0.25.
    const platform::EffectSound effect(std::vector<int16_t>(kMixBufferFrames, 8192), 1,
                                       platform::kMixRate);  // 0.25
    LevelMusic music(0.5f);
    platform::Mixer mixer;
    mixer.set_music_source(&music);
    mixer.play(&effect, false);
    Output out{mixer, {}};
    out.buffers(1);
    for (std::size_t f = 0; f < out.frames(); ++f) {
        // Even frames are 0.5 + 0.25 and odd ones -0.5 + 0.25. These values are exact in binary
        // and stay below the limiter's knee, so equality can be demanded.
        const float expected = f % 2 == 0 ? 0.75f : -0.25f;
        ASSERT_EQ(out.at(f, 0), expected) << f;
        ASSERT_EQ(out.at(f, 1), expected) << f;
    }
}

TEST(Mixer, LoudMusicAndAFullScaleEffectDoNotClip) {
    // A square wave that changes sign every 20 samples. Where it meets music of the same sign the
    // plain sum is about 1.9, well beyond full scale.
    const auto effect =
        Prepared(sound_test::MakeWave(16, 22050, 4000, [](int i) { return (i / 20) % 2 ? 1.0 : -1.0; }));
    LevelMusic music(0.9f);
    platform::Mixer mixer;
    mixer.set_music_source(&music);
    mixer.play(effect.get(), false);
    Output out{mixer, {}};
    out.buffers(10);
    float peak = 0;
    for (float s : out.samples) peak = std::max(peak, std::fabs(s));
    EXPECT_LT(peak, 1.0f);
    EXPECT_GT(peak, 0.9f);  // loud stays loud
}

// Music that renders silence and says whether it has anything to play.
class QuietMusic : public platform::MusicSource {
  public:
    void render(float*, int, uint64_t) override {}
    bool idle() const override { return idle_; }
    // Public so that the test can switch it between buffers; the rendering is the same either way,
    // which separates being silent from having nothing to play.
    bool idle_ = true;
};

TEST(Mixer, RestsOnceNothingWasHeardForHalfASecondAndNothingIsAskedFor) {
    const platform::EffectSound effect(std::vector<int16_t>(kMixBufferFrames, 8192), 1, platform::kMixRate);
    QuietMusic music;
    platform::Mixer mixer;
    mixer.set_music_source(&music);
    Output out{mixer, {}};
    // Rounds up to whole buffers. If a buffer held 1000 frames, the 22050 frames of half a second
    // would need (22050 + 999) / 1000 = 23 of them, and 22 would fall short.
    const int half_second = (platform::kMixRate / 2 + kMixBufferFrames - 1) / kMixBufferFrames;
    out.buffers(half_second - 1);
    EXPECT_FALSE(mixer.resting());
    out.buffers(1);
    EXPECT_TRUE(mixer.resting());

    mixer.play(&effect, false);
    // The request alone must end the rest, before any buffer is mixed; otherwise a sleeping audio
    // thread would have no reason to go on and play it.
    EXPECT_FALSE(mixer.resting()) << "a sound is asked for";
    // The effect takes up one buffer, which leaves half_second - 1 silent ones: one too few for
    // rest, and the next buffer completes the count.
    out.buffers(half_second);  // the sound fills the first of them
    EXPECT_FALSE(mixer.resting());
    out.buffers(1);
    EXPECT_TRUE(mixer.resting());

    music.idle_ = false;
    EXPECT_FALSE(mixer.resting()) << "the music has something to play";
    // Twice the time that normally brings rest, and all of it silent: music that is not idle must
    // prevent rest however long nothing is heard.
    out.buffers(2 * half_second);
    EXPECT_FALSE(mixer.resting());
    music.idle_ = true;
    // A full half second is mixed again before rest is expected, so the test holds whether or not
    // the silence counted while the music was not idle.
    out.buffers(half_second);
    EXPECT_TRUE(mixer.resting());
}

TEST(SoftLimit, IsExactWhenQuietAndStaysBelowFullScaleWhenLoud) {
    for (float x : {0.0f, 0.1f, -0.5f, 0.8f, -0.8f}) EXPECT_EQ(platform::soft_limit(x), x);
    float previous = 0;
    // Starts at the knee and goes far beyond full scale in small steps, comparing each result with
    // the one before it. Equal neighbours are allowed because the curve flattens towards 1.
    for (float x = 0.8f; x < 10.0f; x += 0.01f) {
        const float y = platform::soft_limit(x);
        ASSERT_LT(y, 1.0f) << x;
        ASSERT_GE(y, previous) << x;  // louder in, louder or equal out
        // The negative side must mirror the positive one exactly, so the checks on y cover
        // negative samples as well.
        ASSERT_EQ(platform::soft_limit(-x), -y);
        previous = y;
    }
    // No step at the knee.
    EXPECT_NEAR(platform::soft_limit(0.8001f), 0.8001f, 1e-4);
}

}  // namespace
