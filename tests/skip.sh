# shellcheck shell=bash
# The one rule for a stage or a test that cannot run here (no root, no /dev/fuse, a
# missing tool): it says SKIPPED and why, and the other stages go on. Under CI
# (ZEL_CI set, as .ci/run sets it) a skip fails instead, so that a machine that
# cannot run a stage never lands what only that stage would catch.
#   source tests/skip.sh

# Ends the stage NAME, which cannot run for the reason WHY.
#   stage_skip NAME WHY...
stage_skip() {
  local name=$1
  shift
  if [[ -n ${ZEL_CI:-} ]]; then
    echo "== FAILED: the $name stage SKIPPED: $*; under CI (ZEL_CI is set) no stage may skip" >&2
    exit 1
  fi
  echo "== $name stage SKIPPED: $*"
  exit 0
}

# Ends a test of ctest's that cannot run for the reason WHY: "[  SKIPPED ]", which
# ctest reports as a skip (SKIP_REGULAR_EXPRESSION), or a failure under CI.
#   test_skip WHY...
test_skip() {
  if [[ -n ${ZEL_CI:-} ]]; then
    echo "SKIPPED: $*; under CI (ZEL_CI is set) no test may skip" >&2
    exit 1
  fi
  echo "[  SKIPPED ] $*"
  exit 0
}

# Under CI, fails (status 1) when the ctest output LOG lists a test that skipped.
#   no_skipped_tests NAME LOG
no_skipped_tests() {
  local name=$1 log=$2
  [[ -n ${ZEL_CI:-} ]] || return 0
  grep -q -- ' (Skipped)$' "$log" || return 0
  grep -- ' (Skipped)$' "$log" >&2
  echo "== FAILED: the $name stage: the tests above SKIPPED; under CI (ZEL_CI is set) no test may skip" >&2
  return 1
}
