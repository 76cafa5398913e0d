#!/usr/bin/env bash
# Makes docs/plot_window.png: the MAC plot window under Xvfb, opened from the
# main window's View menu after "Calculate MAC" for Si ka in Fe, showing
# diopside (CaMgSi2O6) from 0.5 to 20 keV with the pointer over the plot: four
# edges, the line marker and its comparison with the Si K edge 99 eV above the
# line highlighted. On a scratch copy of the shipped program folder. Needs a
# build (scripts/run.sh or scripts/test.sh) and the packages xvfb, xauth,
# xdotool and imagemagick (scripts/install-deps.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
out=${2:-docs/plot_window.png}
for file in vexal vexal-plot.so; do
  [ -e "$build/bin/$file" ] || { echo "no $build/bin/$file: build first" >&2; exit 1; }
done

folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
cp data/* "$folder/"
cp "$build/bin/vexal" "$build/bin/vexal-plot.so" "$folder/"
mkdir -p "$(dirname "$out")"

export VEXAL_SHOT_FOLDER="$folder" VEXAL_SHOT_OUT="$(realpath -m "$out")"
xvfb-run -a -s "-screen 0 1280x900x24 -dpi 96" bash -c '
  set -euo pipefail
  export XDG_RUNTIME_DIR=$(mktemp -d)
  "$VEXAL_SHOT_FOLDER/vexal" &
  pid=$!
  trap "kill $pid 2>/dev/null || true" EXIT
  find_window() {
    local wid=""
    for _ in $(seq 100); do
      wid=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1) && [ -n "$wid" ] && break
      sleep 0.1
    done
    [ -n "$wid" ] || { echo "the window \"$1\" did not appear" >&2; exit 1; }
    echo "$wid"
  }
  main=$(find_window "^Vexal \(Calculate")
  sleep 1
  eval "$(xdotool getwindowgeometry --shell "$main")"
  # Design positions at 96 dpi: 15 twips a pixel; the controls sit below the menu bar.
  menu=$(( HEIGHT - 4335 / 15 ))
  xdotool mousemove --window "$main" $(( (600 + 600) / 15 )) $(( menu + (360 + 150) / 15 )) click 1
  sleep 0.3
  xdotool key ctrl+a type Si
  xdotool mousemove --window "$main" $(( (7680 + 900) / 15 )) $(( menu + (120 + 120) / 15 )) click 1
  sleep 0.5
  # View, then MAC Plot: the menu bar item sits right of File, Method and Output.
  xdotool windowfocus --sync "$main" key alt+v
  sleep 0.5
  xdotool key p
  plot=$(find_window "^Vexal MAC Plot$")
  sleep 1
  xdotool windowmove --sync "$plot" 0 0 windowsize --sync "$plot" 1200 760 windowfocus --sync "$plot"
  sleep 0.5
  typeinto() { xdotool key "$1" ctrl+a; xdotool type "$2"; xdotool key Return; sleep 0.5; }
  typeinto alt+a CaMgSi2O6
  typeinto alt+f 0.5
  typeinto alt+t 20
  sleep 0.5
  # The pointer over the plot, at about 12 keV.
  xdotool mousemove --window "$plot" 760 300
  sleep 1
  import -window "$plot" "$VEXAL_SHOT_OUT"
'
echo "wrote $out"
