// The built-in synthesizer: timed messages heard at their time whatever the buffer size, a song
// rendered through the sequencer in time, a note after the audio device paused in time, resets,
// the book's tune rendered sample for sample as it always was, the chorus wherever something sends
// to it, and a missing soundfont.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "music/OfflineRender.h"
#include "music/TimedSongs.h"
#include "platform/Audio.h"
#include "platform/AudioFormat.h"
#include "platform/MidiOut.h"
#include "platform/Synth.h"
#include "platform/sdl/AudioDevice.h"
#include "support/DiskRecording.h"
#include "support/Eventually.h"

namespace {

using namespace testsongs;

constexpr uint32_t kWoodBlockOn = 0x99 | kWoodBlock << 8 | 127 << 16;

std::vector<float> RenderLeft(platform::Synth& synth, int frames, int buffer, uint64_t& first) {
    std::vector<float> left;
    std::vector<float> stereo(2 * static_cast<size_t>(buffer));
    for (int done = 0; done < frames; done += buffer, first += buffer) {
        synth.render(stereo.data(), buffer, first);
        for (int i = 0; i < buffer; ++i) left.push_back(stereo[2 * i]);
    }
    return left;
}

double Rms(const std::vector<float>& samples, size_t from, size_t to) {
    double sum = 0;
    for (size_t i = from; i < to; ++i) sum += samples[i] * samples[i];
    return std::sqrt(sum / static_cast<double>(to - from));
}

class SynthTiming : public ::testing::TestWithParam<int> {};

TEST_P(SynthTiming, MessagesSoundAtTheirFramesWithinHalfABlock) {
    const int buffer = GetParam();
    platform::Synth synth(offline::kRate);
    ASSERT_TRUE(synth.wait_until_loaded());
    const int block = synth.block_frames();
    std::vector<uint64_t> stamps;
    for (int i = 0; i < 12; ++i) stamps.push_back(3000 + static_cast<uint64_t>(i) * 7919);
    for (uint64_t stamp : stamps) synth.queue_message(kWoodBlockOn, stamp);
    uint64_t first = 0;
    const auto left = RenderLeft(synth, 12 * 7919 + 10000, buffer, first);

    std::vector<double> offsets;
    for (uint64_t stamp : stamps) {
        const int64_t onset = offline::FindOnset(left, static_cast<int64_t>(stamp) - block, 4000);
        ASSERT_GE(onset, 0);
        offsets.push_back(static_cast<double>(onset) - static_cast<double>(stamp));
    }
    // The sound's own attack is common to every note; what varies is where the block falls.
    const double common = *std::min_element(offsets.begin(), offsets.end());
    for (double offset : offsets) EXPECT_LE(offset - common, block + 1.0);
    // Each is applied at the block nearest its stamp, so an onset is never more than half a block
    // early or late against the attack measured for a stamp on a block boundary.
    const uint64_t start = first;
    const uint64_t boundary = (first / block + 40) * block;  // rendering began at frame 0, on a boundary
    synth.queue_message(kWoodBlockOn, boundary);
    const auto aligned = RenderLeft(synth, 8192, buffer, first);
    const auto at = static_cast<int64_t>(boundary - start);
    const double attack = static_cast<double>(offline::FindOnset(aligned, at - block, 4000) - at);
    for (double offset : offsets) EXPECT_NEAR(offset, attack, block / 2.0 + 1.0);
}

INSTANTIATE_TEST_SUITE_P(BufferSizes, SynthTiming, ::testing::Values(512, 1024, 333, 4096));

TEST(Synth, SequencedSongIsHeardInTime) {
    const TimedSong song = WoodBlockSong(6.0);
    ScratchFolder folder("synth-song");
    const auto rendering = offline::RenderSong(folder.file("song.mid", song.file), 6.5);
    const auto errors = offline::MeasureOnsets(rendering, song.note_ms, 29.0);
    EXPECT_EQ(errors.missing, 0);
    ASSERT_GT(errors.ms.size(), 25u);
    // Within the timer's millisecond and half a synthesizer block of the song's time.
    EXPECT_LE(errors.max_abs_ms, 1.5);
    EXPECT_LE(std::fabs(errors.drift_ms_per_minute), 1.0);
}

// Before each of these notes, seconds apart, the synthesizer has rested; each comes at the same
// distance from its stamp and as loud, whatever the rest did to the block phase (the mixer's
// buffers of 333 frames end in the middle of blocks).
TEST(Synth, RestsWhileEverySoundHasDiedAwayAndKeepsTime) {
    platform::Synth synth(offline::kRate);
    ASSERT_TRUE(synth.wait_until_loaded());
    const int block = synth.block_frames();
    // A synthesizer's very first note starts a little later than the ones after it, rest or not.
    synth.queue_message(kWoodBlockOn, 0);
    std::vector<uint64_t> stamps;
    for (int i = 1; i <= 8; ++i) stamps.push_back(static_cast<uint64_t>(block) * 1500 * i + 11);
    for (uint64_t stamp : stamps) synth.queue_message(kWoodBlockOn, stamp);
    uint64_t first = 0;
    std::vector<float> left;
    // The synthesizer has rendered up to a batch beyond what the mixer took: it rests there once
    // the mixer is a batch and a little more before the note.
    constexpr int kAhead = platform::Synth::kRenderAheadFrames;
    for (uint64_t stamp : stamps) {
        const auto before = RenderLeft(synth, static_cast<int>(stamp - first) - 1000 - kAhead, 333, first);
        EXPECT_TRUE(synth.resting());
        EXPECT_EQ(Rms(before, before.size() - 1000, before.size()), 0.0);
        left.insert(left.end(), before.begin(), before.end());
        const auto note = RenderLeft(synth, kAhead + 1000 + 4410, 333, first);
        left.insert(left.end(), note.begin(), note.end());
    }
    std::vector<int64_t> onsets;
    std::vector<double> levels;
    for (uint64_t stamp : stamps) {
        const auto at = static_cast<int64_t>(stamp);
        onsets.push_back(offline::FindOnset(left, at - block, 4000) - at);
        levels.push_back(Rms(left, stamp, stamp + 4410));
    }
    for (size_t i = 1; i < stamps.size(); ++i) {
        EXPECT_EQ(onsets[i], onsets[0]) << i;
        EXPECT_NEAR(levels[i], levels[0], levels[0] * 0.01) << i;
    }
}

// The mapper on the real device, recorded by SDL's disk driver: the first note after a rest long
// enough for the device to pause is heard as far behind the frame heard when it was sent as a note
// sent while the device plays. Either may fall half a synthesizer block off its stamp.
TEST(Synth, ANoteAfterTheDevicePausedIsAsFarBehindItsSendingAsOneWhileItPlays) {
    constexpr int64_t kBlock = 64;  // FluidSynth's
    constexpr uint32_t kWoodBlockOff = 0x89 | kWoodBlock << 8;
    DiskRecording recording("mapper");
    AudioDriverScope driver("disk");
    ASSERT_TRUE(platform::audio_open());
    platform::MidiOutPtr mapper = platform::midi_out_open(platform::MIDI_MAPPER);
    ASSERT_NE(mapper, nullptr);
    // A synthesizer's very first note starts a little later than the ones after it.
    mapper->short_message(kWoodBlockOn);
    mapper->short_message(kWoodBlockOff);
    ASSERT_TRUE(StandingFrame()) << "the device did not pause once the music had rested";

    // Each note is heard the mapper's lead after it was sent.
    const uint64_t lead = platform::Synth::lead_frames_for(platform::kMixBufferFrames);
    const auto window = static_cast<int64_t>(lead) + 4000;
    const uint64_t paused_at = platform::audio_stream_frame();
    ASSERT_TRUE(platform::audio_device_paused());
    mapper->short_message(kWoodBlockOn);
    mapper->short_message(kWoodBlockOff);
    // The wood block has died away a third of a second after it was heard; the device plays on
    // for a while.
    ASSERT_TRUE(
        Eventually([&] { return platform::audio_stream_frame() > paused_at + lead + offline::kRate / 3; }));
    const uint64_t playing_from = platform::audio_stream_frame();
    mapper->short_message(kWoodBlockOn);
    mapper->short_message(kWoodBlockOff);
    const uint64_t playing_to = platform::audio_stream_frame();
    EXPECT_FALSE(platform::audio_device_paused()) << "the second note was meant for a playing device";
    ASSERT_TRUE(StandingFrame());
    mapper.reset();
    platform::audio_close();

    const std::vector<float> left = recording.left();
    const int64_t after_pause = offline::FindOnset(left, static_cast<int64_t>(paused_at), window);
    const int64_t while_playing = offline::FindOnset(left, static_cast<int64_t>(playing_from), window);
    ASSERT_GE(after_pause, 0) << "the note after the pause was not heard";
    ASSERT_GE(while_playing, 0) << "the note while playing was not heard";
    const int64_t behind = after_pause - static_cast<int64_t>(paused_at);
    EXPECT_GE(behind, while_playing - static_cast<int64_t>(playing_to) - kBlock);
    EXPECT_LE(behind, while_playing - static_cast<int64_t>(playing_from) + kBlock);
}

TEST(Synth, ResetEndsEverySound) {
    platform::Synth synth(offline::kRate);
    ASSERT_TRUE(synth.wait_until_loaded());
    const uint32_t pianoOn = 0x90 | 60 << 8 | 110 << 16;
    synth.queue_message(pianoOn, 0);
    synth.queue_message(0x40B0, 0);  // sustain pedal down on channel 0
    uint64_t first = 0;
    auto before = RenderLeft(synth, 22050, 512, first);
    ASSERT_GT(Rms(before, 11025, 22050), 1e-3);
    synth.queue_reset(first);
    const auto after = RenderLeft(synth, 44100, 512, first);
    EXPECT_LT(Rms(after, 33075, 44100), 1e-4);
}

// A device opened afresh silences the synthesizer: the music of the batch already rendered ahead
// is not heard after it, only what the reverb still holds.
TEST(Synth, SilenceEndsTheMusicRenderedAhead) {
    const uint32_t pianoOn = 0x90 | 60 << 8 | 110 << 16;
    std::vector<std::vector<float>> renderings;
    for (const bool silenced : {false, true}) {
        platform::Synth synth(offline::kRate);
        ASSERT_TRUE(synth.wait_until_loaded());
        synth.queue_message(pianoOn, 0);
        uint64_t first = 0;
        auto left = RenderLeft(synth, 1024, 512, first);
        if (silenced) synth.silence();
        const auto after = RenderLeft(synth, 1024, 512, first);
        left.insert(left.end(), after.begin(), after.end());
        renderings.push_back(left);
    }
    const double playing = Rms(renderings[0], 1024, 2048);
    ASSERT_GT(playing, 1e-3);
    EXPECT_EQ(Rms(renderings[1], 0, 1024), Rms(renderings[0], 0, 1024));
    EXPECT_LT(Rms(renderings[1], 1024, 2048), playing / 10) << "the batch rendered ahead played on";
}

// Where a batch takes longer than half of the mixer's buffer lasts, the device would wait for it:
// the batches get smaller. A hundred-odd voices take a few milliseconds for a full batch anywhere,
// and the mixer's buffer of 64 frames lasts 1.5 ms.
TEST(Synth, BatchesTooSlowForTheMixersBufferGetSmaller) {
    platform::Synth synth(offline::kRate);
    ASSERT_TRUE(synth.wait_until_loaded());
    EXPECT_EQ(synth.batch_frames(), platform::Synth::kRenderAheadFrames);
    for (int channel = 0; channel < 8; ++channel) {
        synth.queue_message(static_cast<uint32_t>(0xC0 | channel | 48 << 8), 0);  // strings, held
        for (int key = 48; key < 64; ++key)
            synth.queue_message(static_cast<uint32_t>(0x90 | channel | key << 8 | 100 << 16), 0);
    }
    uint64_t first = 0;
    const auto left = RenderLeft(synth, 44100, 64, first);
    ASSERT_GT(Rms(left, 22050, 44100), 1e-3);
    EXPECT_LT(synth.batch_frames(), platform::Synth::kRenderAheadFrames);
    EXPECT_GE(synth.batch_frames(), synth.block_frames());
}

uint64_t Digest(const std::vector<float>& samples) {
    uint64_t digest = 14695981039346656037ull;  // FNV-1a over the samples' bits
    for (float sample : samples) {
        uint32_t bits = 0;
        std::memcpy(&bits, &sample, sizeof bits);
        digest = (digest ^ bits) * 1099511628211ull;
    }
    return digest;
}

// The synthesizer's settings and the work it skips leave what the child hears untouched: the book's
// tune on the book's soundfont renders to the very samples it did before any of them.
TEST(Synth, RendersTheBooksTuneSampleForSampleAsBefore) {
    const char* source = std::getenv("TALLYHUE_SOURCE_DIR");
    ASSERT_NE(source, nullptr);
    const auto rendering = offline::RenderSong(std::string(source) + "/book/TLH1.mid", 60.0);
    EXPECT_EQ(Digest(rendering.left), 0x70ebfa543f232512ull);
}

// A tune that sends to the chorus is heard through it: the same note with the chorus send up
// renders otherwise than with it at nought, from the note's start when the send came first, and
// from the send on when it came while the note sounded.
TEST(Synth, ChorusIsHeardOnceATuneSendsToIt) {
    const uint32_t pianoOn = 0x90 | 60 << 8 | 110 << 16;
    const auto chorus_send = [](int level) { return static_cast<uint32_t>(0xB0 | 93 << 8 | level << 16); };
    struct Case {
        uint64_t send_at;
        int level;
    };
    std::vector<std::vector<float>> renderings;
    for (const Case& c : {Case{0, 0}, Case{0, 127}, Case{22050, 127}}) {
        platform::Synth synth(offline::kRate);
        ASSERT_TRUE(synth.wait_until_loaded());
        synth.queue_message(pianoOn, 0);
        synth.queue_message(chorus_send(c.level), c.send_at);
        uint64_t first = 0;
        renderings.push_back(RenderLeft(synth, 44100, 512, first));
    }
    const auto difference = [&](size_t a, size_t b, size_t from, size_t to) {
        double sum = 0;
        for (size_t i = from; i < to; ++i) sum += std::pow(renderings[a][i] - renderings[b][i], 2);
        return std::sqrt(sum / static_cast<double>(to - from));
    };
    EXPECT_GT(difference(0, 1, 0, 22050), 1e-4);
    EXPECT_EQ(difference(0, 2, 0, 22050), 0.0);
    EXPECT_GT(difference(0, 2, 23050, 44100), 1e-4);
}

// The book soundfont's strings send to the chorus on their own, without any controller: they sound
// just as they do once another channel's chorus controller has turned the chorus on.
TEST(Synth, ChorusIsHeardWhereTheSoundfontSendsToIt) {
    const uint32_t stringsProgram = 0xC0 | 48 << 8;
    const uint32_t stringsOn = 0x90 | 60 << 8 | 110 << 16;
    const uint32_t chorusOnChannelTwo = 0xB1 | 93 << 8 | 127 << 16;
    std::vector<std::vector<float>> renderings;
    for (const bool chorus_sent_elsewhere : {false, true}) {
        platform::Synth synth(offline::kRate);
        ASSERT_TRUE(synth.wait_until_loaded());
        if (chorus_sent_elsewhere) synth.queue_message(chorusOnChannelTwo, 0);
        synth.queue_message(stringsProgram, 0);
        synth.queue_message(stringsOn, 0);
        uint64_t first = 0;
        renderings.push_back(RenderLeft(synth, 44100, 512, first));
    }
    ASSERT_GT(Rms(renderings[0], 0, 44100), 1e-3);
    EXPECT_EQ(renderings[0], renderings[1]);
}

TEST(Synth, MissingSoundfontRendersSilence) {
    setenv("TALLYHUE_SOUNDFONT", "/nonexistent/none.sf2", 1);
    platform::Synth synth(offline::kRate);
    unsetenv("TALLYHUE_SOUNDFONT");
    EXPECT_FALSE(synth.wait_until_loaded());
    synth.queue_message(kWoodBlockOn, 0);
    uint64_t first = 0;
    const auto left = RenderLeft(synth, 4096, 512, first);
    EXPECT_EQ(Rms(left, 0, left.size()), 0.0);
}

TEST(Synth, SoundfontPathFollowsTheEnvironment) {
    EXPECT_EQ(platform::synth_soundfont_path(), "/usr/share/sounds/sf2/default-GM.sf2");
    setenv("TALLYHUE_SOUNDFONT", "/tmp/other.sf2", 1);
    EXPECT_EQ(platform::synth_soundfont_path(), "/tmp/other.sf2");
    unsetenv("TALLYHUE_SOUNDFONT");
}

}  // namespace
