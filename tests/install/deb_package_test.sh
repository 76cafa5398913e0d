#!/usr/bin/env bash
# The Debian packages as a user meets them: vexal (the programs), vexal-data
# (the program folder both read) and python3-vexal (the Python package,
# without Qt), built by cpack from the build tree,
# unpacked with dpkg-deb -x into a scratch root (not installed), and run with
# a fresh HOME: the programs and modules load the package's own libvexal,
# the first start copies the installed program folder into
# ~/.local/share/vexal, `mac Fe ka Fe` prints what the build tree prints, the
# desktop program's window comes up painted and closes, Debian's python3
# imports the Python module from the package and reads its program folder,
# and nothing under the unpacked root is written.
#
# Usage: deb_package_test.sh BUILD_DIR WITH_GUI VERSION [PYTHON_MODULE]
# Exit status: 0 passed, 1 failed, 77 skipped (a tool it needs is not installed).
set -uo pipefail
build=$1
with_gui=$2
version=$3
python_module=${4:-}

fail() {
  echo "FAIL: $*" >&2
  exit 1
}
tools=(cpack dpkg-deb dpkg-shlibdeps)
# The desktop program runs on a virtual display.
[ "$with_gui" = 1 ] && tools+=(xvfb-run xdotool import convert)
for tool in "${tools[@]}"; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log" >&2; fail "cpack -G DEB"; }
package=("$work"/out/vexal_*.deb)
[ ${#package[@]} -eq 1 ] && [ -f "${package[0]}" ] || fail "no single vexal_*.deb in $(ls "$work/out")"
deb=${package[0]}
data_deb=$work/out/vexal-data_${version}_all.deb
[ -f "$data_deb" ] || fail "no vexal-data_${version}_all.deb in $(ls "$work/out")"
python_deb=
if [ -n "$python_module" ]; then
  python_deb=("$work"/out/python3-vexal_*.deb)
  [ ${#python_deb[@]} -eq 1 ] && [ -f "${python_deb[0]}" ] || fail "no single python3-vexal_*.deb in $(ls "$work/out")"
  python_deb=${python_deb[0]}
fi
echo "built ${deb##*/} ${data_deb##*/} ${python_deb##*/}"

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = vexal ] || fail "package name $(field Package)"
[ "$(field Version)" = "$version" ] || fail "version $(field Version), not $version"
[ "$(field Section)" = science ] || fail "section $(field Section)"
[ -n "$(field Maintainer)" ] || fail "no maintainer"
[ -n "$(field Description)" ] || fail "no description"
depends=$(field Depends)
echo "Depends: $depends"
for library in libc6 libstdc++6 libqt6core6; do
  [[ ", $depends" == *", $library "* ]] || fail "Depends lacks $library"
done
if [ "$with_gui" = 1 ]; then
  for library in libqt6gui6 libqt6widgets6; do
    [[ ", $depends" == *", $library "* ]] || fail "Depends lacks $library"
  done
fi
[[ "$depends" != *-dev* ]] || fail "Depends names a development package"
[[ ", $depends" == *", vexal-data (= $version)"* ]] || fail "Depends lacks vexal-data (= $version)"
[[ "$depends" != *python3* ]] || fail "the programs' package depends on Python: $depends"
[ "$(dpkg-deb -f "$data_deb" Architecture)" = all ] || fail "vexal-data is not Architecture: all"
[ -z "$(dpkg-deb -f "$data_deb" Depends)" ] || fail "vexal-data depends on $(dpkg-deb -f "$data_deb" Depends)"
# Each package holds its own files: the program folder in vexal-data alone,
# the Python package in python3-vexal alone.
files_of() { dpkg-deb -c "$1" | awk '{print $6}' | grep -v '/$'; }
program_files=$(files_of "$deb")
data_files=$(files_of "$data_deb")
! grep -q '^\./usr/share/vexal/' <<<"$program_files" || fail "the programs' package holds the program folder"
grep -qx '\./usr/share/vexal/ELEMENTS\.DAT' <<<"$data_files" || fail "vexal-data lacks the program folder"
! grep -v -e '^\./usr/share/vexal/' -e '^\./usr/share/doc/vexal-data/' <<<"$data_files" | grep -q . ||
  fail "vexal-data holds files outside its folders"
if [ -n "$python_module" ]; then
  python_depends=$(dpkg-deb -f "$python_deb" Depends)
  echo "python3-vexal Depends: $python_depends"
  for package in "vexal-data (= $version)" "python3 (>=" "python3 (<<" "python3-numpy" "libc6 " "libstdc++6 "; do
    [[ ", $python_depends" == *", $package"* ]] || fail "python3-vexal's Depends lacks $package"
  done
  [[ "$python_depends" != *libqt* && "$python_depends" != *"vexal "* && "$python_depends" != *"vexal," ]] ||
    fail "python3-vexal depends on Qt or on the programs: $python_depends"
  ! grep -q 'dist-packages' <<<"$program_files" || fail "the programs' package holds the Python package"
  [ "$(grep -c '^\./usr/lib/python3/dist-packages/vexal/' <<<"$(files_of "$python_deb")")" = 4 ] ||
    fail "python3-vexal holds $(files_of "$python_deb")"
fi
[[ "$depends" != *libxrl* ]] || fail "Depends names xraylib, which no program of the package links"
# The private library needs neither ldconfig nor a shlibs entry: the control
# part holds no maintainer script, triggers or shlibs file.
control=$(dpkg-deb --ctrl-tarfile "$deb" | tar -t | sed 's|^\./||' | grep -v '^$' | LC_ALL=C sort | tr '\n' ' ')
[ "$control" = "control md5sums " ] || fail "the control part holds $control"
outside=$(dpkg-deb -c "$deb" | awk '{print $6}' | grep -v '^\./$' | grep -v '^\./usr/' || true)
[ -z "$outside" ] || fail "files outside /usr: $outside"

root=$work/root
for unpacked in "$deb" "$data_deb" $python_deb; do
  dpkg-deb -x "$unpacked" "$root" || fail "dpkg-deb -x ${unpacked##*/}"
done
# The unpacked programs and modules load the package's own libvexal from
# usr/lib/vexal/lib, not the build tree's.
. "$(dirname "$0")/private_library.sh"
check_private_library "$root/usr" "$version" "$with_gui"
echo "libvexal.so.$version loaded from the package's usr/lib/vexal/lib"

listing() { (cd "$root" && find . -printf '%M %s %T@ %P\n' | LC_ALL=C sort); }
before=$(listing)

home=$work/home
mkdir -p "$home" "$work/runtime"
chmod 700 "$work/runtime"
as_user() { env -u XDG_DATA_HOME -u VEXAL_PROGRAM_FOLDER HOME="$home" XDG_RUNTIME_DIR="$work/runtime" "$@"; }

as_user "$root/usr/bin/vexal-cli" startup >"$work/startup.out" 2>"$work/startup.err" ||
  fail "vexal-cli startup: $(cat "$work/startup.err")"
[ ! -s "$work/startup.err" ] || fail "vexal-cli startup wrote to standard error: $(cat "$work/startup.err")"
per_user=$home/.local/share/vexal
grep -qxF "Program folder: $per_user/ (new, copied from $root/usr/share/vexal/)" "$work/startup.out" ||
  fail "the start-up log does not name the new per-user folder:
$(cat "$work/startup.out")"
for file in "$root"/usr/share/vexal/*; do
  cmp -s "$file" "$per_user/${file##*/}" || fail "the per-user folder lacks ${file##*/}"
done
for made in CHARGES.DAT DETECTORS.DAT UserData/SRM.DAT; do
  [ -e "$per_user/$made" ] || fail "the first start did not write $made into the per-user folder"
done

as_user "$root/usr/bin/vexal-cli" mac Fe ka Fe >"$work/mac.out" 2>"$work/mac.err" ||
  fail "vexal-cli mac: $(cat "$work/mac.err")"
env -u VEXAL_PROGRAM_FOLDER "$build/bin/vexal-cli" mac Fe ka Fe >"$work/mac.expected" 2>&1 ||
  fail "the build tree's vexal-cli"
cmp -s "$work/mac.out" "$work/mac.expected" || fail "mac Fe ka Fe differs from the build tree's:
$(diff "$work/mac.out" "$work/mac.expected")"
[ ! -s "$work/mac.err" ] || fail "vexal-cli mac wrote to standard error: $(cat "$work/mac.err")"

# The desktop program on the same per-user folder, on a virtual display: its
# main window comes up painted, and File > Exit ends it with status 0. The
# start-up runs before the window is first shown, so a start-up that fails
# shows a message box or ends the program instead.
if [ "$with_gui" = 1 ]; then
  as_user xvfb-run -a -s "-screen 0 1024x640x24" bash -c '
    vexal=$1 picture=$2
    QT_QPA_PLATFORM=xcb "$vexal" >"$picture.out" 2>"$picture.err" &
    pid=$!
    window=$(timeout 60 xdotool search --sync --onlyvisible --name "^Vexal \(Calculate" | head -1)
    if [ -z "$window" ]; then
      kill $pid
      echo "its main window did not come up: $(cat "$picture.err")"
      exit 1
    fi
    import -window "$window" "$picture" || { kill $pid; echo "no picture of its window"; exit 1; }
    xdotool windowfocus --sync "$window" key alt+f && sleep 0.5 && xdotool key x
    timeout 30 tail --pid=$pid -f /dev/null || { kill $pid; echo "File > Exit did not end it"; exit 1; }
    wait $pid || { echo "it ended with status $?: $(cat "$picture.err")"; exit 1; }
  ' vexal-window "$root/usr/bin/vexal" "$work/window.png" >"$work/vexal.log" 2>&1 ||
    fail "vexal: $(cat "$work/vexal.log")"
  # The design labels and the grid's heading row are light grey (192, 192, 192):
  # about a tenth of the window.
  grey=$(convert "$work/window.png" -fill black +opaque "rgb(192,192,192)" -fill white -opaque "rgb(192,192,192)" \
    -format "%[fx:mean]" info:)
  awk -v share="$grey" 'BEGIN { exit !(share > 0.05) }' || fail "vexal's window is not painted (light grey share $grey)"
fi

if [ -n "$python_module" ]; then
  . "$(dirname "$0")/python_module.sh"
  HOME=$home check_python_module "$root/usr" "$python_module" "$build"
  echo "the Python module imported from the package and read $root/usr/share/vexal"
fi

after=$(listing)
[ "$before" = "$after" ] || fail "the unpacked root was written to:
$(diff <(echo "$before") <(echo "$after"))"
echo "package unpacked and run: per-user folder made, results as in the build tree, root untouched"
