#!/usr/bin/env bash
# Runs every benchmark binary of a bench build with Google Benchmark's JSON written beside the
# text on the console, then the start-up, memory and idle measurement of the real program, then
# the summary with the ratios against the peers. Usage: tools/bench/run.sh [BUILD_DIR]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
build=$(realpath "${1:-$root/build-bench}")
export TALLYHUE_SOURCE_DIR="$root"

for binary in "$build"/bench/*/*_bench; do
  [ -x "$binary" ] || continue
  name=$(basename "$binary")
  echo "== $name"
  "$binary" --benchmark_out="$build/$name.json" --benchmark_out_format=json
done

# A measurement that fails is reported at the end, after the summary of those that ran.
failed=()
echo "== start-up, memory and idle CPU"
"$here/startup.sh" "$build/tallyhue" "$build/startup.json" || failed+=(startup.sh)

echo "== each thread's CPU, 30 s on the page screen with the tune and without"
if "$root/bench/music/music_cpu.sh" "$build/tallyhue" "$build/music_cpu.json"; then
  cat "$build/music_cpu.json"
else
  failed+=(music_cpu.sh)
fi

echo "== summary"
python3 "$here/summary.py" "$build"
if [ ${#failed[@]} -gt 0 ]; then
  echo "failed: ${failed[*]}" >&2
  exit 1
fi
