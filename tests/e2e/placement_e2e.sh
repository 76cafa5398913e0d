#!/usr/bin/env bash
# Where the plot window opens on a real desktop (Xvfb with openbox), at the
# screen sizes and scales analysts use: scripts/plot_session.sh opens it
# after "Calculate MAC" and says where the windows are; here each frame must
# lie on the screen and the plot window must leave the main window's boxes
# and buttons visible (at a scale of 1, the whole main window).
#
# Usage: placement_e2e.sh BUILD_DIR
# Exit status: 0 passed, 1 failed, 77 skipped (a tool missing).
set -uo pipefail
build=$1
here=$(cd "$(dirname "$0")" && pwd)
session="$here/../../scripts/plot_session.sh"
for tool in xvfb-run xauth xdotool openbox xwininfo xprop xdpyinfo import; do
  command -v "$tool" >/dev/null ||
    { echo "SKIP: $tool is not installed (scripts/install-deps.sh installs it)"; exit 77; }
done

failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

# Whether rectangles x y w h and X Y W H overlap.
overlap() { (($1 < $5 + $7 && $5 < $1 + $3 && $2 < $6 + $8 && $6 < $2 + $4)); }

shots=$(mktemp -d)
trap 'rm -rf "$shots"' EXIT
for setting in "1024x768 1" "1280x800 1" "1600x1000 1" "1600x1000 2"; do
  read -r size scale <<<"$setting"
  report=$(bash "$session" "$build" "$shots/shot.png" "$size" "$scale" 2>&1)
  read -r _ sw sh < <(grep '^screen ' <<<"$report")
  read -r _ mx my mw mh controls < <(grep '^main ' <<<"$report")
  read -r _ px py pw ph < <(grep '^plot ' <<<"$report")
  [ -n "${ph:-}" ] && [ -n "${controls:-}" ] || { fail "$setting: no window report:"$'\n'"$report"; continue; }
  echo "$setting: main $mx,$my ${mw}x$mh (controls to $controls), plot $px,$py ${pw}x$ph"
  for window in "main $mx $my $mw $mh" "plot $px $py $pw $ph"; do
    read -r name x y w h <<<"$window"
    ((x >= 0 && y >= 0 && x + w <= sw && y + h <= sh)) || fail "$setting: the $name window reaches off the ${sw}x$sh screen"
  done
  overlap "$px" "$py" "$pw" "$ph" "$mx" "$my" "$mw" $((controls - my)) &&
    fail "$setting: the plot window covers the main window's boxes and buttons"
  if [ "$scale" = 1 ]; then
    overlap "$px" "$py" "$pw" "$ph" "$mx" "$my" "$mw" "$mh" && fail "$setting: the plot window covers the main window"
  fi
  grep -q "wrote to standard error" <<<"$report" && fail "$setting: $report"
done
((failures == 0)) || exit 1
echo "PASS: the plot window opened on the screen, clear of the main window's controls, at every size and scale"
