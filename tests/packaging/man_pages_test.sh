#!/usr/bin/env bash
# The manual pages are clean under mandoc's strictest check, their references
# to each other found (mandoc looks for them beside the pages it reads).
# Usage: man_pages_test.sh SOURCE_DIR
set -euo pipefail
cd "$1/man"
if ! report=$(mandoc -T lint zel.1 zel-setup.1 zel-files.5 2>&1) || [ -n "$report" ]; then
  echo "mandoc -T lint:"
  echo "$report"
  exit 1
fi
echo "passed: zel.1, zel-setup.1 and zel-files.5 are clean"
