#!/usr/bin/env bash
# lintian on the Debian package that cpack builds from the build tree: the
# test fails on any error (E:) or warning (W:) line; notes (I:, N:, P:)
# are shown but pass.
#
# Usage: lintian_test.sh BUILD_DIR
# Exit status: 0 passed, 1 failed, 77 skipped (no lintian, cpack or dpkg-deb).
set -uo pipefail
build=$1

for tool in lintian cpack dpkg-deb dpkg-shlibdeps; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log" >&2; echo "FAIL: cpack -G DEB" >&2; exit 1; }
package=("$work"/out/vexal_*.deb "$work"/out/vexal-data_*.deb)
[ -f "${package[0]}" ] && [ -f "${package[1]}" ] || { echo "FAIL: no vexal_*.deb and vexal-data_*.deb in $work/out" >&2; exit 1; }
package+=("$work"/out/python3-vexal_*.deb)
[ -f "${package[2]}" ] || unset 'package[2]'

# lintian's own status also counts errors; the lines are read here so that a
# warning fails as well.
report=$(lintian --no-cfg --display-info "${package[@]}" 2>&1)
echo "$report"
if grep -Eq '^[EW]: ' <<<"$report"; then
  echo "FAIL: lintian reports errors or warnings" >&2
  exit 1
fi
echo "lintian: no error or warning in ${package[*]##*/}"
