#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""The report of a bench/compare run: for each configuration, the library against the
hand-written four-state code, in instructions (callgrind) and time (medians of CPU time).

    report.py OUT CONFIG...

OUT holds CONFIG.json (a tolvane_bench run with repetitions and
--benchmark_report_aggregates_only), CONFIG.callgrind (lines "NAME INSTRUCTIONS ITEMS") and
CONFIG.sizes. Figures are per record (per call for the functor products). With OUT/compile-time
(bench/compile-time), the report ends with what the headers cost the compiler; with no CONFIG it
is all the report holds."""

import json
import os
import sys

RECORDS = ("Signed12", "Either", "Triple")
SETS = ("defined", "undefined")
OPS = ("pack", "unpack", "roundTrip")
# The user's boundary: plain integers to value and mask words, those words to a plain struct, both.
USER_OPS = ("userPack", "userUnpack", "userRoundTrip")
# Through the packed word, and through the same layout declared as a record of the user's own.
USER_CONTENDERS = ("library", "record")
ACCESSORS = [f"{f}/Signed12" for f in ("first", "second", "third")] + [f"fourth/{r}" for r in RECORDS]
# A user's own declared record (bench/record_bench.cpp): whole-record ops over both sets, then one
# member read and one replaced.
USER_RECORD = [(f"{op}/library/Header/{s}", f"{op}/hand/Header/{s}", f"{op} {s}") for s in SETS for op in OPS] + [
    ("getter/library/payload/Header", "getter/hand/payload/Header", "get payload"),
    ("setter/library/kind/Header", "setter/hand/kind/Header", "set kind")]
# Many records at once (bench/batch_bench.cpp): the library over the user's records, from and to the
# user's columns through a callable, and the user's own loop over pack or unpack, each against the
# same written by hand over the columns.
BATCH = [(f"{op}/{c}/Header/mixed", f"{op}/hand/Header/mixed", f"{op} {what}") for op in ("packAll", "unpackAll")
         for c, what in (("library", "records"), ("columns", "columns"), ("loop", "user's loop"))]
# The DPI-C functions (bench/dpi_bench.cpp), each against the same C function written by hand.
DPI = [(f"dpi/{op}/library/{r}", f"dpi/{op}/hand/{r}", f"{what} {op}") for r, what in
       (("Signed12", "the word's"), ("Record44", "a record's")) for op in ("pack", "unpack")]
# A record wider than a word (bench/wide_bench.cpp): whole-record ops over both sets, then a member
# read and the straddling member replaced.
WIDE = [(f"{op}/library/WriteBeat/{s}", f"{op}/hand/WriteBeat/{s}", f"{op} {s}") for s in SETS for op in OPS] + [
    ("getter/library/id/WriteBeat", "getter/hand/id/WriteBeat", "get id"),
    ("setter/library/data/WriteBeat", "setter/hand/data/WriteBeat", "set data")]
# The code a user writes first and the README's idioms, for a 27-bit record of the user's own
# (bench/first_bench.cpp), each against the same by hand, with the limit on both ratios.
FIRST = [(f"{op}/{m}/Status/{s}", f"{op}/hand/Status/{s}", f"{m} {op} {s}", limit)
         for m, limit in (("first", 1.3), ("idiom", 1.1)) for s in SETS for op in USER_OPS]
# One element of an array member, by a constant and a run-time index, and a union read as one
# alternative (bench/array_union_bench.cpp), each against the same by hand.
ARRAY_UNION = [(f"{kind}/library/{what}", f"{kind}/hand/{what}", f"{kind} {what}")
               for kind in ("getter", "setter")
               for what in ("lane2/Lanes", "laneK/Lanes", "lane7/Beat", "laneK/Beat")] + [
    ("as/library/IType/Fetch", "as/hand/IType/Fetch", "as IType/Fetch")]
TITLES = {"gcc-O2": "g++ -O2", "gcc-O3": "g++ -O3", "clang-O2": "clang++ -O2", "clang-O3": "clang++ -O3"}


def load(path):
    """Returns {benchmark name: median CPU ns per item} and the context of the run."""
    with open(path) as f:
        data = json.load(f)
    scale = {"ns": 1.0, "us": 1e3, "ms": 1e6, "s": 1e9}
    medians = {}
    wanted = [b for b in data["benchmarks"] if b.get("aggregate_name") == "median"]
    for b in wanted or [b for b in data["benchmarks"] if b.get("run_type", "iteration") == "iteration"]:
        name = b.get("run_name", b["name"])
        cpu_ns = b["cpu_time"] * scale[b.get("time_unit", "ns")]
        # items_per_second is items over CPU seconds, so the items of one iteration come back from it.
        items = b.get("items_per_second", 0) * cpu_ns * 1e-9
        medians[name] = cpu_ns / max(1, round(items))
    return medians, data.get("context", {})


def load_callgrind(path):
    counts = {}
    if os.path.exists(path):
        with open(path) as f:
            for line in f:
                parts = line.split()
                if len(parts) == 3 and parts[2] != "0":
                    counts[parts[0]] = int(parts[1]) / int(parts[2])
    return counts


def ratio(a, b):
    return None if a is None or b is None or b == 0 else a / b


def fmt(x, digits=1):
    return "-" if x is None else f"{x:.{digits}f}"


def markdown(head, rows):
    lines = ["| " + " | ".join(head) + " |", "|" + "|".join("---" if i == 0 else "--:" for i in range(len(head))) + "|"]
    lines += ["| " + " | ".join(r) + " |" for r in rows]
    return "\n".join(lines)


class Run:
    def __init__(self, out, config):
        self.config = config
        self.medians, self.context = load(os.path.join(out, config + ".json"))
        self.counts = load_callgrind(os.path.join(out, config + ".callgrind"))
        sizes = os.path.join(out, config + ".sizes")
        self.sizes = open(sizes).read().splitlines() if os.path.exists(sizes) else []

    def pair(self, name_lib, name_hand):
        """(instructions library, hand, ratio, ns library, hand, ratio)."""
        il, ih = self.counts.get(name_lib), self.counts.get(name_hand)
        tl, th = self.medians.get(name_lib), self.medians.get(name_hand)
        return il, ih, ratio(il, ih), tl, th, ratio(tl, th)

    def records(self):
        head = ["record", "set", "op", "instr library", "instr by hand", "x", "ns library", "ns by hand", "x"]
        rows = []
        for r in RECORDS:
            for s in SETS:
                for op in OPS:
                    il, ih, ri, tl, th, rt = self.pair(f"{op}/library/{r}/{s}", f"{op}/hand/{r}/{s}")
                    rows.append([r, s, op, fmt(il), fmt(ih), fmt(ri, 2), fmt(tl, 2), fmt(th, 2), fmt(rt, 2)])
        return head, rows

    def user(self):
        head = ["user's model", "record", "set", "op", "instr", "instr by hand", "x", "ns", "ns by hand", "x"]
        rows = []
        for contender in USER_CONTENDERS:
            for r in RECORDS:
                for s in SETS:
                    for op in USER_OPS:
                        il, ih, ri, tl, th, rt = self.pair(f"{op}/{contender}/{r}/{s}", f"{op}/hand/{r}/{s}")
                        rows.append([contender, r, s, op, fmt(il), fmt(ih), fmt(ri, 2), fmt(tl, 2), fmt(th, 2),
                                     fmt(rt, 2)])
        return head, rows

    def undefined(self):
        head = ["record", "op", "instr undefined / defined", "time undefined / defined"]
        rows = []
        for r in RECORDS:
            for op in OPS:
                d, u = f"{op}/library/{r}/defined", f"{op}/library/{r}/undefined"
                rows.append([r, op, fmt(ratio(self.counts.get(u), self.counts.get(d)), 2),
                             fmt(ratio(self.medians.get(u), self.medians.get(d)), 2)])
        return head, rows

    def accessors(self):
        head = ["accessor", "field", "instr library", "instr by hand", "x", "ns library", "ns by hand", "x"]
        rows = []
        for kind in ("getter", "setter"):
            for a in ACCESSORS:
                il, ih, ri, tl, th, rt = self.pair(f"{kind}/library/{a}", f"{kind}/hand/{a}")
                rows.append([kind, a, fmt(il), fmt(ih), fmt(ri, 2), fmt(tl, 2), fmt(th, 2), fmt(rt, 2)])
        return head, rows

    def user_record(self):
        head = ["declared record", "instr library", "instr by hand", "x", "ns library", "ns by hand", "x"]
        rows = []
        for lib, hand, what in USER_RECORD:
            il, ih, ri, tl, th, rt = self.pair(lib, hand)
            rows.append([what, fmt(il), fmt(ih), fmt(ri, 2), fmt(tl, 2), fmt(th, 2), fmt(rt, 2)])
        return head, rows

    def batch(self):
        head = ["many records", "instr library", "instr by hand", "x", "ns library", "ns by hand", "x"]
        rows = []
        for lib, hand, what in BATCH:
            il, ih, ri, tl, th, rt = self.pair(lib, hand)
            rows.append([what, fmt(il), fmt(ih), fmt(ri, 2), fmt(tl, 2), fmt(th, 2), fmt(rt, 2)])
        return head, rows

    def pairs(self, title, cells):
        head = [title, "instr library", "instr by hand", "x", "ns library", "ns by hand", "x"]
        rows = []
        for cell in cells:
            il, ih, ri, tl, th, rt = self.pair(cell[0], cell[1])
            rows.append([cell[2], fmt(il), fmt(ih), fmt(ri, 2), fmt(tl, 2), fmt(th, 2), fmt(rt, 2)])
        return head, rows

    def incumbent(self):
        out = []
        for s in SETS:
            r = ratio(self.medians.get(f"roundTrip/sc_lv/Signed12/{s}"), self.medians.get(f"roundTrip/library/Signed12/{s}"))
            if r is not None:
                out.append(f"sc_lv<49> round trip, Signed12 {s}: {r:.1f} times the library's time")
        return out

    def targets(self):
        """(what, figure, limit, met) for every target the run has figures for."""
        out = []

        def check(what, value, limit, at_most=True):
            if value is not None:
                out.append((what, value, limit, value <= limit if at_most else value >= limit))

        for r in RECORDS:
            for op in OPS:
                il, ih, ri, tl, th, rt = self.pair(f"{op}/library/{r}/defined", f"{op}/hand/{r}/defined")
                check(f"{op} {r} defined: instructions / by hand", ri, 1.3)
                check(f"{op} {r} defined: time / by hand", rt, 1.5)
                d, u = f"{op}/library/{r}/defined", f"{op}/library/{r}/undefined"
                check(f"{op} {r}: time one undefined / defined", ratio(self.medians.get(u), self.medians.get(d)), 1.2)
        for contender in USER_CONTENDERS:
            for r in RECORDS:
                for s in SETS:
                    il, ih, ri, tl, th, rt = self.pair(f"userRoundTrip/{contender}/{r}/{s}", f"userRoundTrip/hand/{r}/{s}")
                    check(f"user's round trip, {contender}, {r} {s}: instructions / by hand", ri, 1.3)
                    check(f"user's round trip, {contender}, {r} {s}: time / by hand", rt, 1.5)
        for kind in ("getter", "setter"):
            for a in ACCESSORS:
                il, ih, ri, tl, th, rt = self.pair(f"{kind}/library/{a}", f"{kind}/hand/{a}")
                check(f"{kind} {a}: instructions / by hand", ri, 1.3)
                check(f"{kind} {a}: time / by hand", rt, 1.3)
        for lib, hand, what in USER_RECORD:
            il, ih, ri, tl, th, rt = self.pair(lib, hand)
            accessor = what.startswith(("get", "set"))
            check(f"declared record {what}: instructions / by hand", ri, 1.5 if accessor else 1.3)
            check(f"declared record {what}: time / by hand", rt, 1.5)
        for lib, hand, what in WIDE:
            il, ih, ri, tl, th, rt = self.pair(lib, hand)
            check(f"wide record {what}: instructions / by hand", ri, 1.2)
            check(f"wide record {what}: time / by hand", rt, 1.3)
        for lib, hand, what, limit in FIRST:
            il, ih, ri, tl, th, rt = self.pair(lib, hand)
            check(f"user's record, {what}: instructions / by hand", ri, limit)
            check(f"user's record, {what}: time / by hand", rt, limit)
        for lib, hand, what in ARRAY_UNION:
            il, ih, ri, tl, th, rt = self.pair(lib, hand)
            check(f"{what}: instructions / by hand", ri, 1.3)
            check(f"{what}: time / by hand", rt, 1.5)
        for lib, hand, what in BATCH:
            if "/loop/" not in lib:
                check(f"{what}: instructions / by hand", self.pair(lib, hand)[2], 1.1)
        for lib, hand, what in DPI:
            il, ih, ri, tl, th, rt = self.pair(lib, hand)
            check(f"DPI-C {what}: instructions / by hand", ri, 1.2)
            check(f"DPI-C {what}: time / by hand", rt, 1.2)
        for s in SETS:
            check(f"sc_lv round trip Signed12 {s} / library",
                  ratio(self.medians.get(f"roundTrip/sc_lv/Signed12/{s}"), self.medians.get(f"roundTrip/library/Signed12/{s}")),
                  50.0, at_most=False)
        return out


def user_summary(runs):
    """The user's round trip through the library over the one by hand, for every configuration."""
    head = ["user's model", "record", "set"] + [
        f"{TITLES.get(r.config, r.config)} {k}" for r in runs for k in ("instr", "time")]
    rows = []
    for contender in USER_CONTENDERS:
        for rec in RECORDS:
            for s in SETS:
                row = [contender, rec, s]
                for r in runs:
                    _, _, ri, _, _, rt = r.pair(f"userRoundTrip/{contender}/{rec}/{s}", f"userRoundTrip/hand/{rec}/{s}")
                    row += [fmt(ri, 2), fmt(rt, 2)]
                rows.append(row)
    return head, rows


def batch_summary(runs):
    """Many records at once through the library over the loop by hand, for every configuration."""
    head = ["many records"] + [f"{TITLES.get(r.config, r.config)} {k}" for r in runs for k in ("instr", "time")]
    rows = []
    for lib, hand, what in BATCH:
        row = [what]
        for r in runs:
            _, _, ri, _, _, rt = r.pair(lib, hand)
            row += [fmt(ri, 2), fmt(rt, 2)]
        rows.append(row)
    return head, rows


def pairs_summary(runs, cells):
    """The library over the code by hand for `cells`, for every configuration."""
    head = ["cell"] + [f"{TITLES.get(r.config, r.config)} {k}" for r in runs for k in ("instr", "time")]
    rows = []
    for cell in cells:
        row = [cell[2]]
        for r in runs:
            _, _, ri, _, _, rt = r.pair(cell[0], cell[1])
            row += [fmt(ri, 2), fmt(rt, 2)]
        rows.append(row)
    return head, rows


def summary(runs):
    """The library over the hand-written code, instructions and time, for every configuration."""
    head = ["record", "set", "op"] + [f"{TITLES.get(r.config, r.config)} {k}" for r in runs for k in ("instr", "time")]
    rows = []
    for rec in RECORDS:
        for s in SETS:
            for op in OPS:
                row = [rec, s, op]
                for r in runs:
                    _, _, ri, _, _, rt = r.pair(f"{op}/library/{rec}/{s}", f"{op}/hand/{rec}/{s}")
                    row += [fmt(ri, 2), fmt(rt, 2)]
                rows.append(row)
    for kind in ("getter", "setter"):
        for a in ACCESSORS:
            row = [kind, a, ""]
            for r in runs:
                _, _, ri, _, _, rt = r.pair(f"{kind}/library/{a}", f"{kind}/hand/{a}")
                row += [fmt(ri, 2), fmt(rt, 2)]
            rows.append(row)
    return head, rows


# The compile-time probes (bench/compile/NAME.cpp), what each stands for, and its limit in seconds
# at -O0, best of the runs, for each compiler; and the limit on the preprocessed lines of
# <sized/BitVector.hpp>.
COMPILE_PROBES = (("bitvector", "`<sized/BitVector.hpp>` and a few members", 0.25),
                  ("record5", "a 5-member record packed and unpacked", 0.40),
                  ("record64", "a 64-member record packed and unpacked", 0.80),
                  ("tolvane", "`<Tolvane/Tolvane.hpp>` and the library's record packed", 0.50))
PREPROCESSED_LIMIT = 37000


def load_compile_time(path):
    """Returns {(probe, compiler): seconds} and the preprocessed line count (or None)."""
    seconds, lines = {}, None
    if os.path.exists(path):
        with open(path) as f:
            for line in f:
                parts = line.split()
                if parts[:2] == ["preprocessed", "lines"]:
                    lines = int(parts[2])
                elif len(parts) == 3:
                    seconds[(parts[0], parts[1])] = float(parts[2])
    return seconds, lines


def compile_time(out):
    """The lines of the compile-time section, or none without a measurement."""
    seconds, lines = load_compile_time(os.path.join(out, "compile-time"))
    if not seconds and lines is None:
        return []
    compilers = sorted({c for _, c in seconds}, key=lambda c: (c != "g++", c))
    text = ["## Compile time\n",
            "Seconds at -O0, the best of the runs (bench/compile-time), against the limit.\n",
            "| probe | " + " | ".join(compilers) + " | limit |",
            "|---|" + "--:|" * len(compilers) + "--:|"]
    for name, what, limit in COMPILE_PROBES:
        cells = []
        for c in compilers:
            v = seconds.get((name, c))
            cells.append("" if v is None else f"{v:.2f}{'' if v <= limit else ' (not met)'}")
        text.append(f"| {name}: {what} | " + " | ".join(cells) + f" | {limit:.2f} |")
    if lines is not None:
        met = "met" if lines <= PREPROCESSED_LIMIT else "not met"
        text.append(f"\n`<sized/BitVector.hpp>` preprocessed (g++ -E -P): {lines} lines, limit "
                    f"{PREPROCESSED_LIMIT} ({met}).")
    return text


def main(argv):
    if len(argv) < 2:
        sys.exit(__doc__)
    if len(argv) == 2:
        print("\n".join(compile_time(argv[1])))
        return
    runs = [Run(argv[1], c) for c in argv[2:]]
    c = runs[0].context
    print(f"{c.get('num_cpus', '?')} CPUs at {c.get('mhz_per_cpu', '?')} MHz; figures per record, "
          f"times are medians of CPU time\n")
    print("## The library over the hand-written code\n")
    print(markdown(*summary(runs)) + "\n")
    print("## The user's round trip, plain integers to value and mask words and back\n")
    print(markdown(*user_summary(runs)) + "\n")
    print("## A record wider than a word, the 104-bit WriteBeat\n")
    print(markdown(*pairs_summary(runs, WIDE)) + "\n")
    print("## The code a user writes first, and the idioms, for the 27-bit Status\n")
    print(markdown(*pairs_summary(runs, FIRST)) + "\n")
    print("## Many records at once, from and to the user's columns\n")
    print(markdown(*batch_summary(runs)) + "\n")
    for run in runs:
        print(f"## {TITLES.get(run.config, run.config)}\n")
        print(markdown(*run.records()) + "\n")
        print(markdown(*run.user()) + "\n")
        print(markdown(*run.undefined()) + "\n")
        print(markdown(*run.accessors()) + "\n")
        print(markdown(*run.user_record()) + "\n")
        print(markdown(*run.batch()) + "\n")
        print(markdown(*run.pairs("DPI-C function", DPI)) + "\n")
        print(markdown(*run.pairs("wide record", WIDE)) + "\n")
        print(markdown(*run.pairs("user's record", FIRST)) + "\n")
        print(markdown(*run.pairs("array element, union", ARRAY_UNION)) + "\n")
        for line in run.incumbent():
            print(f"- {line}")
        other = sorted(n for n in run.medians if n.split("/", 1)[0] in ("distribute", "antidistribute", "deferred"))
        if other:
            print("\n| functor products | ns per call |\n|---|--:|")
            for n in other:
                print(f"| {n} | {fmt(run.medians[n], 2)} |")
        if run.sizes:
            print("\nsizeof: " + ", ".join(run.sizes))
        print()
    print("## Targets\n")
    print("| configuration | target | figure | limit | |\n|---|---|--:|--:|---|")
    for run in runs:
        for what, value, limit, met in run.targets():
            print(f"| {run.config} | {what} | {value:.2f} | {limit:g} | {'met' if met else 'not met'} |")
    section = compile_time(argv[1])
    if section:
        print("\n" + "\n".join(section))


if __name__ == "__main__":
    main(sys.argv)
