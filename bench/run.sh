#!/usr/bin/env bash
# The benchmark: builds zel in Release and the bench tools, then for 10, 100, 1000
# and 9998 doors times whole runs of zel against the I/O floor, alternating, and
# prints the medians, the ratio and the peak memory.
#
#   bash bench/run.sh [RUNS]        (RUNS rounds per size, 31 by default)
#
# Builds in build-bench/ and works in a temporary directory that it removes.
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-31}
build=build-bench
generator=()
command -v ninja >/dev/null && generator=(-G Ninja)

cmake -S . -B "$build/zel" "${generator[@]}" -DCMAKE_BUILD_TYPE=Release \
  -DZEL_BUILD_TESTS=OFF >/dev/null
cmake --build "$build/zel" --target zel >/dev/null
cmake -S bench -B "$build/tools" "${generator[@]}" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build/tools" >/dev/null

work=$(mktemp -d /tmp/zel-bench-XXXXXX)
trap 'rm -rf "$work"' EXIT

echo "zel against the I/O floor, median of $runs alternating runs (milliseconds; CPU is"
echo "user + system; KiB is the peak resident memory)"
printf '%6s %9s %8s %8s %8s %6s %8s %8s %6s %8s %8s\n' doors "menu B" zel "zel pty" floor \
  ratio "zel CPU" "flr CPU" ratio "zel KiB" "flr KiB"
for doors in 10 100 1000 9998; do
  mkdir "$work/$doors"
  "$build/tools/make_zel_directory" "$work/$doors" "$doors"
  "$build/tools/bench_runner" "$PWD/$build/zel/zel" "$PWD/$build/tools/io_floor" \
    "$work/$doors" "$doors" "$runs"
done | tee "$work/rows"
awk 'NR == 1 { first = $3 } { last = $3 }
     END { printf "growth of zel from 10 to 9998 doors: %.2f ms (%.2f us a door)\n",
           last - first, (last - first) * 1000 / 9988 }' "$work/rows"
echo "machine: $(nproc) cores, $(lscpu | sed -n 's/^Model name: *//p' | head -1)"
