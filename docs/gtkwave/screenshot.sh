#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Makes docs/gtkwave/trace.png, the README's picture of a dumped trace of records: the example
# program examples/trace.cpp writes the dump and its GTKWave save file (sized::writeGtkwSave),
# GTKWave opens the save file in a virtual X display as the file's first line runs it (full names),
# and ImageMagick's `import` takes the picture.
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
"$build/examples/trace" "$work/records.vcd"  # and records.gtkw, records.bus.Op.txt
cd "$work"

# The options of the save file's first line, with no splash screen and no tree, and the time range
# zoomed to fit.
options="$(sed -n '1s/^#!.*gtkwave //p' records.gtkw)"
[ -n "$options" ] || { echo "screenshot.sh: records.gtkw does not start with a line that runs gtkwave" >&2; exit 1; }

# Inside the virtual display: start GTKWave, give it time to draw, take the window, stop it.
xvfb-run -a -s "-screen 0 1400x800x24" bash -c '
  eval "options=($4)"
  gtkwave "${options[@]}" --rcvar "splash_disable on" --rcvar "hide_sst on" -S "$1" "$2" >/dev/null 2>&1 &
  viewer=$!
  sleep 8
  import -window root "$3"
  kill "$viewer"
 ' screenshot "$here/zoom.tcl" records.gtkw "$work/trace.png" "$options"
convert "$work/trace.png" -trim +repage "$here/trace.png"
echo "wrote $here/trace.png"
