# Stands up GlusterFS volumes on this machine, each mounted twice by separate FUSE
# clients, and takes everything down again. Sourced by tests/distributed/run.sh
# and bench/run.sh; every function says what failed on standard error and returns
# non-zero.
#
#   gluster_start BASE            a network namespace with only loopback, glusterd
#                                 in it; every file under BASE (an empty directory)
#   gluster_volume NAME strict|default
#                                 a volume of one brick under BASE, started; strict
#                                 turns off the client's caches of file contents
#                                 and the delayed opens and writes
#   gluster_mount NAME MOUNTPOINT strict|default
#                                 one more client of the volume; strict mounts
#                                 with direct I/O and no attribute or name cache
#   gluster_stop                  unmounts, stops and deletes the volumes, ends
#                                 glusterd and what it started, removes the
#                                 namespace and BASE; safe to call at any point
#
# The machine sees the mounts: the clients run in the namespace's network only
# (nsenter --net), not in a mount namespace of their own. glusterd listens on
# 127.0.0.1 there, the bricks on 127.0.0.2 (its CLI refuses localhost and
# 127.0.0.1 as a brick's host). Its CLI socket lies under BASE, so volumes of
# two such scripts never meet. Every wait is bounded.

gluster_base=""
gluster_namespace=""
gluster_daemon_pid=""
gluster_volumes=()
gluster_mounts=()
gluster_client_pids=()
gluster_sockets=()

# The caller may name a descriptor of its own (gluster_private_fd) that the
# daemons must not inherit; the default names one that is not open.
gluster_private_fd=99
gluster_in_namespace() { nsenter --net="/run/netns/$gluster_namespace" "$@"; }

gluster_cli() {
  gluster_in_namespace gluster --mode=script --glusterd-sock="$gluster_base/cli.socket" \
    --log-file="$gluster_base/log/cli.log" "$@"
}

# Waits up to $1 tenths of a second for the command after it to succeed.
gluster_wait_for() {
  local tenths=$1
  shift
  for ((i = 0; i < tenths; i++)); do
    "$@" >/dev/null 2>&1 && return 0
    sleep 0.1
  done
  return 1
}

gluster_start() {
  gluster_base=$1
  gluster_namespace="zel-gluster-$$"
  mkdir -p "$gluster_base"/{work,run,log}
  cat >"$gluster_base/glusterd.vol" <<EOF
volume management
    type mgmt/glusterd
    option working-directory $gluster_base/work
    option run-directory $gluster_base/run
    option logging-directory $gluster_base/log
    option glusterd-sockfile $gluster_base/cli.socket
    option transport-type socket
    option transport.socket.listen-port 24007
    option ping-timeout 0
    option event-threads 1
end-volume
EOF
  if ! ip netns add "$gluster_namespace"; then
    echo "cannot make the network namespace $gluster_namespace" >&2
    gluster_namespace=""
    return 1
  fi
  # Through nsenter rather than `ip -n`, which also remounts /sys and so fails in a
  # chroot, leaving the loopback down and every brick unreachable.
  if ! gluster_in_namespace ip link set lo up; then
    echo "cannot bring up the loopback of the network namespace $gluster_namespace" >&2
    return 1
  fi
  # nsenter becomes the program, so $! is the daemon's own id.
  nsenter --net="/run/netns/$gluster_namespace" glusterd -N -f "$gluster_base/glusterd.vol" \
    -l "$gluster_base/log/glusterd.log" -p "$gluster_base/glusterd.pid" \
    </dev/null >"$gluster_base/log/glusterd.out" 2>&1 {gluster_private_fd}>&- &
  gluster_daemon_pid=$!
  if ! gluster_wait_for 100 gluster_cli volume list; then
    echo "glusterd did not answer within 10 s (log: $gluster_base/log/glusterd.log):" >&2
    tail -5 "$gluster_base/log/glusterd.log" >&2 2>/dev/null
    return 1
  fi
}

gluster_volume() {
  local name=$1 kind=$2
  mkdir -p "$gluster_base/brick-$name"
  gluster_cli volume create "$name" "127.0.0.2:$gluster_base/brick-$name" force >/dev/null ||
    { echo "volume create $name failed" >&2; return 1; }
  gluster_volumes+=("$name")
  if [[ $kind == strict ]]; then
    local option
    for option in performance.quick-read performance.stat-prefetch performance.open-behind \
      performance.write-behind; do
      gluster_cli volume set "$name" "$option" off >/dev/null ||
        { echo "volume set $name $option off failed" >&2; return 1; }
    done
  fi
  gluster_cli volume start "$name" >/dev/null || { echo "volume start $name failed" >&2; return 1; }
  # The brick's socket for glusterd lies in the machine's /var/run/gluster, named
  # by glusterd: taken from its command line, to be removed at the end.
  local file pid word previous=""
  for file in "$gluster_base/run/vols/$name"/*.pid; do
    [[ -f $file ]] && pid=$(<"$file") && [[ -r /proc/$pid/cmdline ]] || continue
    while IFS= read -r -d '' word; do
      [[ $previous == -S ]] && gluster_sockets+=("$word")
      previous=$word
    done <"/proc/$pid/cmdline"
  done
}

gluster_mount() {
  local name=$1 mountpoint=$2 kind=$3 options=()
  if [[ $kind == strict ]]; then
    options=(--direct-io-mode=enable --attribute-timeout=0 --entry-timeout=0)
  fi
  mkdir -p "$mountpoint"
  nsenter --net="/run/netns/$gluster_namespace" glusterfs -N --volfile-server=127.0.0.1 \
    --volfile-id="$name" "${options[@]}" -l "$gluster_base/log/client-${mountpoint##*/}.log" \
    "$mountpoint" </dev/null >/dev/null 2>&1 {gluster_private_fd}>&- &
  gluster_client_pids+=($!)
  gluster_mounts+=("$mountpoint")
  # Mounted once the directory is the volume's root, a FUSE file system.
  if ! gluster_wait_for 100 gluster_is_mounted "$mountpoint"; then
    echo "the client of $name did not mount $mountpoint within 10 s" \
      "(log: $gluster_base/log/client-${mountpoint##*/}.log)" >&2
    return 1
  fi
}

gluster_is_mounted() { [[ $(stat -f -c %T "$1" 2>/dev/null) == fuseblk ]]; }

# Ends a process that this script started, by its id: asked first, then told.
gluster_end_process() {
  local pid=$1
  kill -0 "$pid" 2>/dev/null || return 0
  kill "$pid" 2>/dev/null
  gluster_wait_for 50 gluster_process_gone "$pid" || kill -9 "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
  return 0
}

gluster_process_gone() { ! kill -0 "$1" 2>/dev/null; }

gluster_stop() {
  local mountpoint pid name file
  for mountpoint in "${gluster_mounts[@]}"; do
    if gluster_is_mounted "$mountpoint"; then
      umount "$mountpoint" 2>/dev/null || umount -l "$mountpoint" 2>/dev/null
    fi
  done
  for pid in "${gluster_client_pids[@]}"; do gluster_end_process "$pid"; done
  if [[ -n $gluster_daemon_pid ]] && kill -0 "$gluster_daemon_pid" 2>/dev/null; then
    for name in "${gluster_volumes[@]}"; do
      gluster_cli volume stop "$name" force >/dev/null 2>&1
      gluster_cli volume delete "$name" >/dev/null 2>&1
    done
  fi
  # Bricks that a failed stop left running: glusterd started them, their pid files
  # are under BASE.
  if [[ -n $gluster_base ]]; then
    for file in "$gluster_base"/run/vols/*/*.pid; do
      [[ -f $file ]] && pid=$(<"$file") && [[ $pid =~ ^[0-9]+$ ]] || continue
      kill "$pid" 2>/dev/null
    done
  fi
  [[ -n $gluster_daemon_pid ]] && gluster_end_process "$gluster_daemon_pid"
  for file in "${gluster_sockets[@]}"; do
    [[ -S $file ]] && rm -f "$file"
  done
  [[ -n $gluster_namespace ]] && ip netns delete "$gluster_namespace" 2>/dev/null
  for mountpoint in "${gluster_mounts[@]}"; do rmdir "$mountpoint" 2>/dev/null; done
  # A mount that would not go is not followed into.
  [[ -n $gluster_base ]] && rm -rf --one-file-system "$gluster_base"
  gluster_mounts=()
  gluster_client_pids=()
  gluster_volumes=()
  gluster_sockets=()
  gluster_daemon_pid=""
  gluster_namespace=""
  gluster_base=""
  return 0
}
