#!/usr/bin/env bash
# Cross-builds zel.exe, zel-setup.exe and the tests for Windows (the windows
# preset) and runs the whole suite under Wine, in a Wine prefix of its own.
set -euo pipefail
cd "$(dirname "$0")/.."
source tests/stage.sh windows build windows

# The presets name the prefix (build-windows/wine-prefix) and quiet Wine; the
# same here for wineboot and wineserver.
export WINEPREFIX="$PWD/build-windows/wine-prefix"
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"

echo "== windows build"
mkdir -p build-windows
# The first program of a Wine server starts services that keep its standard
# output and error open as long as the server lives: it runs with them on
# /dev/null, or every later pipe read (test discovery at build time included)
# would never see its end. The prefix must exist before the server is kept.
wineboot -i </dev/null >/dev/null 2>&1
wineserver -p </dev/null >/dev/null 2>&1 || true
trap 'wineserver -k 2>/dev/null || true' EXIT

cmake --preset windows "${generator[@]}" >/dev/null
cmake --build --preset windows -j "$jobs"
echo "== windows tests (under Wine)"
results=build-windows/windows-tests.log
if ! ctest --preset windows -j "$jobs" | tee "$results"; then
  # Wine now and then fails to start a program at all (on a fresh Debian root,
  # about one test run in 300): the test ends within a few milliseconds with no
  # output, which no test of ours can do under Wine. Such tests are run once more,
  # one at a time; any other failure, or a second one, fails the stage.
  failed=$(grep -c -- '\*\*\*' "$results" || true)
  unstarted=$(grep -cE -- '\*\*\*Failed +0\.0[0-4] sec' "$results" || true)
  if ((failed == 0 || failed != unstarted)); then
    echo "== FAILED: the windows stage: tests failed (listed above)" >&2
    exit 1
  fi
  echo "== windows tests: $failed ended at once with no output (Wine did not start them); run again"
  ctest --preset windows --rerun-failed
fi
no_skipped_tests windows "$results"
