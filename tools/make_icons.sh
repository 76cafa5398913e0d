#!/usr/bin/env bash
# Draws the window icons in assets/icons/ from the SVG sources in assets/, so
# that the program needs no SVG renderer at run time. Needs rsvg-convert
# (Debian package librsvg2-bin). Run it after changing an SVG.
set -euo pipefail
cd "$(dirname "$0")/.."
for name in vexal tesserin; do
  for size in 16 32 48 64; do
    rsvg-convert -w "$size" -h "$size" "assets/$name.svg" -o "assets/icons/$name-$size.png"
  done
done
