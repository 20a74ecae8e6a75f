#!/usr/bin/env bash
# The benchmark: builds zel in Release, the slow zel (the plain per-record path
# that came before the speed work) and the bench tools; checks that zel and the
# tight floor write the slow zel's menu and ZEL.DAT byte for byte; then for 10,
# 100, 1000 and 9998 doors times whole runs of zel against the plain and the tight
# floor, alternating, and prints the medians, the ratios, the system calls and the
# peak memory. Then, at 10 and 9998 doors, runs with the usage history on
# against the tight floor that appends the same line, with the history's own
# cost, and zel-door around true against zel with the history on, and zel-setup
# stats over a generated year of a million lines. Then, at 10
# and 9998 doors, runs that also write the all-time top list against the tight
# floor, and zel-setup bulletins and web over the same million lines; stats over
# its last week against the all-time view and cat; at 9998 doors the runs with
# the UTF-8 twin and with the web page against the same runs without them. Last,
# at 10 and 9998 doors, runs that write the web page and every list of a history
# of ten thousand and of ten million lines that ends today, against runs without.
#
#   bash bench/run.sh [RUNS]        (RUNS rounds per size, 31 by default)
#
# ZEL_BENCH_SLOW=<git revision> picks another slow zel. Builds in build-bench/ and
# works in a temporary directory that it removes. Needs strace.
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-31}
slow_revision=${ZEL_BENCH_SLOW:-a50c03f}
build=build-bench
generator=()
command -v ninja >/dev/null && generator=(-G Ninja)
jobs=(-j 4)

cmake -S . -B "$build/zel" "${generator[@]}" -DCMAKE_BUILD_TYPE=Release \
  -DZEL_BUILD_TESTS=OFF >/dev/null
cmake --build "$build/zel" --target zel zel-setup zel-door "${jobs[@]}" >/dev/null
rm -rf "$build/slow-source"
mkdir -p "$build/slow-source"
git archive "$slow_revision" | tar -x -C "$build/slow-source"
cmake -S "$build/slow-source" -B "$build/slow" "${generator[@]}" -DCMAKE_BUILD_TYPE=Release \
  -DZEL_BUILD_TESTS=OFF >/dev/null
cmake --build "$build/slow" --target zel "${jobs[@]}" >/dev/null
cmake -S bench -B "$build/tools" "${generator[@]}" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build/tools" "${jobs[@]}" >/dev/null
tools=$PWD/$build/tools

work=$(mktemp -d /tmp/zel-bench-XXXXXX)
trap 'rm -rf "$work"' EXIT

sizes=(10 100 1000 9998)
for doors in "${sizes[@]}"; do
  for copy in slow zel floor; do
    mkdir -p "$work/check-$doors/$copy"
    "$tools/make_zel_directory" "$work/check-$doors/$copy" "$doors"
  done
  "$tools/bench_runner" check "$PWD/$build/slow/zel" "$PWD/$build/zel/zel" \
    "$tools/tight_floor" "$work/check-$doors/slow" "$work/check-$doors/zel" \
    "$work/check-$doors/floor" "$doors"
done
echo "zel and the tight floor wrote the slow zel's menu and ZEL.DAT byte for byte" \
  "(slow zel: $slow_revision)"
history_sizes=(10 9998)
for doors in "${history_sizes[@]}"; do
  for copy in zel floor; do
    mkdir -p "$work/check-history-$doors/$copy"
    "$tools/make_zel_directory" "$work/check-history-$doors/$copy" "$doors" history
  done
  "$tools/bench_runner" check-history "$PWD/$build/zel/zel" "$tools/tight_floor" \
    "$work/check-history-$doors/zel" "$work/check-history-$doors/floor" "$doors"
done
echo "with the history on, zel and the tight floor appended the same lines to USAGE.LOG"

for doors in "${sizes[@]}"; do
  mkdir "$work/$doors"
  "$tools/make_zel_directory" "$work/$doors" "$doors"
  "$tools/bench_runner" time "$PWD/$build/zel/zel" "$tools/io_floor" "$tools/tight_floor" \
    "$work/$doors" "$doors" "$runs"
done >"$work/rows"
for doors in "${history_sizes[@]}"; do
  mkdir "$work/plain-$doors" "$work/history-$doors"
  "$tools/make_zel_directory" "$work/plain-$doors" "$doors"
  "$tools/make_zel_directory" "$work/history-$doors" "$doors" history
  "$tools/bench_runner" history "$PWD/$build/zel/zel" "$tools/tight_floor" \
    "$work/plain-$doors" "$work/history-$doors" "$doors" "$runs"
done >>"$work/rows"
for doors in "${history_sizes[@]}"; do
  mkdir "$work/door-$doors"
  "$tools/make_zel_directory" "$work/door-$doors" "$doors" history
  "$tools/bench_runner" door "$PWD/$build/zel/zel" "$PWD/$build/zel/zel-door" "$(command -v true)" \
    "$work/door-$doors" "$doors" "$runs"
done >>"$work/rows"
stats_lines=1000000
mkdir "$work/stats"
"$tools/make_zel_directory" "$work/stats" 100 history
"$tools/make_usage_history" "$work/stats" "$stats_lines" 100
"$tools/bench_runner" stats "$PWD/$build/zel/zel-setup" "$work/stats" "$stats_lines" 11 \
  >>"$work/rows"
for doors in "${history_sizes[@]}"; do
  mkdir "$work/untopped-$doors" "$work/topdoors-$doors"
  "$tools/make_zel_directory" "$work/untopped-$doors" "$doors"
  "$tools/make_zel_directory" "$work/topdoors-$doors" "$doors" topdoors
  "$tools/bench_runner" topdoors "$PWD/$build/zel/zel" "$tools/tight_floor" \
    "$work/untopped-$doors" "$work/topdoors-$doors" "$doors" "$runs"
done >>"$work/rows"
mkdir "$work/bulletins"
"$tools/make_zel_directory" "$work/bulletins" 100 bulletins
"$tools/make_usage_history" "$work/bulletins" "$stats_lines" 100
"$tools/bench_runner" bulletins "$PWD/$build/zel/zel-setup" "$work/bulletins" "$stats_lines" 11 \
  >>"$work/rows"
"$tools/bench_runner" period "$PWD/$build/zel/zel-setup" "$work/stats" "$stats_lines" 11 \
  >>"$work/rows"
# The files beside the menu at 9998 doors: the ANSI menu with and without its
# UTF-8 twin, the PCB menu with and without the web page.
mkdir "$work/without-twin" "$work/with-twin" "$work/without-web" "$work/with-web"
"$tools/make_zel_directory" "$work/without-twin" 9998 ansi
"$tools/make_zel_directory" "$work/with-twin" 9998 twin
"$tools/make_zel_directory" "$work/without-web" 9998
"$tools/make_zel_directory" "$work/with-web" 9998 web
for name in twin web; do
  "$tools/bench_runner" pair "$name" "$PWD/$build/zel/zel" "$work/without-$name" \
    "$work/with-$name" 9998 "$runs"
done >>"$work/rows"
# Runs that write the web page and every list of the history, over a history that
# ends today, of ten thousand and ten million lines (ZEL_BENCH_FRESH_LINES).
fresh_lines=(${ZEL_BENCH_FRESH_LINES:-10000 10000000})
for lines in "${fresh_lines[@]}"; do
  for doors in "${history_sizes[@]}"; do
    for kind in fresh fresh-doors; do
      at=$work/$kind-$doors-$lines
      mkdir -p "$at/plain" "$at/files"
      "$tools/make_zel_directory" "$at/plain" "$doors" history
      "$tools/make_zel_directory" "$at/files" "$doors" "$kind"
      "$tools/make_usage_history" "$at/files" "$lines" "$doors" today
      ln "$at/files/USAGE.LOG" "$at/plain/USAGE.LOG"
      "$tools/bench_runner" fresh "$PWD/$build/zel/zel" "$at/plain" "$at/files" "$doors" \
        "$lines" "$runs" | sed "s/^fresh /$kind /"
      rm -rf "$at"
    done
  done
done >>"$work/rows"

echo
echo "Medians of $runs alternating rounds, milliseconds (CPU is user + system)"
printf '%6s %9s %8s %8s %8s %8s %8s %8s %8s %8s\n' doors "menu B" zel "zel pty" plain tight \
  "zel CPU" "pty CPU" "pln CPU" "tgt CPU"
awk '$1 == "times" { printf "%6d %9d %8.2f %8.2f %8.2f %8.2f %8.2f %8.2f %8.2f %8.2f\n",
     $2, $3, $4, $5, $6, $7, $8, $9, $10, $11 }' "$work/rows"
echo
echo "Ratios, medians of the rounds' own ratios (tight and plain: the floors; pty: zel on"
echo "the pseudo-terminal)"
printf '%6s %10s %10s %10s %10s %10s %10s %10s %10s\n' doors "zel/tight" "CPU" "zel/plain" \
  "CPU" "pty/tight" "CPU" "pty/zel" "CPU"
awk '$1 == "ratios" { printf "%6d %10.2f %10.2f %10.2f %10.2f %10.2f %10.2f %10.2f %10.2f\n",
     $2, $3, $4, $5, $6, $7, $8, $9, $10 }' "$work/rows"
echo
echo "System calls of one run (strace -c -f), peak resident memory (KiB) and zel's calls"
echo "that reach a file system (on a path or a descriptor, the screen's left out)"
printf '%6s %8s %8s %8s %8s %8s %8s %8s %8s\n' doors zel "zel pty" tight plain "zel KiB" \
  "tgt KiB" "pln KiB" "zel fs"
awk '$1 == "calls" { printf "%6d %8d %8d %8d %8d %8d %8d %8d %8d\n", $2, $3, $4, $5, $6, $7, $8,
     $9, $10 }' "$work/rows"

# The same 10 doors on a strict GlusterFS mount (no client caches, so every look
# at a name or a file is a round trip), where this machine lets one be stood up.
echo
if ((EUID == 0)) && [[ -c /dev/fuse ]] && command -v glusterd >/dev/null; then
  source tests/distributed/gluster_volume.sh
  # Under errexit a stop's wait for a process it ended would end the benchmark
  # before its last tables: the stop is tried, never a reason to stop.
  trap 'gluster_stop || true; rm -rf "$work"' EXIT
  gluster_start "$work/gluster" && gluster_volume strict strict &&
    gluster_mount strict "$work/gluster/mnt" strict &&
    mkdir "$work/gluster/mnt/10" && "$tools/make_zel_directory" "$work/gluster/mnt/10" 10 &&
    "$tools/bench_runner" mount "$PWD/$build/zel/zel" "$work/10" "$work/gluster/mnt/10" 10 \
      "$runs" >"$work/mount" || echo "the strict mount could not be stood up or timed" >&2
  gluster_stop || true
  echo "10 doors on a strict GlusterFS mount against the local disk (medians, milliseconds)"
  printf '%10s %10s %10s %12s %12s\n' local mount "mount/local" "local fs" "mount fs"
  awk '$1 == "mount" { printf "%10.2f %10.2f %10.2f %12d %12d\n", $3, $4, $5, $6, $7 }' \
    "$work/mount" 2>/dev/null
else
  echo "no strict mount timed: needs root, /dev/fuse and glusterfs-server"
fi
echo
awk 'BEGIN { n = 0 } $1 == "times" { doors[n] = $2; zel[n] = $4; cpu[n] = $8; n++ }
     END { printf "cost of a door (wall, CPU in us):";
           for (i = 1; i < n; i++)
             printf "  %d-%d doors %.2f, %.2f", doors[i - 1], doors[i],
                    (zel[i] - zel[i - 1]) * 1000 / (doors[i] - doors[i - 1]),
                    (cpu[i] - cpu[i - 1]) * 1000 / (doors[i] - doors[i - 1]);
           print "" }' "$work/rows"
echo
echo "With the usage history on (medians of $runs alternating rounds, milliseconds; cost: the"
echo "median of the rounds' differences with and without it)"
printf '%6s %8s %8s %8s %8s %9s %8s %9s %8s %9s %8s\n' doors zel "zel+h" tight "tight+h" \
  "zel+h/t+h" "CPU" "zel cost" "CPU" "tgt cost" "CPU"
awk '$1 == "history" { printf "%6d %8.2f %8.2f %8.2f %8.2f %9.2f %8.2f %9.2f %8.2f %9.2f %8.2f\n",
     $2, $3, $4, $5, $6, $7, $8, $9, $10, $11, $12 }' "$work/rows"
printf '%6s %10s %10s %10s %10s\n' doors "zel+h calls" "zel calls" "tgt+h calls" "tgt calls"
awk '$1 == "historycalls" { printf "%6d %10d %10d %10d %10d\n", $2, $3, $4, $5, $6 }' \
  "$work/rows"
echo
echo "zel-door DOOR DIR CALLER -- true against zel DOOR DIR CALLER, the history on (medians"
echo "of $runs alternating rounds, milliseconds; the launcher's cost: the median of the rounds'"
echo "zel-door less zel less true)"
printf '%6s %8s %9s %8s %8s %9s %8s %9s %8s\n' doors zel zel-door true "zel CPU" "door CPU" \
  "true CPU" "launcher" "CPU"
awk '$1 == "door" { printf "%6d %8.2f %9.2f %8.2f %8.2f %9.2f %8.2f %9.2f %8.2f\n",
     $2, $3, $4, $5, $6, $7, $8, $9, $10 }' "$work/rows"
echo
echo "zel-setup stats over a generated year of usage history (medians of 11 runs)"
printf '%9s %9s %9s %9s %9s %12s %12s %8s %8s\n' lines "view ms" "CPU" "json ms" "CPU" \
  "lines/s" "json lines/s" "KiB" "json KiB"
awk '$1 == "stats" { printf "%9d %9.1f %9.1f %9.1f %9.1f %12d %12d %8d %8d\n",
     $2, $3, $4, $5, $6, $7, $8, $9, $10 }' "$work/rows"
echo
echo "Runs that also write the all-time top list (TOP-DOORS=), medians of $runs alternating"
echo "rounds, milliseconds; cost: the median of the rounds' differences with and without it"
printf '%6s %8s %8s %8s %9s %8s %9s %8s %9s %7s\n' doors zel "zel+top" tight "zel+t/tgt" \
  "CPU" "top cost" "CPU" "zel/tgt" "calls"
awk '$1 == "topdoors" { printf "%6d %8.2f %8.2f %8.2f %9.2f %8.2f %9.2f %8.2f %9.2f %7d\n",
     $2, $3, $4, $5, $6, $7, $8, $9, $10, $11 }' "$work/rows"
echo
echo "zel-setup bulletins (every bulletin of the history, a file for each of 100 doors) and"
echo "zel-setup web over the same generated year (medians of 11 runs)"
printf '%9s %13s %9s %8s %9s %12s %8s %8s\n' lines "bulletins ms" "CPU" "web ms" "CPU" \
  "lines/s" "KiB" "web KiB"
awk '$1 == "bulletins" { printf "%9d %13.1f %9.1f %8.1f %9.1f %12d %8d %8d\n",
     $2, $3, $4, $5, $6, $7, $8, $9 }' "$work/rows"
echo
echo "zel-setup stats --days 7 against the all-time view and cat of the same history"
echo "(medians of 11 runs, milliseconds; ratios: medians of the rounds' own)"
printf '%9s %8s %8s %8s %8s %8s %8s %9s %8s %9s %8s\n' lines "7 days" "CPU" "all" "CPU" cat \
  "CPU" "7d/all" "CPU" "all/cat" "CPU"
awk '$1 == "period" { printf "%9d %8.1f %8.1f %8.1f %8.1f %8.1f %8.1f %9.3f %8.3f %9.2f %8.2f\n",
     $2, $3, $4, $5, $6, $7, $8, $9, $10, $11, $12 }' "$work/rows"
echo
echo "Files beside the menu at 9998 doors, medians of $runs alternating rounds, milliseconds;"
echo "cost: the median of the rounds' differences with and without the file"
printf '%6s %8s %8s %8s %8s %8s %8s %9s %8s\n' file without with "CPU" "CPU" "with/w/o" "CPU" \
  cost "CPU"
awk '$1 == "pair" { printf "%6s %8.2f %8.2f %8.2f %8.2f %8.2f %8.2f %9.2f %8.2f\n",
     $2, $4, $5, $6, $7, $8, $9, $10, $11 }' "$work/rows"
echo
echo "Runs with the web page and the history's lists (fresh: every list but each door's;"
echo "fresh-doors: each door's too) against the same runs without them, both with the"
echo "history on (medians of $runs alternating rounds, milliseconds; ratio: the median of"
echo "the rounds' own ratios; cost: of their differences; calls: the system calls added)"
printf '%12s %6s %9s %8s %8s %8s %8s %7s %7s %8s %8s %6s %8s\n' what doors lines zel "zel+f" \
  "CPU" "CPU+f" ratio "CPU" cost "CPU" calls "KiB+f"
awk '$1 == "fresh" || $1 == "fresh-doors" {
     printf "%12s %6d %9d %8.2f %8.2f %8.2f %8.2f %7.2f %7.2f %8.2f %8.2f %6d %8d\n",
     $1, $2, $3, $4, $5, $6, $7, $8, $9, $10, $11, $12, $13 }' "$work/rows"
echo "machine: $(nproc) cores, $(lscpu | sed -n 's/^Model name: *//p' | head -1)," \
  "load $(cut -d' ' -f1-3 /proc/loadavg)"
