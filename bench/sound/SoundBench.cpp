// What the effect sounds cost: mixing one device buffer, preparing the sounds at start-up, and the wait
// from PlaySoundOnce to the buffer that carries the sound out of the mixer.
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <random>
#include <thread>
#include <vector>

#include "platform/Audio.h"
#include "platform/AudioFormat.h"
#include "platform/AudioMixer.h"
#include "platform/Resources.h"
#include "platform/sdl/AudioDevice.h"
#include "sound/SoundEffects.h"

namespace {

using platform::kMixBufferFrames;
using platform::kMixChannels;
using platform::kMixRate;

int64_t NowNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Stands in for the synthesizer at the cost of a sine per sample, so the figure is the mixer's own.
class SineMusic : public platform::MusicSource {
  public:
    void render(float* out, int frames, uint64_t first_frame) override {
        for (int i = 0; i < frames; ++i) {
            const float s = 0.5f * std::sin(static_cast<float>((first_frame + i) % 44100) * 0.0627f);
            out[2 * i] = out[2 * i + 1] = s;
        }
    }
};

// range(0): 1 plays an effect sound (looping, so that every buffer carries it), range(1): 1 adds music.
void BM_MixOneBuffer(benchmark::State& state) {
    const platform::EffectSoundPtr sound = platform::prepare_effect_sound(platform::find_resource("WAVE", 1));
    SineMusic music;
    platform::Mixer mixer;
    if (state.range(1) != 0) mixer.set_music_source(&music);
    if (state.range(0) != 0) mixer.play(sound.get(), true);
    std::vector<float> buffer(kMixBufferFrames * kMixChannels);
    for (auto _ : state) {
        mixer.mix(buffer.data(), kMixBufferFrames);
        benchmark::DoNotOptimize(buffer.data());
    }
    state.counters["buffer_ms"] = 1000.0 * kMixBufferFrames / kMixRate;
}
BENCHMARK(BM_MixOneBuffer)->ArgNames({"effect", "music"})->Args({0, 0})->Args({1, 0})->Args({1, 1});

void BM_PrepareOneSound(benchmark::State& state) {
    const auto image = platform::find_resource("WAVE", static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(platform::prepare_effect_sound(image));
}
BENCHMARK(BM_PrepareOneSound)->Arg(1)->Arg(20)->Arg(35)->Unit(benchmark::kMicrosecond);

void BM_LoadSounds(benchmark::State& state) {
    for (auto _ : state) LoadSounds();
}
BENCHMARK(BM_LoadSounds)->Unit(benchmark::kMillisecond)->Iterations(5);

// Notes when each device callback starts: the mixer takes the effect request just before it renders
// the music, and the sound's first frame is the first frame of that buffer. Idle, it lets the device
// pause once nothing has sounded for a while.
class CallbackProbe : public platform::MusicSource {
  public:
    explicit CallbackProbe(bool idle) : idle_(idle) {}
    void render(float*, int, uint64_t) override {
        last_ns.store(NowNs());
        count.fetch_add(1);
    }
    bool idle() const override { return idle_; }
    std::atomic<int64_t> last_ns{0};
    std::atomic<int> count{0};

  private:
    const bool idle_;
};

// The real device on SDL's dummy driver (unless SDL_AUDIODRIVER names another): the time from
// PlaySoundOnce to the start of the buffer that carries the sound, in frames. range(0): 0 while the
// device plays on, 1 with the device paused (nothing heard for a while) before each sound.
void BM_PlaySoundOnceToMixerOutput(benchmark::State& state) {
    const bool paused = state.range(0) != 0;
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    if (!platform::audio_open()) {
        state.SkipWithError("no audio device");
        return;
    }
    LoadSounds();
    CallbackProbe probe(paused);
    platform::audio_set_music_source(&probe);
    std::mt19937 random(1);
    std::uniform_int_distribution<int> pause_us(0, 1000000 * kMixBufferFrames / kMixRate);
    double total_frames = 0, worst_frames = 0;
    for (auto _ : state) {
        while (paused && !platform::audio_device_paused())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        std::this_thread::sleep_for(std::chrono::microseconds(pause_us(random)));
        const int before = probe.count.load();
        const int64_t requested = NowNs();
        PlaySoundOnce(38);
        while (probe.count.load() == before || probe.last_ns.load() < requested) std::this_thread::yield();
        const double seconds = (probe.last_ns.load() - requested) * 1e-9;
        state.SetIterationTime(seconds);
        total_frames += seconds * kMixRate;
        worst_frames = std::max(worst_frames, seconds * kMixRate);
    }
    platform::audio_set_music_source(nullptr);
    StopSounds();
    platform::audio_close();
    state.counters["mean_frames"] = total_frames / static_cast<double>(state.iterations());
    state.counters["worst_frames"] = worst_frames;
    state.counters["buffer_frames"] = kMixBufferFrames;
}
BENCHMARK(BM_PlaySoundOnceToMixerOutput)
    ->ArgName("paused")
    ->Arg(0)
    ->UseManualTime()
    ->Iterations(200)
    ->Unit(benchmark::kMillisecond);
// Each sound waits for the device to pause again, half a second after the one before.
BENCHMARK(BM_PlaySoundOnceToMixerOutput)
    ->ArgName("paused")
    ->Arg(1)
    ->UseManualTime()
    ->Iterations(20)
    ->Unit(benchmark::kMillisecond);

}  // namespace
