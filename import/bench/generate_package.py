#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Writes a SystemVerilog package of about the given number of lines (default 2000) to stdout:
parameters, enums, vector typedefs, packed unions and packed structs that use them (an array of
the unions among them) and each other, as a large register map or protocol package has them."""
import sys

lines_wanted = int(sys.argv[1]) if len(sys.argv) > 1 else 2000
out = ["// SPDX-License-Identifier: MIT", "package big_pkg;"]
k = 0
while len(out) < lines_wanted - 1:
    out.append(f"  localparam int unsigned W{k} = {4 + k % 13};")
    out.append(f"  typedef logic [W{k}-1:0] field{k}_t;")
    out.append(f"  typedef enum logic [2:0] {{")
    out += [f"    M{k}_{j} = 3'd{j}," for j in range(6)]
    out.append(f"    M{k}_LAST = 3'd7")
    out.append(f"  }} mode{k}_e;")
    out.append(f"  typedef union packed {{ field{k}_t f; logic [W{k}-1:0] raw; }} field{k}_u;")
    out.append(f"  typedef struct packed {{")
    out.append(f"    logic valid;")
    out.append(f"    field{k}_u [1:0] pair;")
    out.append(f"    mode{k}_e mode;")
    out.append(f"    field{k}_t data;")
    out.append(f"    logic signed [7:0] delta;")
    out += [f"    logic [{1 + (j + k) % 5}:0] f{j};" for j in range(6)]
    if k > 0:
        out.append(f"    reg{k - 1}_t previous;" if k % 4 else f"    field{k - 1}_t last;")
    out.append(f"  }} reg{k}_t;")
    k += 1
out.append("endpackage")
print("\n".join(out))
