#!/usr/bin/env bash
# A stage of the test command: a board whose nodes run on two machines sharing the
# ZEL directory on GlusterFS. Stands up two volumes on this machine, one strict
# (no client caches) and one with Gluster's defaults, each mounted by two FUSE
# clients that stand for the two machines, and runs tests/distributed's load
# through both mounts of each: exact counts, whole menus read through the other
# mount, every failing run's ERROR.LOG entry from both; then a door limited to
# one caller played from both (door_limit.sh). Takes everything down
# again, also when a step fails.
#
#   bash tests/distributed/run.sh [NODES RUNS]
#
# NODES nodes on each machine make RUNS runs each: 3 and 20 by default, the
# full load is 8 and 100. Needs root (network namespaces, glusterd, FUSE
# mounts) and /dev/fuse; where they are missing it says SKIPPED and why and ends
# with status 0, or fails under CI (tests/skip.sh).
# Uses build-ci (the ci preset), building what it lacks.
set -uo pipefail
cd "$(dirname "$0")/../.."
nodes=${1:-3}
runs=${2:-20}
stage="== distributed stage"

source tests/skip.sh
fail() {
  echo "$stage FAILED: $*" >&2
  exit 1
}

((EUID == 0)) || stage_skip distributed "needs root (network namespaces, glusterd and FUSE mounts)"
[[ -c /dev/fuse ]] || stage_skip distributed "no FUSE here (/dev/fuse is missing)"

# Its packages: the build line and its own of tests/packages.txt. A failed install
# ends the stage there, with the stage's message; later failures are its own.
set -e
source tests/stage.sh distributed build presets distributed
set +e
trap - ERR
missing=()
for command in glusterd:glusterfs-server gluster:glusterfs-server glusterfs:glusterfs-client \
  fusermount3:fuse3 nsenter:util-linux ip:iproute2; do
  command -v "${command%%:*}" >/dev/null || missing+=("${command#*:} (for ${command%%:*})")
done
((${#missing[@]} == 0)) || fail "missing packages: ${missing[*]}; install them with apt-get install"

# One at a time: two such stages on a small machine would time each other out.
exec {guard}>/run/zel-distributed-stage.lock
flock -n "$guard" || fail "another distributed stage is running on this machine (lock" \
  "/run/zel-distributed-stage.lock); this one does not start beside it"

echo "$stage: building zel and the load (build-ci)"
if [[ ! -f build-ci/CMakeCache.txt ]]; then
  cmake --preset ci >/dev/null || fail "cmake --preset ci failed"
fi
cmake --build --preset ci --target zel zel-setup zel-door distributed_load \
  -j "$jobs" >/dev/null ||
  fail "building zel, zel-setup, zel-door and distributed_load in build-ci failed"
zel=$PWD/build-ci/zel
setup=$PWD/build-ci/zel-setup
door=$PWD/build-ci/zel-door
load=$PWD/build-ci/tests/distributed/distributed_load

source tests/distributed/gluster_volume.sh
source tests/distributed/door_limit.sh
gluster_private_fd=$guard
base=$(mktemp -d /tmp/zel-gluster-XXXXXX) || fail "cannot make a directory under /tmp"
trap 'gluster_stop' EXIT
trap 'exit 1' INT TERM HUP

step() {
  echo "$stage: $1"
  shift
  "$@" || fail "$* did not succeed (logs under $base/log, removed at the end)"
}
started=$SECONDS
step "starting glusterd in a network namespace of its own" gluster_start "$base"
for kind in strict default; do
  step "making the $kind volume, mounted twice" gluster_volume "$kind" "$kind"
  gluster_mount "$kind" "$base/mnt/$kind-a" "$kind" && gluster_mount "$kind" "$base/mnt/$kind-b" "$kind" ||
    fail "mounting the $kind volume failed (logs under $base/log)"
done
echo "$stage: volumes up in $((SECONDS - started)) s"

status=0
for kind in strict default; do
  echo "$stage: $nodes nodes on each machine x $runs runs, the $kind volume"
  if ! "$load" "$zel" "$base/mnt/$kind-a" "$base/mnt/$kind-b" "$nodes" "$runs"; then
    echo "$stage: the load on the $kind volume failed its checks (above)" >&2
    status=1
  fi
done

for kind in strict default; do
  echo "$stage: a door limited to one caller, played from both machines, the $kind volume"
  if ! door_limit_check "$door" "$setup" "$base/mnt/$kind-a" "$base/mnt/$kind-b"; then
    echo "$stage: the door limit on the $kind volume failed its checks (above)" >&2
    status=1
  fi
done

# What zel-setup check tells the sysop of a ZEL directory on the volume.
found=$(ZEL_DRIVE_Z="$base/mnt/default-a" "$setup" check "$base/mnt/default-a/ZEL" 2>&1)
if [[ $(tr -s ' \n' '  ' <<<"$found") != *"is on fuse.glusterfs, which other machines may share"* ]]; then
  echo "$stage: zel-setup check did not name the shared file system:" >&2
  echo "$found" >&2
  status=1
fi

stopped=$SECONDS
gluster_stop
trap - EXIT
echo "$stage: taken down in $((SECONDS - stopped)) s; $((SECONDS - started)) s in all"
((status == 0)) || fail "see the checks above"
echo "$stage passed"
