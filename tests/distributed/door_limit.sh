# zel-door on two machines that share one ZEL directory: a door limited to one
# caller holds across both, `zel-setup now` on either shows the visit the other
# plays, and a launcher killed on one machine frees its place for the other.
# Sourced by tests/distributed/run.sh.
#
#   door_limit_check DOOR SETUP MOUNT_A MOUNT_B
#
# DOOR and SETUP are zel-door and zel-setup; MOUNT_A and MOUNT_B are two mounts
# of one volume. Says what failed on standard error and returns non-zero; leaves
# no launcher running.

# Waits up to $1 tenths of a second for the command after it to succeed.
door_wait_for() {
  local tenths=$1
  shift
  for ((i = 0; i < tenths; i++)); do
    "$@" >/dev/null 2>&1 && return 0
    sleep 0.1
  done
  return 1
}

# DOOR.SYS of node $1 for caller $2.
door_sys() {
  local line
  for ((line = 1; line <= 52; line++)); do
    case $line in
      4) printf '%s\r\n' "$1" ;;
      10) printf '%s\r\n' "$2" ;;
      *) printf '\r\n' ;;
    esac
  done
}

door_limit_check() {
  local door=$1 setup=$2 a=$3/DOORS b=$4/DOORS first="" status=0 shown refused
  door_fail() {
    echo "door limit across machines: $*" >&2
    status=1
  }
  "$setup" init "$a" --door Chess >/dev/null &&
    "$setup" config "$a" history on >/dev/null &&
    "$setup" config "$a" limit 1 1 >/dev/null || {
    echo "door limit across machines: zel-setup could not set up $a" >&2
    return 1
  }
  mkdir -p "$a/NODE1" "$b/NODE2"
  door_sys 1 "CALLER 1" >"$a/NODE1/DOOR.SYS"
  door_sys 2 "CALLER 2" >"$b/NODE2/DOOR.SYS"

  # Machine A's caller plays; machine B sees it and is kept out.
  "$door" 1 "$a" "$a/NODE1/DOOR.SYS" -- sleep 120 </dev/null >/dev/null 2>&1 &
  first=$!
  door_playing() { [[ $("$setup" now "$b") == *"CALLER 1"* ]]; }
  door_wait_for 200 door_playing || door_fail "zel-setup now through the other mount never showed the visit"
  refused=$("$door" 1 "$b" "$b/NODE2/DOOR.SYS" -- true </dev/null 2>&1)
  local refusedStatus=$?
  ((refusedStatus == 75)) || door_fail "the second machine's caller got status $refusedStatus, not 75"
  [[ $refused == *"is in use by CALLER 1 on node 1 since "* ]] ||
    door_fail "the busy notice did not name the first machine's caller: $refused"

  # Killed on machine A: machine B's caller gets in, and neither shows it playing.
  kill -9 "$first"
  wait "$first" 2>/dev/null
  door_admitted() { "$door" 1 "$b" "$b/NODE2/DOOR.SYS" -- true </dev/null >/dev/null 2>&1; }
  door_wait_for 300 door_admitted ||
    door_fail "the killed launcher's place was not free within 30 s"
  for mount in "$a" "$b"; do
    shown=$("$setup" now "$mount")
    [[ $shown == "Nobody is playing a door now." ]] ||
      door_fail "zel-setup now through $mount after the kill: $shown"
  done
  local uses
  uses=$(grep -cE '^[0-9-]+,[0-9:]+,1,[12],"CALLER [12]"'$'\r''$' "$a/USAGE.LOG")
  ((uses == 2)) || door_fail "USAGE.LOG counts $uses uses, not 2 (the refused caller counted nowhere)"
  return "$status"
}
