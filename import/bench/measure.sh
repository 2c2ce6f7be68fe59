#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The import of a generated ~2,000-line package against Verilator's own --xml-only run on it
# (with a top module that refers to the package, as tolvane-import's is): each the best wall time
# of five, by /usr/bin/time.
#   import/bench/measure.sh <tolvane-import> [lines]
set -euo pipefail
tool=${1:?usage: measure.sh <tolvane-import> [lines]}
lines=${2:-2000}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
python3 "$(dirname "$0")/generate_package.py" "$lines" >"$work/big_pkg.sv"
printf 'module top;\n  big_pkg::reg0_t keep;\nendmodule\n' >"$work/top.sv"

best() {
  local best=""
  for _ in 1 2 3 4 5; do
    /usr/bin/time -f %e -o "$work/t" "$@" >/dev/null 2>&1
    local t
    t=$(cat "$work/t")
    if [ -z "$best" ] || awk "BEGIN { exit !($t < $best) }"; then best=$t; fi
  done
  echo "$best"
}

verilator=$(best verilator_bin --xml-only --xml-output "$work/v.xml" -Wno-fatal --top-module top "$work/big_pkg.sv" "$work/top.sv")
import=$(best "$tool" --verilator verilator_bin -o "$work/big.hpp" "$work/big_pkg.sv")
echo "package: $(wc -l <"$work/big_pkg.sv") lines; header: $(wc -l <"$work/big.hpp") lines"
echo "verilator --xml-only: ${verilator}s; tolvane-import: ${import}s (best of 5)"
