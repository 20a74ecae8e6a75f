#!/usr/bin/env bash
# cpack -G ZIP of a Windows build holds zel.exe and zel-setup.exe at its top, so
# that unpacked into C:\ZEL they are C:\ZEL\zel.exe as the README says; they need
# only the system's own DLLs and work straight from the unpacked tree (under
# Wine here), with the README and the door batch files beside them.
# Usage: zip_package_test.sh BINARY_DIR VERSION
set -euo pipefail
binary_dir=$1
version=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
  echo "FAILED: $*"
  exit 1
}

cpack --config "$binary_dir/CPackConfig.cmake" -G ZIP -B "$work/out" >"$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log"; fail "cpack -G ZIP"; }
zip=$work/out/zel-$version-win64.zip
[ -f "$zip" ] || fail "no $zip: $(ls "$work/out")"

unzip -q "$zip" -d "$work/tree"
top=$work/tree
for path in zel.exe zel-setup.exe zel-door.exe README.md examples/README.md examples/doors.txt \
  examples/DOOR1.BAT examples/DOOR32.BAT; do
  [ -f "$top/$path" ] || fail "the ZIP lacks $path: $(cd "$work/tree" && find . -type f)"
done
for program in zel.exe zel-setup.exe zel-door.exe; do
  imports=$(x86_64-w64-mingw32-objdump -p "$top/$program" | sed -n 's/^\tDLL Name: //p' | sort -f)
  [ "$(echo "$imports" | tr '\n' ' ')" = "KERNEL32.dll msvcrt.dll " ] ||
    fail "$program imports $(echo "$imports" | tr '\n' ' ')"
done
# The batch files are DOS text: every line ends in CR LF.
for bat in "$top"/examples/*.BAT; do
  if grep -q $'[^\r]$' "$bat"; then fail "$(basename "$bat") has a line without CR LF"; fi
done

cd "$work"
usage=$(wine "$top/zel.exe" | tr -d '\r' | head -1)
[ "$usage" = " INVALID COMMAND LINE PARAMETERS " ] || fail "zel.exe without parameters: $usage"
[[ $(wine "$top/zel-setup.exe" --version) == *"$version"* ]] || fail "zel-setup.exe --version"
echo "passed"
