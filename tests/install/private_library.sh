# Sourced by install_test.sh and deb_package_test.sh, which define fail().
#
# check_private_library ROOT VERSION WITH_GUI
#   ROOT is an installed prefix (or the unpacked package's usr/). The programs
#   and the plot modules under it load the one libvexal shipped in
#   ROOT/lib/vexal/lib, named by its release, through an RPATH relative to
#   their own folder: ldd resolves it to that file, wherever ROOT lies, and
#   never to the build tree's. None of them links xraylib, a peer of the
#   tests alone.
check_private_library() {
  local root=$1 version=$2 with_gui=$3
  local soname=libvexal.so.$version
  local library=$root/lib/vexal/lib/$soname
  [ -f "$library" ] && [ ! -L "$library" ] || fail "$library is not there"
  local dynamic
  dynamic=$(readelf -d "$library") || fail "readelf -d $library"
  grep -qF "Library soname: [$soname]" <<<"$dynamic" || fail "the soname of $library is not $soname:
$dynamic"
  ! grep -Eq '\((RPATH|RUNPATH)\)' <<<"$dynamic" || fail "$library has an RPATH of its own"

  local -A runpath=([bin/vexal-cli]='$ORIGIN/../lib/vexal/lib')
  if [ "$with_gui" = 1 ]; then
    runpath[bin/vexal]='$ORIGIN/../lib/vexal/lib'
    runpath[lib/vexal/modules/vexal-plot.so]='$ORIGIN/../lib'
    runpath[lib/vexal/modules/vexal-cli-plot.so]='$ORIGIN/../lib'
  fi
  local file resolved
  for file in "${!runpath[@]}"; do
    dynamic=$(readelf -d "$root/$file") || fail "readelf -d $file"
    grep -qF "Shared library: [$soname]" <<<"$dynamic" || fail "$file does not link $soname"
    ! grep -qF "Shared library: [libxrl" <<<"$dynamic" || fail "$file links xraylib:
$(grep -F "Shared library:" <<<"$dynamic")"
    [ "$(grep -E '\((RPATH|RUNPATH)\)' <<<"$dynamic" | sed 's/.*: \[\(.*\)\]$/\1/')" = "${runpath[$file]}" ] ||
      fail "the RPATH of $file is not ${runpath[$file]}:
$(grep -E '\((RPATH|RUNPATH)\)' <<<"$dynamic")"
    resolved=$(ldd "$root/$file" | awk -v name="$soname" '$1 == name { print $3 }')
    [ -n "$resolved" ] && [ "$(realpath "$resolved")" = "$(realpath "$library")" ] ||
      fail "$file loads $soname from \"$resolved\", not from $library:
$(ldd "$root/$file")"
  done
}

# check_one_copy ROOT VERSION WITH_GUI
#   The library's code is in libvexal alone: no executable or module under
#   ROOT (unstripped, as `cmake --install` leaves them) defines a function
#   that libvexal exports, as a copy of the library linked in would. (The
#   Python extension holds its own copy of the core: python_module.sh.)
check_one_copy() {
  local root=$1 version=$2 with_gui=$3
  local exported
  exported=$(nm -D --defined-only "$root/lib/vexal/lib/libvexal.so.$version" | awk '$2 == "T" { print $3 }' |
    LC_ALL=C sort -u)
  [ "$(wc -l <<<"$exported")" -ge 100 ] || fail "libvexal exports only $(wc -l <<<"$exported") functions"
  local -A entry=([bin/vexal-cli]=main)
  if [ "$with_gui" = 1 ]; then
    entry[bin/vexal]=main
    entry[lib/vexal/modules/vexal-plot.so]=VexalCreatePlotWindow
    entry[lib/vexal/modules/vexal-cli-plot.so]=VexalCliWritePlot
  fi
  local file defined copies
  for file in "${!entry[@]}"; do
    defined=$(nm --defined-only "$root/$file" | awk '$2 == "T" || $2 == "t" { print $3 }' | LC_ALL=C sort -u)
    grep -qx "${entry[$file]}" <<<"$defined" || fail "$file has no symbol table to check (no ${entry[$file]})"
    copies=$(LC_ALL=C comm -12 <(echo "$exported") <(echo "$defined"))
    [ -z "$copies" ] || fail "$file defines $(wc -l <<<"$copies") of libvexal's functions itself, e.g.
$(head -n 5 <<<"$copies" | c++filt)"
  done
}
