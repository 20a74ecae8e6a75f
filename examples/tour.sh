#!/usr/bin/env bash
# The whole tour on a fresh machine: builds zel and zel-setup, makes a ZEL
# directory in a temporary place, runs zel for three callers on two doors as a
# BBS would, lists the database and shows the doors menu as a caller sees it.
#
# Usage: examples/tour.sh [BUILD_DIR]
#   With BUILD_DIR, uses the programs already built there instead of building.
#   Installed (/usr/share/doc/zel/examples/tour.sh), uses the installed programs.
set -euo pipefail
examples=$(cd "$(dirname "$0")" && pwd)
source_dir=$(dirname "$examples")

if [ $# -ge 1 ]; then
  build=$(cd "$1" && pwd)
  zel="$build/zel"
  setup="$build/zel-setup"
elif [ ! -f "$source_dir/CMakeLists.txt" ]; then
  zel=$(command -v zel) || { echo "== No zel on PATH: install ZEL, or run the tour of a source tree"; exit 1; }
  setup=$(command -v zel-setup) || { echo "== No zel-setup on PATH"; exit 1; }
  echo "== Using the installed $zel and $setup"
else
  bash "$source_dir/tools/ensure-packages.sh" --from "$source_dir/tests/packages.txt" build
  # Only the two programs: the tests have a build of their own (tests/run_all.sh).
  # The compiler's progress goes to a log, shown only when the build fails.
  build="$source_dir/build"
  mkdir -p "$build"
  log="$build/tour-build.log"
  started=$(date +%s)
  if ! { cmake -S "$source_dir" -B "$build" -DCMAKE_BUILD_TYPE=Release -DZEL_BUILD_TESTS=OFF &&
    cmake --build "$build" --target zel zel-setup -j "$(nproc 2>/dev/null || echo 2)"; } \
    >"$log" 2>&1; then
    tail -n 40 "$log"
    echo "== The build failed; the whole output is in $log"
    exit 1
  fi
  echo "== Built zel and zel-setup in $build in $(($(date +%s) - started)) s (the compiler's output: $log)"
  zel="$build/zel"
  setup="$build/zel-setup"
fi

# Names zel can use: no dots or blanks in the temporary directory's path.
tour=$(mktemp -d /tmp/zel-tour-XXXXXX)
echo
echo "== A ZEL directory in $tour, for a PCB-dialect BBS with the doors of examples/doors.txt"
"$setup" init "$tour" --dialect pcb --doors "$examples/doors.txt"

echo
echo "== Three callers on two nodes open doors 1 and 2; each door's script runs zel first"
run_door() {  # door, node, caller
  local door=$1 node="$tour/node$2" caller=$3
  bash "$examples/make-caller-files.sh" "$caller" "$node"
  echo "   node $2: $caller opens door $door:  zel $door $tour $node/PCBOARD.SYS"
  # zel's status screen is for the BBS's local console; here it goes to a file.
  "$zel" "$door" "$tour" "$node/PCBOARD.SYS" >"$node/zel-screen.txt"
}
run_door 1 1 "ALICE ADAMS"
run_door 2 2 "BOB BROWN"
run_door 1 1 "CAROL CRANE"

echo
echo "== zel-setup list $tour"
"$setup" list "$tour"

echo
echo "== The doors menu that zel wrote: $tour/DOORS.MNU"
if [ -t 0 ] && [ -t 1 ]; then
  read -r -p "   Press Enter to see it as a caller does (the screen is cleared)... " _
fi
"$setup" preview "$tour/DOORS.MNU"

echo
echo "== Done. Try more in $tour, for example:"
echo "   $setup add $tour \"Poker Palace\""
echo "   $setup list $tour --json"
echo "   $zel 5 $tour $tour/node1/PCBOARD.SYS"
echo "   When you are finished: rm -r $tour"
