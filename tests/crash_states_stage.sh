#!/usr/bin/env bash
# The crash-state checker (tests/crash_states/): records runs of the built zel,
# zel-door and zel-setup, builds every state a power cut could leave after each of
# their file operations, and checks the counts, the menu, ZEL.CFG, ERROR.LOG and the
# usage history (and the top list and web page a run may write) in each, and that a
# run on each succeeds. About half a minute on 2 cores.
#
#   bash tests/crash_states_stage.sh [BUILD_DIRECTORY]     (build-ci by default)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-ci}

fail() {
  echo "crash states: FAILED: $*" >&2
  exit 1
}

echo "== crash states (a power cut after every file operation)"
# strace records the runs, python3 runs the checker (the crash line of
# tests/packages.txt); setpriv (util-linux, in every Debian) runs the in-place case
# as another user.
bash tools/ensure-packages.sh --from tests/packages.txt crash ||
  fail "strace and python3 could not be installed (tools/ensure-packages.sh said why above)"
for tool in strace python3 setpriv; do
  command -v "$tool" >/dev/null || fail "$tool is missing: install it (apt-get install $tool)"
done
for program in zel zel-setup zel-door; do
  [[ -x $build/$program ]] || fail "$build/$program is not built: build the ci preset first"
done

python3 tests/crash_states/disk_model_test.py 2>&1 | tail -n 3 ||
  fail "the checker's own tests failed (above): its crash states cannot be trusted"

status=0
python3 tests/crash_states/crash_check.py --zel "$build/zel" --zel-setup "$build/zel-setup" \
  --zel-door "$build/zel-door" ||
  status=$?
case $status in
  0) ;;
  1) fail "a crash state breaks an invariant (the scenarios above say which and where)" ;;
  3) fail "scenarios were SKIPPED (above), and under CI (ZEL_CI is set) none may be" ;;
  *) fail "the checker could not do its work (status $status; the message above says why)" ;;
esac
