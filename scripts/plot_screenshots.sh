#!/usr/bin/env bash
# Makes the plot window's screenshots in docs/: the whole screen after
# "Calculate MAC" for O ka in Fe and View > MAC Plot (scripts/plot_session.sh),
# on a 1024x768 screen and on a 1600x1000 one at a scale of 2, each on a
# light and a dark desktop.
#
# Usage: scripts/plot_screenshots.sh [BUILD]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
for theme in light dark; do
  scripts/plot_session.sh "$build" "docs/plot-1024x768-$theme.png" 1024x768 1 "$theme"
  scripts/plot_session.sh "$build" "docs/plot-1600x1000-scale2-$theme.png" 1600x1000 2 "$theme"
done
echo "wrote docs/plot-1024x768-{light,dark}.png and docs/plot-1600x1000-scale2-{light,dark}.png"
