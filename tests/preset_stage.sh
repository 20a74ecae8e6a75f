#!/usr/bin/env bash
# One stage of the test command: builds a preset (ci: Release with warnings as
# errors; asan: AddressSanitizer and UndefinedBehaviorSanitizer) and runs its tests.
#   bash tests/preset_stage.sh PRESET
set -euo pipefail
cd "$(dirname "$0")/.."
preset=${1:?usage: tests/preset_stage.sh PRESET}
source tests/stage.sh "$preset" build presets

echo "== $preset build"
cmake --preset "$preset" "${generator[@]}" >/dev/null
cmake --build --preset "$preset" -j "$jobs"
echo "== $preset tests"
results=$(mktemp)
trap 'rm -f "$results"' EXIT
ctest --preset "$preset" -j "$jobs" --output-log "$results"
no_skipped_tests "$preset" "$results"
