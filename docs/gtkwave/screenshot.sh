#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Makes docs/gtkwave/trace.png, the README's picture of a dumped trace of records: the example
# program examples/trace.cpp writes the dump, GTKWave shows it in a virtual X display, and
# ImageMagick's `import` takes the picture.
#
#   docs/gtkwave/screenshot.sh [BUILD]   BUILD defaults to build/default, which must have the
#                                        `trace` example built (cmake --build build/default)
#
# Needs the Debian packages gtkwave, xvfb, xauth and imagemagick.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
build="${1:-build/default}"
for tool in gtkwave xvfb-run import; do
  command -v "$tool" >/dev/null || { echo "screenshot.sh: $tool is missing (apt-get install gtkwave xvfb xauth imagemagick)" >&2; exit 1; }
done

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
build="$(cd "$build" && pwd)"
"$build/examples/trace" "$work/records.vcd"
cd "$work"  # so that the window's title shows the file's name alone

# Inside the virtual display: start GTKWave, give it time to draw, take the window, stop it.
xvfb-run -a -s "-screen 0 1400x640x24" bash -c '
  gtkwave --rcvar "splash_disable on" --rcvar "hide_sst on" --rcvar "hier_max_level 2" -S "$1" "$2" >/dev/null 2>&1 &
  viewer=$!
  sleep 8
  import -window root "$3"
  kill "$viewer"
' screenshot "$here/signals.tcl" records.vcd "$work/trace.png"
convert "$work/trace.png" -trim +repage "$here/trace.png"
echo "wrote $here/trace.png"
