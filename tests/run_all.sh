#!/usr/bin/env bash
# Builds and runs every test: once in a release build with warnings as errors, then
# the habits over its compile commands (clang-format and clang-tidy,
# tests/lint_stage.sh), once under AddressSanitizer and UndefinedBehaviorSanitizer,
# the crash-state checker on the release build (tests/crash_states_stage.sh), once
# cross-built for Windows and run under Wine (tests/windows_stage.sh), and a board on
# two machines sharing its ZEL directory on GlusterFS (tests/distributed/run.sh).
# First installs what every stage needs (tests/packages.txt), so that a machine that
# cannot install it stops before anything is built.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/ensure-packages.sh --from tests/packages.txt

stages=("tests/preset_stage.sh ci" "tests/lint_stage.sh build-ci" "tests/preset_stage.sh asan"
  "tests/crash_states_stage.sh build-ci" "tests/windows_stage.sh" "tests/distributed/run.sh")
for stage in "${stages[@]}"; do
  # shellcheck disable=SC2086  # a script and its arguments
  if ! bash $stage; then
    echo "== FAILED: bash $stage (the stage's own message is above); the stages after it did not run" >&2
    exit 1
  fi
done
echo "== every stage passed"
