# SPDX-License-Identifier: MIT
# The cost of one attribute read of a small record, bound by nanobind and by pybind11 with the
# same getter (call_cost.cpp), and through the library's binding (the cocotb test's module):
#
#   PYTHONPATH=<build>/python/bench:<build>/tests/cocotb python3 python/bench/call_cost.py
import timeit

import call_cost_nanobind
import call_cost_pybind11
from decoder_model import Instr

N = 1_000_000


def per_call(read):
    return min(timeit.repeat(read, number=N, repeat=5)) / N * 1e9


def main():
    nb, pb, rec = call_cost_nanobind.Small(45), call_cost_pybind11.Small(45), Instr(rd=5)
    empty = per_call(lambda: None)
    for name, read in [
        ("nanobind, the getter alone", lambda: nb.tag),
        ("pybind11, the getter alone", lambda: pb.tag),
        ("tolvane binding (nanobind), Instr.rd", lambda: rec.rd),
    ]:
        print(f"{name:40s} {per_call(read) - empty:6.1f} ns a read (the empty lambda's {empty:.1f} ns taken off)")


if __name__ == "__main__":
    main()
