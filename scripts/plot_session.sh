#!/usr/bin/env bash
# The desktop program on a virtual screen with a window manager (openbox), as
# an analyst meets it: "Calculate MAC" for O ka in Fe (with two records of
# the analyst's own in EMPMAC.DAT beside the literature's), then View > MAC
# Plot. Takes a picture of the whole screen and prints where the windows are,
# in screen pixels, frames included:
#   screen W H
#   main X Y W H CONTROLS_BOTTOM     (the bottom of the boxes and buttons)
#   plot X Y W H
# On a scratch copy of the shipped program folder. Needs a build and the
# packages xvfb, xauth, xdotool, openbox, x11-utils and imagemagick
# (scripts/install-deps.sh); a theme needs qt6-gtk-platformtheme.
#
# Usage: scripts/plot_session.sh BUILD OUT.png WIDTHxHEIGHT [SCALE [light|dark]]
#   scripts/plot_session.sh build docs/plot-1024x768-light.png 1024x768 1 light
set -euo pipefail
cd "$(dirname "$0")/.."
[ $# -ge 3 ] || { echo "usage: $0 BUILD OUT.png WIDTHxHEIGHT [SCALE [light|dark]]" >&2; exit 2; }
build=$1
out=$2
screen=$3
scale=${4:-1}
theme=${5:-}
for file in vexal vexal-plot.so; do
  [ -e "$build/bin/$file" ] || { echo "no $build/bin/$file: build first" >&2; exit 1; }
done
case "$theme" in
  "") ;;
  light) export QT_QPA_PLATFORMTHEME=gtk3 GTK_THEME=Adwaita ;;
  dark) export QT_QPA_PLATFORMTHEME=gtk3 GTK_THEME=Adwaita:dark ;;
  *) echo "unknown theme \"$theme\": light or dark" >&2; exit 2 ;;
esac
[ "$scale" = 1 ] || export QT_SCALE_FACTOR="$scale"

folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
cp data/* "$folder/"
cp "$build/bin/vexal" "$build/bin/vexal-plot.so" "$folder/"
printf 'O,ka,Fe,4100,our SX100\r\nO,ka,Fe,3990.5,"Smith, 1999"\r\n' >>"$folder/EMPMAC.DAT"
mkdir -p "$(dirname "$out")"

export SESSION_FOLDER="$folder" SESSION_OUT="$(realpath -m "$out")" SESSION_SCALE="$scale"
timeout --kill-after=5 120 xvfb-run -a -s "-screen 0 ${screen}x24 -dpi 96" bash -c '
  set -euo pipefail
  export XDG_RUNTIME_DIR=$(mktemp -d)
  openbox >/dev/null 2>&1 &
  wm=$!
  sleep 1
  "$SESSION_FOLDER/vexal" 2>"$SESSION_FOLDER/stderr.txt" &
  pid=$!
  trap "kill $pid $wm 2>/dev/null || true" EXIT
  find_window() {
    local wid=""
    for _ in $(seq 150); do
      wid=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1) && [ -n "$wid" ] && break
      sleep 0.1
    done
    [ -n "$wid" ] || { echo "the window \"$1\" did not appear" >&2; exit 1; }
    echo "$wid"
  }
  # A window frame: x y width height, from the client area and the extents openbox gives it.
  frame() {
    local x y w h l r t b
    eval "$(xwininfo -id "$1" | awk -F: "/Absolute upper-left X/{print \"x=\"\$2} /Absolute upper-left Y/{print \"y=\"\$2} /^ *Width/{print \"w=\"\$2} /^ *Height/{print \"h=\"\$2}" | tr -d " ")"
    read -r l r t b < <(xprop -id "$1" _NET_FRAME_EXTENTS | sed "s/.*= //; s/,//g")
    echo $((x - ${l:-0})) $((y - ${t:-0})) $((w + ${l:-0} + ${r:-0})) $((h + ${t:-0} + ${b:-0}))
  }
  main=$(find_window "^Vexal \(Calculate")
  sleep 1.5
  eval "$(xdotool getwindowgeometry --shell "$main")"
  # Design positions in twips, 15 a logical pixel, times the scale; the
  # controls sit below the menu bar, 4335 twips high together.
  px() { awk -v t="$1" -v s="$SESSION_SCALE" "BEGIN { printf \"%d\", t / 15 * s }"; }
  menu=$(( HEIGHT - $(px 4335) ))
  xdotool mousemove --window "$main" $(px 1200) $(( menu + $(px 510) )) click 1
  sleep 0.3
  xdotool key ctrl+a type O
  xdotool mousemove --window "$main" $(px 8580) $(( menu + $(px 240) )) click 1
  sleep 0.8
  xdotool windowfocus --sync "$main" key alt+v
  sleep 0.5
  xdotool key p
  plot=$(find_window "^Vexal MAC Plot$")
  sleep 2
  read -r sw sh < <(xdpyinfo | awk "/dimensions:/{split(\$2, d, \"x\"); print d[1], d[2]}")
  echo "screen $sw $sh"
  read -r mx my mw mh < <(frame "$main")
  top=$(xwininfo -id "$main" | awk -F: "/Absolute upper-left Y/{print \$2}" | tr -d " ")
  echo "main $mx $my $mw $mh $(( top + menu + $(px 735) ))"
  echo "plot $(frame "$plot")"
  xdotool mousemove --window "$plot" $(( $(px 4200) )) $(( $(px 3600) ))
  sleep 1
  import -window root "$SESSION_OUT"
'
[ -s "$folder/stderr.txt" ] && { echo "vexal wrote to standard error:"; cat "$folder/stderr.txt"; } >&2
exit 0
