#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (ASan and UBSan on) in build-fuzz/, replays
# every kept regression input, then fuzzes each target for SECONDS (30 by default)
# from the seeds in fuzz/corpus/<target>/.
#
#   bash fuzz/run.sh [SECONDS] [TARGET...]       e.g. bash fuzz/run.sh 3600 whole_run
#
# New corpus entries go to a temporary folder that is removed afterwards. A crash,
# hang, leak or sanitizer report ends the target's run; its input is printed in
# hex and left in build-fuzz/artifacts/, and the script exits non-zero at the end.
set -uo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-30}
shift || true
targets=("$@")
((${#targets[@]})) || targets=(number_value line_reader configuration door_record command_line
  whole_run usage_line error_log_entries named_settings)
build=build-fuzz
bash tools/ensure-packages.sh cmake ninja-build make clang libclang-rt-14-dev \
  libcli11-dev nlohmann-json3-dev
generator=()
command -v ninja >/dev/null && generator=(-G Ninja)

# The build's own output goes to a log, shown when the build fails.
mkdir -p "$build"
if ! { cmake -S . -B "$build" "${generator[@]}" -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZEL_FUZZ=ON -DZEL_BUILD_TESTS=OFF &&
  cmake --build "$build" --target "${targets[@]/%/_fuzz}"; } >"$build/fuzz-build.log" 2>&1; then
  tail -n 40 "$build/fuzz-build.log" >&2
  echo "== FAILED: building the fuzz targets (the whole log: $build/fuzz-build.log)" >&2
  exit 1
fi

work=$(mktemp -d /tmp/zel-fuzzing-XXXXXX)
trap 'rm -rf "$work"' EXIT
mkdir -p "$build/artifacts"
failed=()
for target in "${targets[@]}"; do
  binary="$build/fuzz/${target}_fuzz"
  mkdir -p "$work/$target/corpus" "$work/$target/tmp"
  regressions=(fuzz/regressions/"$target"/*)
  [[ -e ${regressions[0]} ]] || regressions=()
  echo "== $target: ${#regressions[@]} regression inputs, then ${seconds}s of fuzzing"
  if ((${#regressions[@]})) &&
    ! TMPDIR="$work/$target/tmp" "$binary" "${regressions[@]}" >"$work/$target/replay.log" 2>&1; then
    tail -n 40 "$work/$target/replay.log"
    failed+=("$target (regression)")
    continue
  fi
  TMPDIR="$work/$target/tmp" "$binary" -max_total_time="$seconds" -timeout=10 \
    -rss_limit_mb=2048 -max_len=65536 -print_final_stats=1 \
    -artifact_prefix="$build/artifacts/$target-" "$work/$target/corpus" "fuzz/corpus/$target" \
    >"$work/$target/fuzz.log" 2>&1
  status=$?
  grep -E '^stat::number_of_executed_units|^stat::peak_rss_mb' "$work/$target/fuzz.log" |
    tr '\n' ' '
  echo
  if ((status != 0)); then
    tail -n 60 "$work/$target/fuzz.log"
    for artifact in "$build/artifacts/$target-"*; do
      [[ -e $artifact ]] || continue
      echo "-- input $artifact:"
      od -A x -t x1z -v "$artifact" | head -n 64
    done
    failed+=("$target")
  fi
done

if ((${#failed[@]})); then
  echo "failed: ${failed[*]}"
fi
echo "each target fuzzed for ${seconds}s"
echo "fuzzing: $((${#targets[@]} - ${#failed[@]})) passed, ${#failed[@]} failed"
((${#failed[@]} == 0))
