#!/usr/bin/env bash
# Installs the Debian packages named that are not installed yet, so that a script
# of the project works on a fresh machine.
#
#   bash tools/ensure-packages.sh [--lean] PACKAGE... [--full PACKAGE...]
#   bash tools/ensure-packages.sh --from LIST [STAGE...]
#
# --lean installs the packages after it without the packages they merely recommend
# (apt-get's --no-install-recommends), --full those after it with them (the
# default). --from reads the arguments from LIST, one line a stage: the stage's
# name, then its arguments as above; '#' starts a comment. With STAGE names only
# those lines are read, else every line.
#
# Nothing is done when everything is installed. Otherwise the package lists are
# refreshed (apt-get update, at most once an hour across runs, and again when a
# package has no candidate or a download fails), then apt-get install -y. A lock of
# the package manager held by another install is waited for. Installs as root, or
# through sudo when it needs no password; otherwise, or without apt-get, exits 1
# with the apt-get install line to run, having changed nothing.
set -euo pipefail
script=${0##*/}
usage() {
  echo "usage: $script [--lean] PACKAGE... [--full PACKAGE...]" >&2
  echo "       $script --from LIST [STAGE...]" >&2
  exit 2
}

# Arguments of the stages named (all when none) in a list file, one per line.
stage_arguments() {
  local list=$1
  shift
  [[ -r $list ]] || { echo "$script: cannot read the list $list" >&2; exit 2; }
  local wanted=" $* " found=() line stage rest
  while IFS= read -r line || [[ -n $line ]]; do
    line=${line%%#*}
    read -r stage rest <<<"$line" || true
    [[ -n $stage ]] || continue
    if (($# == 0)) || [[ $wanted == *" $stage "* ]]; then
      found+=("$stage")
      echo "--full $rest"
    fi
  done <"$list"
  for stage in "$@"; do
    [[ " ${found[*]} " == *" $stage "* ]] ||
      { echo "$script: $list has no stage $stage" >&2; exit 2; }
  done
}

arguments=("$@")
if ((${#arguments[@]})) && [[ ${arguments[0]} == --from ]]; then
  ((${#arguments[@]} >= 2)) || usage
  listed=$(stage_arguments "${arguments[@]:1}")
  read -r -d '' -a arguments <<<"$listed" || true
fi
((${#arguments[@]})) || usage

full=() lean=() mode=full
for argument in "${arguments[@]}"; do
  case $argument in
    --lean) mode=lean ;;
    --full) mode=full ;;
    -h | --help) usage ;;
    -*) echo "$script: unknown option $argument" >&2; usage ;;
    *)
      if dpkg-query -W -f='${Status}' "$argument" 2>/dev/null | grep -q "install ok installed"; then
        continue
      fi
      if [[ $mode == lean ]]; then lean+=("$argument"); else full+=("$argument"); fi
      ;;
  esac
done
((${#full[@]} + ${#lean[@]})) || exit 0

# The lines a person would type, for the messages.
install_lines() {
  if ((${#full[@]})); then echo "    apt-get install -y ${full[*]}"; fi
  if ((${#lean[@]})); then echo "    apt-get install -y --no-install-recommends ${lean[*]}"; fi
}

as_root=()
if ((EUID != 0)); then
  if command -v sudo >/dev/null && sudo -n true 2>/dev/null; then
    as_root=(sudo -n)
  else
    {
      echo "$script: missing Debian packages, and installing them needs root (or sudo without a password). As root, run:"
      install_lines
    } >&2
    exit 1
  fi
fi
if ! command -v apt-get >/dev/null; then
  {
    echo "$script: missing packages, and there is no apt-get here to install them. On Debian, as root:"
    install_lines
  } >&2
  exit 1
fi

# apt-get, waiting for a lock that another install holds: dpkg's through apt's own
# timeout, the package lists' (which that timeout does not cover) by trying again.
run_apt_get() {
  local output status
  while true; do
    set +e
    output=$("${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -q \
      -o DPkg::Lock::Timeout=3600 "$@" 2>&1)
    status=$?
    set -e
    if ((status != 0)) && grep -q "Could not get lock" <<<"$output"; then
      echo "$script: waiting for the package manager, which another install holds" >&2
      sleep 5
      continue
    fi
    ((status == 0)) || printf '%s\n' "$output" >&2
    return "$status"
  done
}

stamp=/var/tmp/zel-apt-updated
refresh() {
  echo "$script: apt-get update" >&2
  run_apt_get update >/dev/null
  touch "$stamp" 2>/dev/null || true
}

# A package the lists do not know needs fresh lists.
has_candidates() {
  local package
  for package in "${full[@]}" "${lean[@]}"; do
    apt-cache policy "$package" 2>/dev/null | grep -q 'Candidate: [^(]' || return 1
  done
}

install_missing() {
  if ((${#full[@]})); then run_apt_get install -y "${full[@]}" >/dev/null || return; fi
  if ((${#lean[@]})); then run_apt_get install -y --no-install-recommends "${lean[@]}" >/dev/null || return; fi
}

echo "$script: installing ${full[*]} ${lean[*]}" >&2
refreshed=no
if [[ -z $(find "$stamp" -mmin -60 2>/dev/null) ]] || ! has_candidates; then
  refresh
  refreshed=yes
fi
if ! install_missing; then
  # Lists older than the archive name files it no longer has.
  [[ $refreshed == no ]] || { echo "$script: the install failed; the line was:" >&2; install_lines >&2; exit 1; }
  refresh
  install_missing || { echo "$script: the install failed; the line was:" >&2; install_lines >&2; exit 1; }
fi
