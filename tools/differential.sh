#!/usr/bin/env bash
# Runs two builds of zel and zel-setup through the same scenarios and compares
# what they leave: every command's standard output, standard error and exit
# status, and every file of the scenario's directory (name, permission bits and
# bytes). For a change that is to alter no behaviour: any difference is shown and
# the script fails.
#
#   bash tools/differential.sh OLD_BUILD NEW_BUILD
#
# Each build directory holds zel and zel-setup. Both builds run a scenario in the
# same directory, one after the other. The clock is in the bytes: ZEL.DAT, the
# menus and the listings hold the minute, so a scenario whose two runs did not
# fall in one minute is run again; the seconds of the times of day that the logs,
# the bulletins, the web page and zel-setup's reports hold are left out of the
# comparison.
# About 30 s.
set -euo pipefail
if [[ $# -ne 2 ]]; then
  echo "usage: $0 OLD_BUILD NEW_BUILD" >&2
  exit 2
fi
old=$(cd "$1" && pwd)
new=$(cd "$2" && pwd)
examples=$(cd "$(dirname "$0")/../examples" && pwd)
for build in "$old" "$new"; do
  for program in zel zel-setup; do
    [[ -x $build/$program ]] || { echo "$0: no $build/$program" >&2; exit 2; }
  done
done

root=$(mktemp -d /tmp/zel-differential-XXXXXX)
# KEEP=1 leaves the transcripts in $root/old and $root/new to read.
[[ ${KEEP:-} == 1 ]] || trap 'chmod -R u+rwX "$root" 2>/dev/null; rm -rf "$root"' EXIT
work=$root/work  # the one directory every scenario runs in, for both builds
# The tour makes its directory with mktemp: the same one for both builds.
mkdir -p "$root/shim"
cat >"$root/shim/mktemp" <<EOF
#!/bin/sh
mkdir -p "$work/tour" && echo "$work/tour"
EOF
chmod +x "$root/shim/mktemp"

# One command of a scenario: its line, output, error output and status go to the
# transcript. zel and zel-setup stand for the build's programs.
step() {
  local out=$record/out err=$record/err status=0
  echo "\$ $*" >>"$transcript"
  "$@" >"$out" 2>"$err" </dev/null || status=$?
  { echo "-- stdout"; cat "$out"; echo "-- stderr"; cat "$err"; echo "-- status $status"; } \
    >>"$transcript"
}
zel() { "$build/zel" "$@"; }
zel-setup() { "$build/zel-setup" "$@"; }

# A directory and its caller files, as init and the example script make them.
fresh() {  # dir [init options...]
  local dir=$1
  shift
  mkdir -p "$dir"
  step zel-setup init "$dir" "$@"
  bash "$examples/make-caller-files.sh" "ALICE ADAMS" "$dir/node1" "ACE" >/dev/null
}

scenario_tour() {
  PATH="$root/shim:$PATH" step bash "$examples/tour.sh" "$build"
}

scenario_init() {
  step zel-setup init "$work/missing/dir"
  : >"$work/afile"
  step zel-setup init "$work/afile"
  for dialect in default pcb pipe ansi; do
    mkdir -p "$work/$dialect"
    step zel-setup init "$work/$dialect" --dialect "$dialect"
  done
  step zel-setup init "$work/pcb" --dialect pcb
  step zel-setup init "$work/pcb" --dialect pcb --force --doors "$examples/doors.txt"
  mkdir -p "$work/layout"
  step zel-setup init "$work/layout" --caller-layout door32.sys alias
  step zel-setup init "$work/bad" --caller-layout nosuch
  step zel-setup init
  step zel-setup --version
  step zel-setup --help
  for command in init list add describe delete restore reset menu preview check log config \
    stats history help nosuch; do
    step zel-setup "$command" --help
    step zel-setup help "$command"
  done
  # Usage errors, each in the command's own words.
  step zel-setup list "$work/pcb" --json --csv
  step zel-setup stats "$work/pcb" --json --csv
  step zel-setup stats "$work/pcb" --days 2 --since 2026-01-01
  step zel-setup reset "$work/pcb" 1 --all
  step zel-setup reset "$work/pcb"
  step zel-setup log "$work/pcb" --last 0
  step zel-setup history "$work/pcb" --keep x
  step zel-setup check "$work/pcb" --door "1 2"
  step zel-setup describe "$work/pcb" x "Name"
  step zel-setup list ""
  step zel-setup list "$work/pcb" --nosuch
  step zel-setup nosuch
  step zel-setup --version extra
}

scenario_doors() {
  local d=$work/zel
  fresh "$d" --dialect pcb --doors "$examples/doors.txt"
  step zel-setup add "$d" "Poker Palace"
  step zel-setup describe "$d" 2 "Chess Club"
  step zel-setup delete "$d" 3
  step zel-setup describe "$d" 3 "Gone"
  step zel-setup restore "$d" 3 "Back Again" --no-menu
  step zel-setup reset "$d" 1
  step zel-setup reset "$d" --all
  step zel-setup delete "$d" 99
  step zel-setup add "$d" ""
  step zel "1" "$d" "$d/node1/PCBOARD.SYS"
  step zel "2" "$d" "$d/node1/PCBOARD.SYS"
  step zel-setup list "$d"
  step zel-setup list "$d" --json
  step zel-setup list "$d" --csv
  step zel-setup menu "$d"
  step zel-setup preview "$d/DOORS.MNU"
  step zel-setup list "$work/nowhere"
}

scenario_config() {
  local d=$work/zel
  fresh "$d"
  step zel-setup config "$d"
  step zel-setup config "$d" bbs
  step zel-setup config "$d" title-code "@X0F"
  step zel-setup config "$d" menu "$d/MENU.TXT"
  step zel-setup config "$d" caller-layout DOOR.SYS REAL
  step zel-setup config "$d" history off
  step zel-setup config "$d" history maybe
  step zel-setup config "$d" nosuch
  step zel-setup config "$d" history on
  step zel-setup check "$d" "$d/node1/DOOR.SYS"
  step zel 1 "$d" "$d/node1/DOOR.SYS"
  step zel-setup check "$d" --json
}

scenario_runs() {
  local d=$work/Zel-Dir  # mixed case: the names as written find it
  fresh "$d"
  step zel-setup add "$d" "Trivia"
  for file in PCBOARD.SYS USERINFO.DAT DOOR.SYS DOOR32.SYS DORINFO1.DEF CHAIN.TXT lf/door.sys; do
    step zel 1 "$d" "$d/node1/$file"
  done
  step zel 2 "$d" "$d/node1/USERINFO.DAT"
  for door in 0 ABC 99 -1 1.5 40000; do step zel "$door" "$d" "$d/node1/USERINFO.DAT"; done
  step zel 1 "$d" "$d/node1/NOSUCH.SYS"
  step zel 1 "$d"
  step zel
  step zel --help
  step zel --version
  step zel 1 "$work/nodir" "$d/node1/USERINFO.DAT"
  step zel-setup log "$d"
  step zel-setup log "$d" --json
  step zel-setup log "$d" --last 2
  step zel-setup stats "$d"
  step zel-setup stats "$d" --json
  step zel-setup stats "$d" --view callers --csv
  step zel-setup history "$d"
  step zel-setup history "$d" --keep 1
}

scenario_broken() {
  local d=$work/zel
  fresh "$d"
  step zel-setup add "$d" "Trivia"
  local caller=$d/node1/USERINFO.DAT
  cp "$d/ZEL.CFG" "$root/cfg"
  cp "$d/ZEL.DAT" "$root/dat"
  # ZEL.CFG: missing, short, lines ended by LF alone.
  rm "$d/ZEL.CFG"
  step zel 1 "$d" "$caller"
  step zel-setup check "$d" "$caller"
  step zel-setup menu "$d"
  head -c 60 "$root/cfg" >"$d/ZEL.CFG"
  step zel 1 "$d" "$caller"
  step zel-setup config "$d"
  tr -d '\r' <"$root/cfg" >"$d/ZEL.CFG"
  step zel 1 "$d" "$caller"
  step zel-setup check "$d" "$caller"
  cp "$root/cfg" "$d/ZEL.CFG"
  # ZEL.DAT: missing, empty, cut, a header counting too many, a bad stored length.
  rm "$d/ZEL.DAT"
  step zel 1 "$d" "$caller"
  step zel-setup list "$d"
  : >"$d/ZEL.DAT"
  step zel-setup list "$d"
  step zel 1 "$d" "$caller"
  head -c 100 "$root/dat" >"$d/ZEL.DAT"
  step zel 1 "$d" "$caller"
  step zel-setup check "$d" "$caller"
  { printf '\x00\x09'; tail -c +3 "$root/dat"; } >"$d/ZEL.DAT"
  step zel 1 "$d" "$caller"
  step zel-setup list "$d"
  { head -c 56 "$root/dat"; printf '\x37'; tail -c +58 "$root/dat"; } >"$d/ZEL.DAT"
  step zel 1 "$d" "$caller"
  step zel-setup list "$d"
  step zel-setup menu "$d"
  step zel-setup check "$d" "$caller" --json
  cp "$root/dat" "$d/ZEL.DAT"
  # The menu: its directory missing, a directory in its place, read-only.
  step zel-setup config "$d" menu "$d/gone/DOORS.MNU"
  step zel 1 "$d" "$caller"
  step zel-setup menu "$d"
  mkdir -p "$d/DOORS.DIR"
  step zel-setup config "$d" menu "$d/DOORS.DIR"
  step zel 1 "$d" "$caller"
  step zel-setup config "$d" menu "$d/DOORS.MNU"
  step zel 1 "$d" "$caller"
  chmod a-w "$d/DOORS.MNU"
  step zel 1 "$d" "$caller"
  chmod u+w "$d/DOORS.MNU"
  # The history in the way.
  step zel-setup config "$d" history on
  rm -f "$d/USAGE.LOG"
  mkdir "$d/USAGE.LOG"
  step zel 1 "$d" "$caller"
  step zel-setup history "$d"
  step zel-setup stats "$d"
  rmdir "$d/USAGE.LOG"
  step zel-setup log "$d"
  step zel-setup log "$d" --json
  step zel-setup check "$d" "$caller"
}

scenario_board() {
  local d=$work/zel
  fresh "$d" --dialect ansi --doors "$examples/doors.txt"
  local caller=$d/node1/USERINFO.DAT
  step zel-setup config "$d" history on
  for setting in "top-doors $d/TOP.ANS" "top-doors-week $d/WEEK.ANS" "recent $d/RECENT.ANS" \
    "top-players $d/PLAYERS.ANS" "top-players-door $d/DOOR##.ANS" "web $d/PAGE.HTM" \
    "title Zel Board" "utf8 utf8ans" "year on" "top-size 3"; do
    # shellcheck disable=SC2086  # a setting and its value
    step zel-setup config "$d" $setting
  done
  step zel-setup config "$d" top-size 0
  step zel-setup config "$d" web "$work/nodir/PAGE.HTM"
  for door in 1 2 1 3; do step zel "$door" "$d" "$caller"; done
  step zel-setup bulletins "$d"
  step zel-setup web "$d" "$d/OUT.HTM"
  step zel-setup web "$d" - --json
  step zel-setup web "$d" ""
  step zel-setup menu "$d"
  step zel-setup check "$d" "$caller"
  step zel-setup config "$d" top-doors ""
  step zel-setup bulletins "$work/nowhere"
}

# Every dialect, through the texts that name it, its menu and its preview.
scenario_dialects() {
  step zel-setup init "$work/x" --dialect nosuch
  local dialect menu d
  for dialect in default pcb pipe ansi; do
    d=$work/$dialect
    fresh "$d" --dialect "$dialect" --doors "$examples/doors.txt"
    step zel 1 "$d" "$d/node1/USERINFO.DAT"
    menu=$d/DOORS.MNU
    [[ $dialect == ansi ]] && menu=$d/DOORS.ANS
    step zel-setup preview "$menu"
    step zel-setup config "$d" title-code red
    step zel-setup config "$d" frame-code "@X1E|"
  done
  d=$work/zel
  fresh "$d" --doors "$examples/doors.txt"
  step zel-setup config "$d" bbs nosuch
  step zel-setup check "$d" "$d/node1/USERINFO.DAT"
  step zel-setup config "$d" bbs pcb
  step zel-setup config "$d" caller-layout nosuch
  step zel-setup config "$d" caller-layout chain.txt
  sed -i 's/^CHAIN.TXT\r$/DOOR32.SIS\r/' "$d/ZEL.CFG"
  step zel-setup check "$d" "$d/node1/DOOR32.SYS"
  sed -i 's/^DOOR32.SIS\r$/NOTHING LIKE IT\r/' "$d/ZEL.CFG"
  step zel-setup check "$d" "$d/node1/DOOR32.SYS"
  step zel-setup config "$d"
}

# Every drop-file layout with each name choice: the name check reads, and a run.
scenario_layouts() {
  local d=$work/zel layout file choice
  fresh "$d" --doors "$examples/doors.txt"
  for layout in PCBOARD.SYS:PCBOARD.SYS FIRSTLINE:USERINFO.DAT DOOR.SYS:DOOR.SYS \
    DOOR32.SYS:DOOR32.SYS DORINFO:DORINFO1.DEF CHAIN.TXT:CHAIN.TXT DOOR.SYS:lf/door.sys \
    DOOR32.SYS:lf/door32.sys CHAIN.TXT:lf/chain.txt; do
    file=$d/node1/${layout#*:}
    for choice in "" REAL ALIAS; do
      # shellcheck disable=SC2086  # no choice is no word
      step zel-setup config "$d" caller-layout "${layout%%:*}" $choice
      step zel-setup check "$d" "$file"
    done
    step zel 1 "$d" "$file"
  done
  step zel-setup list "$d"
}

# Drop files too short for their layout, and the names that imply a layout.
scenario_dropfiles() {
  local d=$work/zel layout choice file
  fresh "$d" --doors "$examples/doors.txt"
  head -n 5 "$d/node1/DOOR.SYS" >"$d/node1/SHORT.SYS"
  head -n 20 "$d/node1/DOOR.SYS" >"$d/node1/MID.SYS"
  for layout in DOOR.SYS DOOR32.SYS DORINFO CHAIN.TXT FIRSTLINE; do
    for choice in "" ALIAS; do
      # shellcheck disable=SC2086  # no choice is no word
      step zel-setup config "$d" caller-layout "$layout" $choice
      step zel-setup check "$d" "$d/node1/SHORT.SYS"
      step zel-setup check "$d" "$d/node1/MID.SYS"
    done
  done
  step zel 1 "$d" "$d/node1/SHORT.SYS"
  step zel-setup config "$d" caller-layout ""
  for file in pcboard.sys DORINFO7.DEF dorinfo.def CALLINFO.BBS OTHER.TXT; do
    cp "$d/node1/USERINFO.DAT" "$d/node1/$file"
    step zel-setup check "$d" "$d/node1/$file"
  done
  step zel 2 "$d" "$d/node1/DORINFO7.DEF"
  step zel-setup list "$d"
}

# The directory's files after a scenario, as a listing of names, permission bits
# and bytes.
snapshot() {
  local dir=$1 listing=$2
  if [[ ! -d $dir ]]; then
    : >"$listing"
    return
  fi
  (cd "$dir" && find . -printf '%p %y %m %s\n' | LC_ALL=C sort) >"$listing"
  local file
  while IFS= read -r -d '' file; do
    echo "$(withoutSeconds <"$dir/$file" | sha256sum | cut -c1-64)  $file"
    # The logs whole, so that a difference in them shows itself.
    case $file in */ERROR.LOG | */USAGE.LOG) withoutSeconds <"$dir/$file" | cat -v ;; esac
  done < <(cd "$dir" && find . -type f -print0 | LC_ALL=C sort -z) >>"$listing"
}

# A time of day's seconds as SS.
withoutSeconds() { LC_ALL=C sed -E 's/([0-9]{2}:[0-9]{2}):[0-9]{2}/\1:SS/g'; }

run_scenario() {  # name build output
  local name=$1
  build=$2
  transcript=$3/$name.txt
  record=$root/record
  mkdir -p "$record" "$3"
  chmod -R u+rwX "$work" 2>/dev/null || true
  rm -rf "$work" "$root/cfg" "$root/dat"
  mkdir -p "$work"
  : >"$transcript"
  (cd "$work" && "scenario_$name")
  snapshot "$work" "$3/$name.files"
}

failed=0
for name in tour init doors config runs broken board dialects layouts dropfiles; do
  for try in 1 2 3 4 5; do
    started=$(date +%Y%m%d%H%M)
    run_scenario "$name" "$old" "$root/old"
    run_scenario "$name" "$new" "$root/new"
    [[ $(date +%Y%m%d%H%M) == "$started" ]] && break
    [[ $try == 5 ]] && { echo "== $name: its runs never fell in one minute" >&2; failed=1; }
  done
  commands=$(grep -c '^\$ ' "$root/old/$name.txt" || true)
  files=$(grep -c ' f ' "$root/old/$name.files" || true)
  if diff -u --label "old/$name" --label "new/$name" \
    <(sed "s|$old|BUILD|g" "$root/old/$name.txt" "$root/old/$name.files" | withoutSeconds) \
    <(sed "s|$new|BUILD|g" "$root/new/$name.txt" "$root/new/$name.files" | withoutSeconds); then
    echo "== $name: the same ($commands commands, $files files)"
  else
    echo "== $name: DIFFERENT" >&2
    failed=1
  fi
done
if ((failed)); then
  echo "== the builds differ" >&2
  exit 1
fi
echo "== the builds agree on every scenario${KEEP:+ (transcripts in $root)}"
