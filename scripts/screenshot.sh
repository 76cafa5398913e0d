#!/usr/bin/env bash
# Makes docs/screenshot.png: the window under Xvfb after "Calculate MAC" and
# "Calculate Range" for Fe ka in Fe, on a scratch copy of the shipped program
# folder. Needs a build (scripts/run.sh or scripts/test.sh) and the packages
# xvfb, xauth, xdotool and imagemagick (scripts/install-deps.sh).
#
# Usage: scripts/screenshot.sh [BUILD [OUT [light|dark]]]
# With a theme, the window takes the desktop palette of GTK's Adwaita theme,
# light or dark (package qt6-gtk-platformtheme):
#   scripts/screenshot.sh build docs/window_light.png light
#   scripts/screenshot.sh build docs/window_dark.png dark
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
out=${2:-docs/screenshot.png}
theme=${3:-}
[ -x "$build/bin/vexal" ] || { echo "no $build/bin/vexal: build first" >&2; exit 1; }
case "$theme" in
  "") ;;
  light) export QT_QPA_PLATFORMTHEME=gtk3 GTK_THEME=Adwaita ;;
  dark) export QT_QPA_PLATFORMTHEME=gtk3 GTK_THEME=Adwaita:dark ;;
  *) echo "unknown theme \"$theme\": light or dark" >&2; exit 2 ;;
esac

folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
cp data/* "$folder/"
cp "$build/bin/vexal" "$folder/"
mkdir -p "$(dirname "$out")"

export VEXAL_SHOT_FOLDER="$folder" VEXAL_SHOT_OUT="$(realpath -m "$out")"
xvfb-run -a -s "-screen 0 1024x640x24 -dpi 96" bash -c '
  set -euo pipefail
  export XDG_RUNTIME_DIR=$(mktemp -d)
  "$VEXAL_SHOT_FOLDER/vexal" &
  pid=$!
  wid=""
  for _ in $(seq 100); do
    wid=$(xdotool search --name "^Vexal \(Calculate" 2>/dev/null | head -1) && [ -n "$wid" ] && break
    sleep 0.1
  done
  [ -n "$wid" ] || { echo "the window did not appear" >&2; kill $pid; exit 1; }
  sleep 1
  eval "$(xdotool getwindowgeometry --shell "$wid")"
  # Design positions at 96 dpi: 15 twips a pixel; the controls sit below the menu bar.
  click() { xdotool mousemove --window "$wid" "$1" "$2" click 1; sleep 0.5; }
  menu=$(( HEIGHT - 4335 / 15 ))
  click $(( (600 + 600) / 15 )) $(( menu + (360 + 150) / 15 ))     # the element box
  xdotool key ctrl+a type Fe
  sleep 0.3
  click $(( (7680 + 900) / 15 )) $(( menu + (480 + 120) / 15 ))   # Calculate Range
  click $(( (7680 + 900) / 15 )) $(( menu + (120 + 120) / 15 ))   # Calculate MAC
  sleep 1.5
  import -window "$wid" "$VEXAL_SHOT_OUT"
  kill $pid
  wait $pid || true
'
echo "wrote $out"
