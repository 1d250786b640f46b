// The onset-timing figures of a rendered song, as benchmark counters.
#pragma once

#include <benchmark/benchmark.h>

#include "music/OfflineRender.h"

// Copies one measurement's figures into named counters, so that the sequencer's benchmarks and the
// FluidSynth player's report under the same names and can be compared side by side.
inline void ReportOnsetErrors(benchmark::State& state, const offline::OnsetErrors& errors) {
    state.counters["notes"] = static_cast<double>(errors.ms.size());
    state.counters["missing"] = errors.missing;
    state.counters["latency_ms"] = errors.latency_ms;
    state.counters["p99_abs_error_ms"] = errors.p99_abs_ms;
    state.counters["max_abs_error_ms"] = errors.max_abs_ms;
    state.counters["drift_ms_per_min"] = errors.drift_ms_per_minute;
}
