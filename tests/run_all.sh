#!/usr/bin/env bash
# Builds and runs every test: once in a release build with warnings as errors,
# after the habits (clang-format and clang-tidy over its compile commands,
# tests/lint_stage.sh), once under AddressSanitizer and UndefinedBehaviorSanitizer,
# the crash-state checker on the release build (tests/crash_states_stage.sh), and once cross-built for Windows
# and run under Wine (tests/windows_stage.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc 2>/dev/null || echo 2)
generator=()
command -v ninja >/dev/null && generator=(-G Ninja)

for preset in ci asan; do
  echo "== $preset build"
  cmake --preset "$preset" "${generator[@]}" >/dev/null
  cmake --build --preset "$preset" -j "$jobs"
  if [[ $preset == ci ]]; then bash tests/lint_stage.sh build-ci; fi
  echo "== $preset tests"
  ctest --preset "$preset" -j "$jobs"
done

bash tests/crash_states_stage.sh build-ci

bash tests/windows_stage.sh
