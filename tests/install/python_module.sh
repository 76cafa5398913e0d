# Sourced by install_test.sh and deb_package_test.sh, which define fail().
#
# check_python_module ROOT MODULE BUILD_DIR
#   ROOT is an installed prefix (or the unpacked package's usr/), MODULE the
#   extension's file name in the package vexal. The extension holds its own
#   copy of the core: it links no libvexal and no Qt and has no RPATH, so a
#   link to the package loads as it is. Debian's python3, given ROOT's
#   lib/python3/dist-packages (or a folder holding a link to the package),
#   imports it from there; with an empty home folder it reads ROOT's
#   share/vexal on its own (VEXAL_PROGRAM_FOLDER unset), as vexal-cli's start
#   would copy it, and gives what the build tree's module gives.
check_python_module() {
  local root=$1 module=$2 build=$3
  local site=$root/lib/python3/dist-packages
  [ -f "$site/vexal/$module" ] || fail "the Python extension is not in $site/vexal"
  local dynamic
  dynamic=$(readelf -d "$site/vexal/$module") || fail "readelf -d $module"
  ! grep -Eq "Shared library: \[(libvexal|libQt)" <<<"$dynamic" || fail "$module links libvexal or Qt:
$(grep -F "Shared library:" <<<"$dynamic")"
  ! grep -Eq '\((RPATH|RUNPATH)\)' <<<"$dynamic" || fail "$module has an RPATH"
  local script='import vexal
print(vexal.__file__)
print(vexal.program_folder())
print(vexal.__version__)
print(repr(vexal.mac("Fe2O3", [0.5, 6.4, 8.0], method="mac30")), vexal.mac_parts("Fe", 6.4))
print(vexal.compare("O", "ka", "Fe2O3"))'
  local home linked got expected
  home=$(mktemp -d)
  linked=$(mktemp -d)
  ln -s "$site/vexal" "$linked/vexal"
  got=$(cd / && env -u VEXAL_PROGRAM_FOLDER -u XDG_DATA_HOME HOME="$home" PYTHONPATH="$site" \
    /usr/bin/python3 -c "$script" 2>&1) || fail "the installed module does not import: $got"
  local through_link
  through_link=$(cd / && env -u VEXAL_PROGRAM_FOLDER -u XDG_DATA_HOME HOME="$home" PYTHONPATH="$linked" \
    /usr/bin/python3 -c "$script" 2>&1) || fail "the module does not import through a link: $through_link"
  expected=$(cd / && env -u VEXAL_PROGRAM_FOLDER PYTHONPATH="$build/python" /usr/bin/python3 -c "$script" 2>&1) ||
    fail "the build tree's module: $expected"
  rm -rf "$home" "$linked"
  [ "$(sed -n 1p <<<"$got")" = "$site/vexal/__init__.py" ] ||
    fail "python3 imported $(sed -n 1p <<<"$got"), not $site/vexal/__init__.py"
  [ "$(sed -n 2p <<<"$got")" = "$(realpath "$root/share/vexal")/" ] ||
    fail "the installed module reads $(sed -n 2p <<<"$got"), not $root/share/vexal/"
  [ "$(sed -n '2,$p' <<<"$through_link")" = "$(sed -n '2,$p' <<<"$got")" ] ||
    fail "through a link the module reads $(sed -n 2p <<<"$through_link")"
  [ "$(sed -n '3,$p' <<<"$got")" = "$(sed -n '3,$p' <<<"$expected")" ] || fail "the installed module's results differ:
$(diff <(sed -n '3,$p' <<<"$got") <(sed -n '3,$p' <<<"$expected"))"
}
