#!/usr/bin/env bash
# The real desktop program under Xvfb, driven like a user with xdotool: on a
# scratch copy of the program folder with DebugMode=1 (so every log line also
# goes to the disk log vexal.OUT, written at each dump), type Fe / ka / Fe /
# 15 into the boxes and press Enter in the last one ("Calculate MAC"), then
# Tab twice to "Calculate Range" and press Enter on it, and read the disk log.
#
# Usage: window_e2e.sh VEXAL_EXECUTABLE PROGRAM_FOLDER
# Exit status: 0 passed, 1 failed, 77 skipped (no xvfb-run, xauth or xdotool).
set -uo pipefail

readonly kCaption="Vexal (Calculate Mass Absorption Coefficients Using ABSORB)"
readonly kGridHeadings="  Element    X-ray   Absorb   Energy    Photo  Elastic  Inelast    Total"
readonly kGridRow="       Fe       ka       Fe   6.4039 6.83e+01 2.01e+00 6.32e-02 7.03e+01"
readonly kRangeHeading="McMaster MAC +-100 eV Range"
readonly kFirstEnergy="Energy=  6.30390 Angstrom=  1.96680 MAC=  73.5568"
readonly kLastEnergy="Energy=  6.50390 Angstrom=  1.90632 MAC=  67.3060"
readonly kRangeLines=201

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# Waits up to $1 seconds for the command after it to succeed.
wait_for() {
  local seconds=$1
  shift
  local tries=$((seconds * 10))
  until "$@"; do
    ((--tries > 0)) || return 1
    sleep 0.1
  done
}

# The disk log as lines without their CR.
log_lines() { tr -d '\r' <"$folder/vexal.OUT"; }

# The number of lines of the disk log that are exactly $1.
count_line() { log_lines | grep -cxF -- "$1"; }

# Inside the virtual display: start the window, type and click, end it.
drive_window() {
  export XDG_RUNTIME_DIR="$folder/runtime"
  mkdir -p -m 700 "$XDG_RUNTIME_DIR"
  "$folder/vexal" 2>"$folder/stderr.txt" &
  pid=$!
  trap 'kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null' EXIT

  local wid=""
  find_window() { wid=$(xdotool search --name "^$(printf '%s' "$kCaption" | sed 's/[()]/\\&/g')\$" 2>/dev/null | head -1) && [ -n "$wid" ]; }
  wait_for 20 find_window || fail "the window \"$kCaption\" did not appear"
  # The start-up has ended when its last line has reached the disk log.
  started() { grep -qsF "Press the F1 key" "$folder/vexal.OUT"; }
  wait_for 20 started || fail "the start-up did not log its welcome lines"

  local WIDTH HEIGHT
  eval "$(xdotool getwindowgeometry --shell "$wid" | grep -E '^(WIDTH|HEIGHT)=')"
  # Design positions in twips, 15 twips a pixel at 96 dpi, relative to the
  # controls' area below the menu bar. The design height of the controls'
  # area is 5055 - 345 - 120 twips; a window of exactly that height holds its
  # menu bar inside it, at the design height of 255 twips (the clicks aim at
  # the controls' centres, which leaves room for a menu bar a few pixels taller).
  local menu=$((HEIGHT - (5055 - 345 - 120) / 15))
  ((menu > 0)) || menu=$((255 / 15))
  at() { echo $(($1 / 15)) $((menu + $2 / 15)); }  # the pixel of a design point

  click() {
    # shellcheck disable=SC2046
    xdotool mousemove --window "$wid" $(at "$1" "$2") click 1
    sleep 0.2
  }
  type_into() {  # the centre of a box, its text replaced by $3
    click "$1" "$2"
    xdotool key ctrl+a
    xdotool type --delay 30 "$3"
    sleep 0.2
  }
  type_into $((600 + 1575 / 2)) $((360 + 300 / 2)) Fe    # ComboElement
  type_into $((2280 + 1455 / 2)) $((360 + 300 / 2)) ka   # ComboXRay
  type_into $((4080 + 1575 / 2)) $((360 + 300 / 2)) Fe   # ComboAbsorber
  type_into $((6000 + 1215 / 2)) $((360 + 285 / 2)) 15   # TextKeV

  xdotool key Return                                     # in TextKeV: "Calculate MAC"
  # The next tick of the 500 ms log timer writes the result.
  wait_for 15 grep -qF "$kGridRow" "$folder/vexal.OUT" ||
    fail "no result line in the disk log after Enter in the KeV box; it ends with:$(echo; log_lines | tail -5)"

  xdotool key Tab Tab Return                             # past Command1 to CommandCalculateRange
  range_logged() { [ "$(log_lines | grep -c '^Energy= ')" -ge "$kRangeLines" ]; }
  wait_for 15 range_logged || fail "the range did not reach the disk log after Enter on \"Calculate Range\""
  sleep 0.6  # one more timer tick: nothing more may come
}

# The disk log holds the request's two lines once, and the range block once:
# its heading, a blank line, 201 energies and nothing else between them.
check_disk_log() {
  local n
  n=$(count_line "$kGridHeadings"); [ "$n" = 1 ] || fail "the grid headings are in the disk log $n times, not once"
  n=$(count_line "$kGridRow"); [ "$n" = 1 ] || fail "the result line for Fe ka in Fe at 15 kV is in the disk log $n times, not once"
  log_lines | grep -A1 -xF -- "$kGridHeadings" | tail -1 | grep -qxF -- "$kGridRow" ||
    fail "the result line does not follow the grid headings"
  n=$(count_line "$kRangeHeading"); [ "$n" = 1 ] || fail "the range heading is in the disk log $n times, not once"

  local block
  block=$(log_lines | awk -v heading="$kRangeHeading" 'found || $0 == heading { found = 1; print }')
  [ "$(sed -n 2p <<<"$block")" = "" ] || fail "no blank line under the range heading"
  local energies
  energies=$(sed -n "3,$((kRangeLines + 2))p" <<<"$block")
  n=$(grep -c '^Energy= ' <<<"$energies"); [ "$n" = "$kRangeLines" ] ||
    fail "the range block holds $n \"Energy= \" lines in a row, not $kRangeLines"
  [ "$(head -1 <<<"$energies")" = "$kFirstEnergy" ] || fail "first range line: \"$(head -1 <<<"$energies")\""
  [ "$(tail -1 <<<"$energies")" = "$kLastEnergy" ] || fail "last range line: \"$(tail -1 <<<"$energies")\""
  n=$(log_lines | grep -c '^Energy= '); [ "$n" = "$kRangeLines" ] ||
    fail "the disk log holds $n \"Energy= \" lines, not $kRangeLines"
}

if [ "${1:-}" = --inside ]; then
  folder=$2
  drive_window
  exit 0
fi

[ $# = 2 ] || { echo "usage: $0 VEXAL_EXECUTABLE PROGRAM_FOLDER" >&2; exit 2; }
vexal=$1
data=$2
for tool in xvfb-run xauth xdotool; do
  command -v "$tool" >/dev/null ||
    { echo "SKIP: $tool is not installed; scripts/install-deps.sh installs it (packages xvfb, xauth, xdotool)"; exit 77; }
done
[ -x "$vexal" ] || fail "no program at $vexal"

folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
cp "$data"/* "$folder/" && cp "$vexal" "$folder/vexal" || fail "cannot copy the program folder"
sed -i 's/^DebugMode=[^\r]*/DebugMode=1/' "$folder/TESSERIN.INI"
grep -q '^DebugMode=1' "$folder/TESSERIN.INI" || fail "no DebugMode key in $data/TESSERIN.INI"

# xvfb-run ends its X server when the script inside ends; timeout ends both
# should the window hang.
timeout --kill-after=5 90 xvfb-run -a -s "-screen 0 1024x640x24 -dpi 96" bash "$0" --inside "$folder"
status=$?
[ -s "$folder/stderr.txt" ] && { echo "vexal wrote to standard error:"; cat "$folder/stderr.txt"; } >&2
[ "$status" = 0 ] || fail "the window run ended with status $status"
check_disk_log
echo "PASS: Fe ka in Fe at 15 kV: the result line and the $kRangeLines-line range reached the disk log once each"
