#!/usr/bin/env bash
# Builds and runs every test: once in a release build with warnings as errors, once
# under AddressSanitizer and UndefinedBehaviorSanitizer, once cross-built for
# Windows and run under Wine (tests/windows_stage.sh), and a board on two machines
# sharing its ZEL directory on GlusterFS (tests/distributed/run.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc 2>/dev/null || echo 2)
generator=()
command -v ninja >/dev/null && generator=(-G Ninja)

for preset in ci asan; do
  echo "== $preset build"
  cmake --preset "$preset" "${generator[@]}" >/dev/null
  cmake --build --preset "$preset" -j "$jobs"
  echo "== $preset tests"
  ctest --preset "$preset" -j "$jobs"
done

bash tests/windows_stage.sh
bash tests/distributed/run.sh
