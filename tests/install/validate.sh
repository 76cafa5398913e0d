#!/usr/bin/env bash
# Checks one installed file with its validator; any complaint is a failure.
#
# Usage: validate.sh desktop|metainfo|manpage FILE
# Exit status: 0 valid, 1 not, 77 skipped (the validator is not installed).
set -uo pipefail
kind=$1
file=$2

case $kind in
  desktop) command=(desktop-file-validate "$file") ;;
  metainfo) command=(appstreamcli validate --no-net --explain "$file") ;;
  # man -l formats the page through groff; --warnings passes its warnings on.
  manpage) command=(env LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$file") ;;
  *) echo "unknown kind $kind" >&2; exit 1 ;;
esac
tool=${command[0]}
[ "$tool" = env ] && tool=man
if ! command -v "$tool" >/dev/null; then
  echo "SKIP: $tool is not installed"
  exit 77
fi
[ -f "$file" ] || { echo "FAIL: $file is not there" >&2; exit 1; }

if [ "$kind" = manpage ]; then
  # The formatted page itself is of no interest here, only what groff says.
  complaints=$("${command[@]}" 2>&1 >/dev/null)
  status=$?
else
  complaints=$("${command[@]}" 2>&1)
  status=$?
  # appstreamcli ends with a success line, counting pedantic notes it accepts.
  [ "$kind" = metainfo ] && [ $status -eq 0 ] && complaints=""
fi
if [ $status -ne 0 ] || [ -n "$complaints" ]; then
  echo "FAIL: ${command[*]} (status $status):" >&2
  echo "$complaints" >&2
  exit 1
fi
echo "valid: $file"
