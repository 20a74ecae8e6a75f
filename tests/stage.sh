# shellcheck shell=bash
# Sourced by every stage script of tests/run_all.sh: installs the stage's packages
# (its lines of tests/packages.txt) and, when a command of the stage fails, says
# which stage failed, which command and with what status.
#   source tests/stage.sh NAME [PACKAGE_LINE...]     (lines default to NAME)
stage_name=$1
shift
stage_lines=("$@")
((${#stage_lines[@]})) || stage_lines=("$stage_name")

stage_failed() {
  local status=$1 command=$2 why
  case $status in
    127) why="a command was not found (is its package in tests/packages.txt?)" ;;
    *) if [[ $command == ctest* ]]; then why="tests failed (listed above)"; fi ;;
  esac
  echo "== FAILED: the $stage_name stage: '$command' ended with status $status${why:+: $why}" >&2
}

trap 'stage_failed $? "$BASH_COMMAND"' ERR
source tests/skip.sh

bash tools/ensure-packages.sh --from tests/packages.txt "${stage_lines[@]}"
# For the stage script that sources this.
# shellcheck disable=SC2034
jobs=$(nproc 2>/dev/null || echo 2)
# shellcheck disable=SC2034
generator=()
# shellcheck disable=SC2034
command -v ninja >/dev/null && generator=(-G Ninja)
