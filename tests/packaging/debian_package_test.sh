#!/usr/bin/env bash
# cpack -G DEB builds a package with the right metadata and contents, clean under
# lintian, and the programs, the tour and the manual pages work straight from the
# extracted tree.
# Usage: debian_package_test.sh BINARY_DIR VERSION [static|shared]
#   static (the default): the build links zel statically, as a release does.
set -euo pipefail
binary_dir=$1
version=$2
linking=${3:-static}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
  echo "FAILED: $*"
  exit 1
}

cpack --config "$binary_dir/CPackConfig.cmake" -G DEB -B "$work/out" >"$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log"; fail "cpack -G DEB"; }
architecture=$(dpkg --print-architecture)
deb=$work/out/zel_${version}_${architecture}.deb
[ -f "$deb" ] || fail "no $deb: $(ls "$work/out")"

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = zel ] || fail "Package: $(field Package)"
[ "$(field Version)" = "$version" ] || fail "Version: $(field Version)"
[ "$(field Architecture)" = "$architecture" ] || fail "Architecture: $(field Architecture)"
[ "$(field Section)" = comm ] || fail "Section: $(field Section)"
[ "$(field Priority)" = optional ] || fail "Priority: $(field Priority)"
[[ $(field Maintainer) =~ ^.+\ \<.+@.+\>$ ]] || fail "Maintainer: $(field Maintainer)"
description=$(field Description)
[[ $description == "door usage statistics and a doors menu for a BBS"$'\n'* ]] ||
  fail "Description: $description"
[[ $description != *";"* ]] || fail "Description holds a list separator: $description"

dpkg-deb -c "$deb" | awk '{print $6}' | sed 's|^\./|/|' >"$work/contents"
for path in /usr/bin/zel /usr/bin/zel-setup /usr/bin/zel-door \
  /usr/share/man/man1/zel.1.gz /usr/share/man/man1/zel-setup.1.gz /usr/share/man/man1/zel-door.1.gz \
  /usr/share/man/man5/zel-files.5.gz /usr/share/bash-completion/completions/zel-setup \
  /usr/share/doc/zel/README.md /usr/share/doc/zel/copyright /usr/share/doc/zel/changelog.gz \
  /usr/share/doc/zel/examples/README.md /usr/share/doc/zel/examples/tour.sh \
  /usr/share/doc/zel/examples/doors.txt /usr/share/doc/zel/examples/door1.sh \
  /usr/share/doc/zel/examples/make-caller-files.sh; do
  grep -qx "$path" "$work/contents" || fail "the package lacks $path"
done
if grep -v -e '^/usr/$' -e '^/usr/bin/' -e '^/usr/share/' "$work/contents" | grep -q .; then
  fail "files outside /usr/bin and /usr/share: $(grep -v -e '^/usr/' "$work/contents")"
fi

# Debian's own checks: no error and no warning (what lintian is told to accept is
# in packaging/lintian-overrides).
if command -v lintian >/dev/null; then
  lintian --fail-on error,warning "$deb" >"$work/lintian.log" 2>&1 ||
    { cat "$work/lintian.log"; fail "lintian"; }
fi

root=$work/root
dpkg-deb -x "$deb" "$root"
[ "$("$root/usr/bin/zel" --version)" = "zel $version" ] || fail "zel --version"
[ "$("$root/usr/bin/zel-setup" --version)" = "zel-setup $version" ] || fail "zel-setup --version"
[ "$("$root/usr/bin/zel-door" --version)" = "zel-door $version" ] || fail "zel-door --version"

# zel is static; zel-setup needs the C library alone, and Depends says just that.
# Both are stripped.
needed() { readelf -d "$root/usr/bin/$1" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p'; }
if [[ $linking == static ]]; then
  [ -z "$(needed zel)" ] || fail "zel needs $(needed zel | tr '\n' ' ')"
  [ -z "$(needed zel-door)" ] || fail "zel-door needs $(needed zel-door | tr '\n' ' ')"
  if needed zel-setup | grep -v -E '^(libc|libm|ld-linux[-a-z0-9_]*)\.so\.[0-9]+$'; then
    fail "zel-setup needs more than the C library"
  fi
  [[ $(field Depends) =~ ^libc6\ \(\>=\ [0-9.]+\)$ ]] || fail "Depends: $(field Depends)"
fi
for program in zel zel-setup zel-door; do
  if readelf -S -W "$root/usr/bin/$program" | grep -q '\.symtab'; then fail "$program is not stripped"; fi
done

# The installed tour, with no argument, uses the installed programs.
tour=$(PATH="$root/usr/bin:$PATH" bash "$root/usr/share/doc/zel/examples/tour.sh" </dev/null 2>&1) ||
  fail "the installed tour: $tour"
tour_directory=$(sed -n 's/^   When you are finished: rm -r \(.*\)$/\1/p' <<<"$tour")
[[ $tour_directory == /tmp/zel-tour-* ]] && rm -rf "$tour_directory"
[[ $tour == *"== Using the installed $root/usr/bin/zel and $root/usr/bin/zel-setup"* &&
  $tour == *"│   1│Chess Club               │CAROL CRANE  "* ]] || fail "the installed tour: $tour"

# One whole door run with the extracted programs.
zel_directory=$work/zeldir
mkdir "$zel_directory"
"$root/usr/bin/zel-setup" init "$zel_directory" --door "Chess Club" >/dev/null
printf 'JOHN SMITH\r\n' >"$zel_directory/USERINFO.DAT"
"$root/usr/bin/zel" 1 "$zel_directory" "$zel_directory/USERINFO.DAT" >/dev/null
"$root/usr/bin/zel-setup" list "$zel_directory" | grep -q "JOHN SMITH" || fail "the run was not recorded"
"$root/usr/bin/zel-setup" check "$zel_directory" "$zel_directory/USERINFO.DAT" --door 1 >/dev/null ||
  fail "zel-setup check after a good run"

for page in man1/zel.1.gz:ZEL man1/zel-setup.1.gz:ZEL-SETUP man5/zel-files.5.gz:ZEL-FILES; do
  file=${page%%:*}
  title=${page##*:}
  shown=$(MANPAGER=cat MANWIDTH=80 man -l "$root/usr/share/man/$file" 2>"$work/man.err") ||
    { cat "$work/man.err"; fail "man -l $file"; }
  [[ $shown == *"$title("* && $shown == *NAME* && $shown == *"SEE ALSO"* ]] ||
    fail "man -l $file shows: $shown"
done
echo "passed: $(basename "$deb") with $(wc -l <"$work/contents") entries"
