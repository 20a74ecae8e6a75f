#!/usr/bin/env bash
# Writes the two kinds of drop file a BBS leaves for the caller online, so that zel
# can be tried without a BBS:
#   DIR/PCBOARD.SYS   144 bytes; the caller's name in the 22 bytes from offset 84,
#                     padded with blanks (zel reads nothing else; the rest is blanks)
#   DIR/USERINFO.DAT  a text file whose first line is the caller's name
# Usage: make-caller-files.sh "CALLER NAME" DIR
set -euo pipefail
if [ $# -ne 2 ]; then
  echo "usage: $0 \"CALLER NAME\" DIR" >&2
  exit 2
fi
name=$1
dir=$2
if [ "$(printf '%s' "$name" | LC_ALL=C wc -c)" -gt 22 ]; then
  echo "$0: a caller's name has at most 22 characters" >&2
  exit 2
fi
mkdir -p "$dir"
export LC_ALL=C  # pad by bytes
{ printf '%84s' ''; printf '%-22s' "$name"; printf '%38s' ''; } > "$dir/PCBOARD.SYS"
printf '%s\r\nSECOND LINE OF THE DROP FILE\r\n' "$name" > "$dir/USERINFO.DAT"
