#!/usr/bin/env bash
# Writes a sample of every drop file layout zel reads, as boards leave them for the
# caller online, so that zel can be tried without a BBS:
#   DIR/PCBOARD.SYS   144 bytes; the caller's name in the 22 bytes from offset 84,
#                     padded with blanks (zel reads nothing else; the rest is blanks)
#   DIR/USERINFO.DAT  a text file whose first line is the caller's name
#   DIR/DOOR.SYS      52 lines: the name on line 10, the alias on line 36
#   DIR/DOOR32.SYS    11 lines: the name on line 6, the alias (handle) on line 7
#   DIR/DORINFO1.DEF  13 lines: first and last name on lines 7 and 8
#   DIR/CHAIN.TXT     32 lines: the alias on line 2, the name on line 3
# Those end their lines in CR LF, as DOS boards write them. DIR/lf/ holds the last
# four again with lower-case names and lines ending in LF alone, as Unix boards
# write them. (A first-line file needs its CR: a line feed alone does not end that
# line, so it has no LF sample.)
# Usage: make-caller-files.sh "CALLER NAME" DIR [ALIAS]     ALIAS: the name by default
set -euo pipefail
if [ $# -lt 2 ] || [ $# -gt 3 ]; then
  echo "usage: $0 \"CALLER NAME\" DIR [ALIAS]" >&2
  exit 2
fi
name=$1
dir=$2
alias=${3:-$1}
export LC_ALL=C  # count and pad by bytes
for text in "$name" "$alias"; do
  if [ "$(printf '%s' "$text" | wc -c)" -gt 22 ]; then
    echo "$0: a caller's name has at most 22 characters" >&2
    exit 2
  fi
done
# DORINFO's two name lines: the first word, and the rest.
first=${name%% *}
last=""
[ "$first" = "$name" ] || last=${name#* }

mkdir -p "$dir/lf"
{ printf '%84s' ''; printf '%-22s' "$name"; printf '%38s' ''; } > "$dir/PCBOARD.SYS"
printf '%s\r\nSECOND LINE OF THE DROP FILE\r\n' "$name" > "$dir/USERINFO.DAT"

door_sys() {
  printf '%s\n' COM1: 38400 8 1 38400 Y Y Y Y "$name" "SPRINGFIELD, IL" "555 555-1212" \
    "555 555-1212" SECRET 110 42 01/15/93 3600 60 GR 23 Y 1,2,3 7 12/31/99 14 Y 0 0 0 9999 \
    03/14/93 10:00 10:30 32768 "$alias" 0 0 0 N Y Y 0 0 0 0 0 0 0 0 0 ""
}
door32_sys() {
  printf '%s\n' 2 1234 38400 "SAMPLE BOARD 1.0" 42 "$name" "$alias" 110 60 1 1
}
dorinfo_def() {
  printf '%s\n' "THE SAMPLE BOARD" SAM SYSOP COM1 "38400 BAUD,N,8,1" 0 "$first" "$last" \
    "SPRINGFIELD, IL" 1 110 60 -1
}
chain_txt() {
  printf '%s\n' 42 "$alias" "$name" "" 23 M 1500 01/15/93 80 25 110 0 0 1 1 3600 'C:\BBS\' \
    'C:\BBS\DATA\' SYSOP.LOG 38400 1 "THE SAMPLE BOARD" "SAM SYSOP" 36000 0 0 0 0 0 8N1 38400 1
}
for layout in door_sys:DOOR.SYS door32_sys:DOOR32.SYS dorinfo_def:DORINFO1.DEF \
  chain_txt:CHAIN.TXT; do
  write=${layout%%:*}
  file=${layout#*:}
  "$write" | sed 's/$/\r/' > "$dir/$file"
  "$write" > "$dir/lf/$(printf '%s' "$file" | tr 'A-Z' 'a-z')"
done
