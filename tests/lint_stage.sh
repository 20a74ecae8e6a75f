#!/usr/bin/env bash
# The cheap stage of habits: the rooms' includes as ARCHITECTURE.md's table lets
# them (tests/room_rules.py), every C++ file as clang-format lays it out, and
# clang-tidy's chosen checks (.clang-tidy) clean over the programs' sources (the
# tests left out), read from a configured build's compile_commands.json.
# About 3 minutes on 2 cores.
#   bash tests/lint_stage.sh [BUILD_DIRECTORY]     (build-ci by default)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-ci}
source tests/stage.sh lint
format=clang-format-14
tidy=clang-tidy-14

echo "== room rules"
python3 tests/room_rules.py

echo "== clang-format"
find src tests bench fuzz \( -name '*.cpp' -o -name '*.h' \) -print0 |
  xargs -0 "$format" --dry-run --Werror

echo "== clang-tidy"
if [[ ! -f $build/compile_commands.json ]]; then
  echo "lint_stage: $build/compile_commands.json is missing; configure the build first" >&2
  exit 1
fi
python3 - "$build/compile_commands.json" "$PWD/src/" >"$build/tidy_sources.txt" <<'PY'
import json, os, sys
database, source_root = sys.argv[1], sys.argv[2]
seen = []
for entry in json.load(open(database)):
    path = os.path.normpath(os.path.join(entry["directory"], entry["file"]))
    if path.startswith(source_root) and not path.endswith("_test.cpp") and path not in seen:
        seen.append(path)
print("\n".join(seen))
PY
# GCC's warning options are unknown to clang; the compiler's own warnings are the
# build's business, so clang-tidy reports only its checks.
# Its count of the warnings it found in headers outside src/ is noise.
xargs -P "$jobs" -n 2 "$tidy" -p "$build" --quiet --extra-arg=-Wno-unknown-warning-option \
  <"$build/tidy_sources.txt" 2>&1 | { grep -v -E '^[0-9]+ warnings? generated\.$' || true; }
echo "clang-tidy: $(wc -l <"$build/tidy_sources.txt") sources clean"
