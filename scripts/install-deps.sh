#!/usr/bin/env bash
# Installs the Debian packages that building, testing and regenerating the
# data files need. Idempotent: installs only what is missing, and runs
# `apt-get update` once, only when something must be installed.
set -euo pipefail

packages=(
  g++ cmake ninja-build pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev
  # The core's vector instructions (exp and log of many numbers at once).
  libhwy-dev
  # vexal-cli: its command-line parser and JSON writer (header-only).
  libcli11-dev nlohmann-json3-dev
  # The desktop program: Qt 6 Widgets.
  qt6-base-dev
  # Its plot window: Qt Charts (whose CMake package needs Qt's OpenGL one) and SVG export.
  qt6-charts-dev libqt6opengl6-dev qt6-svg-dev
  # Its window tests on a virtual display, the screenshot and the desktop entry check.
  xvfb xauth xdotool imagemagick fonts-dejavu-core desktop-file-utils
  # The light and dark desktop themes of the screenshots (GTK's Adwaita through
  # Qt's GTK platform theme), and a window manager that places windows.
  qt6-gtk-platformtheme openbox
  # Where the windows are, for the placement test: xwininfo, xprop, xdpyinfo.
  x11-utils
  # Installing and packaging: the Debian package (dpkg-shlibdeps, and file, with
  # which cpack finds the executables), the AppStream and manual page checks.
  dpkg-dev file appstream man-db groff-base
  # The package's own check: lintian on the built .deb.
  lintian
  # Reference data: sources of the data generator and peers of the accuracy tests.
  libxrl-dev python3-xraylib python3-xraydb libxray-absorption-perl
  # The Python module (pybind11, for Debian's python3), its tests and its example.
  pybind11-dev python3-dev python3-numpy python3-pytest python3-matplotlib python3-pandas
  # The fuzz build: clang with the libFuzzer and sanitizer runtimes.
  clang libclang-rt-14-dev
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
echo "Installing: ${missing[*]}"
"${sudo_cmd[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
