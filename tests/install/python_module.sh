# Sourced by install_test.sh and deb_package_test.sh, which define fail().
#
# check_python_module ROOT MODULE BUILD_DIR
#   ROOT is an installed prefix (or the unpacked package's usr/), MODULE the
#   Python module's file name. Debian's python3, given ROOT's
#   lib/python3/dist-packages, imports the module from there; it reads ROOT's
#   share/vexal on its own (VEXAL_PROGRAM_FOLDER unset) and gives what the
#   build tree's module gives.
check_python_module() {
  local root=$1 module=$2 build=$3
  local site=$root/lib/python3/dist-packages
  [ -f "$site/$module" ] || fail "the Python module is not in $site"
  local script='import vexal
print(vexal.__file__)
print(vexal.program_folder())
print(repr(vexal.mac("Fe2O3", [0.5, 6.4, 8.0], method="mac30")), vexal.mac_parts("Fe", 6.4))
print(vexal.compare("O", "ka", "Fe2O3"))'
  local got expected
  got=$(cd / && env -u VEXAL_PROGRAM_FOLDER PYTHONPATH="$site" /usr/bin/python3 -c "$script" 2>&1) ||
    fail "the installed module does not import: $got"
  expected=$(cd / && env -u VEXAL_PROGRAM_FOLDER PYTHONPATH="$build/python" /usr/bin/python3 -c "$script" 2>&1) ||
    fail "the build tree's module: $expected"
  [ "$(sed -n 1p <<<"$got")" = "$site/$module" ] || fail "python3 imported $(sed -n 1p <<<"$got"), not $site/$module"
  [ "$(sed -n 2p <<<"$got")" = "$(realpath "$root/share/vexal")/" ] ||
    fail "the installed module reads $(sed -n 2p <<<"$got"), not $root/share/vexal/"
  [ "$(sed -n '3,$p' <<<"$got")" = "$(sed -n '3,$p' <<<"$expected")" ] || fail "the installed module's results differ:
$(diff <(sed -n '3,$p' <<<"$got") <(sed -n '3,$p' <<<"$expected"))"
}
