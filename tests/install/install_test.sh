#!/usr/bin/env bash
# `cmake --install` into a fresh prefix: exactly the expected files, with the
# expected modes (the program folder in share/vexal read-only for its users:
# files 0644, folders 0755), programs and modules that load the installed
# libvexal and hold no copy of it, an installed vexal-cli that runs, and an
# installed Python module that imports and reads the installed program folder.
#
# Usage: install_test.sh BUILD_DIR PREFIX DATA_DIR WITH_GUI VERSION [PYTHON_MODULE]
# Exit status: 0 passed, 1 failed.
set -uo pipefail
build=$1
prefix=$2
data=$3
with_gui=$4
version=$5
python_module=${6:-}

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

rm -rf "$prefix"
cmake --install "$build" --prefix "$prefix" >"$prefix.log" 2>&1 || { cat "$prefix.log" >&2; fail "cmake --install"; }

# "mode path" of every entry below the prefix.
expected() {
  local folder
  for folder in bin share share/applications share/doc share/doc/vexal share/icons share/icons/hicolor \
    share/icons/hicolor/scalable share/icons/hicolor/scalable/apps share/man share/man/man1 share/metainfo \
    share/vexal; do
    echo "drwxr-xr-x $folder"
  done
  echo "-rwxr-xr-x bin/vexal-cli"
  echo "drwxr-xr-x lib"
  echo "drwxr-xr-x lib/vexal"
  echo "drwxr-xr-x lib/vexal/lib"
  echo "-rw-r--r-- lib/vexal/lib/libvexal.so.$version"
  if [ "$with_gui" = 1 ]; then
    echo "-rwxr-xr-x bin/vexal"
    echo "drwxr-xr-x lib/vexal/modules"
    echo "-rw-r--r-- lib/vexal/modules/vexal-plot.so"
    echo "-rw-r--r-- lib/vexal/modules/vexal-cli-plot.so"
  fi
  if [ -n "$python_module" ]; then
    echo "drwxr-xr-x lib/python3"
    echo "drwxr-xr-x lib/python3/dist-packages"
    echo "drwxr-xr-x lib/python3/dist-packages/vexal"
    local file
    for file in "$python_module" __init__.py __init__.pyi py.typed; do
      echo "-rw-r--r-- lib/python3/dist-packages/vexal/$file"
    done
  fi
  echo "-rw-r--r-- share/applications/vexal.desktop"
  # Each Debian package's licence and changelog: vexal, vexal-data, python3-vexal.
  local package
  for package in vexal vexal-data ${python_module:+python3-vexal}; do
    [ "$package" = vexal ] || echo "drwxr-xr-x share/doc/$package"
    echo "-rw-r--r-- share/doc/$package/changelog.gz"
    echo "-rw-r--r-- share/doc/$package/copyright"
  done
  echo "-rw-r--r-- share/icons/hicolor/scalable/apps/vexal.svg"
  echo "-rw-r--r-- share/man/man1/vexal-cli.1.gz"
  [ "$with_gui" = 1 ] && echo "-rw-r--r-- share/man/man1/vexal.1.gz"
  echo "-rw-r--r-- share/metainfo/io.github.vexal.Vexal.metainfo.xml"
  local file
  for file in "$data"/*; do echo "-rw-r--r-- share/vexal/${file##*/}"; done
}
actual=$(cd "$prefix" && find . -mindepth 1 -printf '%M %P\n' | LC_ALL=C sort)
wanted=$(expected | LC_ALL=C sort)
[ "$actual" = "$wanted" ] || fail "installed tree differs (< installed, > expected):
$(diff <(echo "$actual") <(echo "$wanted"))"

# The installed files are those of the source tree.
for file in "$data"/*; do
  cmp -s "$file" "$prefix/share/vexal/${file##*/}" || fail "share/vexal/${file##*/} differs from $file"
done
grep -qx "Exec=vexal" "$prefix/share/applications/vexal.desktop" || fail "the desktop entry does not start vexal"
grep -qx "Icon=vexal" "$prefix/share/applications/vexal.desktop" || fail "the desktop entry's icon is not vexal"

# The programs and modules load the installed libvexal, the one copy of the library.
. "$(dirname "$0")/private_library.sh"
check_private_library "$prefix" "$version" "$with_gui"
check_one_copy "$prefix" "$version" "$with_gui"
if [ -n "$python_module" ]; then
  . "$(dirname "$0")/python_module.sh"
  check_python_module "$prefix" "$python_module" "$build"
fi

out=$("$prefix/bin/vexal-cli" --version) || fail "the installed vexal-cli does not run"
[ "$out" = "vexal-cli $version" ] || fail "vexal-cli --version printed \"$out\""
echo "installed tree as expected in $prefix"
