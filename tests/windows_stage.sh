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
ctest --preset windows -j "$jobs"
