#!/usr/bin/env bash
# The sysop's guide, run as a reader would run it: every page's ```sh blocks, in
# order, in a scratch directory of the page's own with the built programs first
# on PATH; a command that fails fails the test, named by its page and line. The
# ```bat blocks (DOS and Windows batch lines, which cannot run here) are checked
# for what can drift: each zel-setup command and every --option they give to
# zel, zel-door and zel-setup must be one the built programs know. Every fence
# names its language (sh, bat or text), so no command escapes both checks, and
# every relative link leads to a file.
# Usage: docs_test.sh BUILD_DIR SOURCE_DIR
set -uo pipefail
if [ $# -ne 2 ]; then
  echo "usage: $0 BUILD_DIR SOURCE_DIR" >&2
  exit 2
fi
build=$(cd "$1" && pwd)
source_dir=$(cd "$2" && pwd)
docs=$source_dir/docs
for program in zel zel-door zel-setup; do
  if [ ! -x "$build/$program" ]; then
    echo "$build/$program is not built" >&2
    exit 1
  fi
done
export PATH="$build:$PATH" NO_COLOR=1 LC_ALL=C.UTF-8
unset ZEL_DRIVE_C
scratch=$(mktemp -d "${TMPDIR:-/tmp}/zel-docs-XXXXXX")
trap 'rm -rf "$scratch"' EXIT
failures=0
fail() {
  echo "FAILED: $*" >&2
  failures=$((failures + 1))
}

# The page's sh blocks as a script whose line N is line N of the page (every
# other line left empty), so bash's line numbers are the page's.
sh_script() {
  awk '
    /^```/ { if (inside) { inside = 0; print ""; next }
             inside = ($0 == "```sh"); print ""; next }
    { print (inside ? $0 : "") }' "$1"
}

# Each fence's language, and that every block is closed.
check_fences() {
  local page=$1
  awk -v page="$page" '
    /^```/ { if (open) { open = 0; next }
             open = NR; language = substr($0, 4)
             if (language != "sh" && language != "bat" && language != "text")
               printf "%s:%d: a fence of no known language \"%s\" (sh, bat or text)\n", page, NR, language
             next }
    END { if (open) printf "%s:%d: a block that is never closed\n", page, open }' "$docs/$page"
}

# The options one of our programs takes: every --word of its help.
known_options() {
  "$@" --help 2>&1 | grep -o -- '--[a-z][a-z0-9-]*' | sort -u
}

check_bat_line() {
  local where=$1 line=$2 program="" word words subcommand="" options
  read -r -a words <<<"$line"
  for word in "${words[@]}"; do
    if [ -z "$program" ]; then
      # The program's name after its directory, in any case, with or without .exe.
      local name=${word##*\\}
      name=$(printf '%s' "${name%.[eE][xX][eE]}" | tr '[:upper:]' '[:lower:]')
      case $name in
        zel | zel-door | zel-setup) program=$name ;;
      esac
      continue
    fi
    if [ "$program" = zel-setup ] && [ -z "$subcommand" ]; then
      subcommand=$word
      if ! zel-setup help "$subcommand" >/dev/null 2>&1; then
        fail "$where: zel-setup has no command \"$subcommand\""
        return
      fi
      continue
    fi
    case $word in
      --) break ;;
      --*)
        if [ "$program" = zel-setup ]; then
          options=$(known_options zel-setup "$subcommand")
        else
          options=$(known_options "$program")
        fi
        grep -qx -- "$word" <<<"$options" || fail "$where: $program ${subcommand:+$subcommand }has no option $word"
        ;;
    esac
  done
}

pages=0
for path in "$docs"/*.md; do
  page=${path##*/}
  pages=$((pages + 1))
  while IFS= read -r problem; do fail "$problem"; done < <(check_fences "$page")

  # Relative links: [text](target), without a scheme or an anchor of this page.
  while IFS= read -r target; do
    target=${target%%#*}
    [ -z "$target" ] && continue
    [ -e "$docs/$target" ] || fail "docs/$page: a link to $target, which is not there"
  done < <(grep -o '\]([^)]*)' "$path" | sed 's/^](//; s/)$//' | grep -v '^[a-z]*:')

  # The bat blocks' lines.
  number=0
  inside=0
  while IFS= read -r line; do
    number=$((number + 1))
    line=${line%$'\r'}
    if [[ $line == '```'* ]]; then
      if [ "$inside" = 1 ]; then inside=0; elif [ "$line" = '```bat' ]; then inside=1; fi
      continue
    fi
    [ "$inside" = 1 ] && check_bat_line "docs/$page:$number" "$line"
  done <"$path"

  # The sh blocks, run.
  script=$(sh_script "$path")
  grep -q '[^[:space:]]' <<<"$script" || continue
  if ! grep -q '^zel-setup init ' <<<"$script"; then
    fail "docs/$page: its sh blocks make no directory of their own with zel-setup init"
    continue
  fi
  work=$scratch/${page%.md}
  mkdir "$work"
  printf '%s\n' "$script" >"$scratch/${page%.md}.sh"
  output=$(cd "$work" && bash -e -o pipefail -c '
    trap '\''echo "docs/$0:$LINENO: $BASH_COMMAND (status $?)" >&2'\'' ERR
    source "$1"' "$page" "$scratch/${page%.md}.sh" </dev/null 2>&1)
  status=$?
  if [ "$status" -ne 0 ]; then
    fail "docs/$page: a shown command failed"
    printf '%s\n' "$output" | tail -n 20 >&2
  else
    echo "docs/$page: every sh command ran"
  fi
done

[ "$pages" -gt 0 ] || fail "no pages in $docs"
if [ "$failures" -ne 0 ]; then
  echo "$failures failures" >&2
  exit 1
fi
echo "every page of docs/ checked"
