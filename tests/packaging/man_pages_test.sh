#!/usr/bin/env bash
# The manual pages are clean under mandoc's strictest check for pages outside an
# operating system's base (-W style), their references to each other found. They
# are checked as a manual tree of their own, the only manual path: pages and
# databases installed on the machine (an installed zel among them) play no part.
# Usage: man_pages_test.sh SOURCE_DIR
set -euo pipefail
pages=$(mktemp -d)
trap 'rm -rf "$pages"' EXIT
mkdir "$pages/man1" "$pages/man5"
cp "$1/man/zel.1" "$1/man/zel-setup.1" "$1/man/zel-door.1" "$pages/man1/"
cp "$1/man/zel-files.5" "$pages/man5/"
# Its own database, so that mandoc looks the references up there.
makewhatis=$(command -v makewhatis || echo /usr/sbin/makewhatis)
"$makewhatis" "$pages"
cd "$pages"
if ! report=$(MANPATH=$pages mandoc -T lint -W style man1/zel.1 man1/zel-setup.1 man1/zel-door.1 man5/zel-files.5 2>&1) ||
  [ -n "$report" ]; then
  echo "mandoc -T lint:"
  echo "$report"
  exit 1
fi
echo "passed: zel.1, zel-setup.1, zel-door.1 and zel-files.5 are clean"
