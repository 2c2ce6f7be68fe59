#!/usr/bin/env python3
"""The comparison table from a tolvane_bench JSON file (run with repetitions and
--benchmark_report_aggregates_only), and the targets judged from it.

    report.py RESULTS.json [CALLGRIND.txt]

CALLGRIND.txt holds one line per counted loop, "NAME INSTRUCTIONS RECORDS", as bench/compare
writes it. Times are medians of CPU time per record (per call for the functor products)."""

import json
import sys

OPS = ("pack", "unpack", "roundTrip")
FOUR = "hand4/Signed12/"
TWO = "hand2/Signed12/defined"
INCUMBENT = "sc_lv/Signed12/"
FLOOR = "floor/Signed12/defined"


def load(path):
    """Returns {benchmark name: median CPU ns per item} and the context of the run."""
    with open(path) as f:
        data = json.load(f)
    scale = {"ns": 1.0, "us": 1e3, "ms": 1e6, "s": 1e9}
    medians = {}
    # Medians when the run has repetitions; the single runs otherwise.
    wanted = [b for b in data["benchmarks"] if b.get("aggregate_name") == "median"]
    for b in wanted or [b for b in data["benchmarks"] if b.get("run_type", "iteration") == "iteration"]:
        name = b.get("run_name", b["name"])
        cpu_ns = b["cpu_time"] * scale[b.get("time_unit", "ns")]
        # items_per_second is items over CPU seconds, so the items of one iteration come back from it.
        items = b.get("items_per_second", 0) * cpu_ns * 1e-9
        medians[name] = cpu_ns / max(1, round(items))
    return medians, data.get("context", {})


def contenders(medians):
    """Contender/record/set names with pack, unpack and round-trip timings, library first."""
    names = {n.split("/", 1)[1] for n in medians if n.split("/", 1)[0] in OPS}
    order = {"library": 0, "hand4": 1, "hand2": 2, "floor": 3, "sc_lv": 4}
    return sorted(names, key=lambda n: (order.get(n.split("/")[0], 9), n))


def set_of(name):
    return name.rsplit("/", 1)[1]


def load_callgrind(path):
    counts = {}
    if path:
        with open(path) as f:
            for line in f:
                name, instructions, records = line.split()
                counts[name] = int(instructions) / int(records)
    return counts


def fmt(x, digits=1):
    return "-" if x is None else f"{x:.{digits}f}"


def ratio(a, b):
    return None if a is None or b is None or b == 0 else a / b


def table(medians, counts):
    floor = counts.get(FLOOR)
    head = ["contender", "pack ns", "unpack ns", "round trip ns", "x four-state", "x sc_lv", "instr/trip",
            "instr/trip - floor"]
    rows = []
    for c in contenders(medians):
        t = [medians.get(f"{op}/{c}") for op in OPS]
        trip = t[2]
        instr = counts.get(c)
        rows.append([c] + [fmt(x) for x in t] + [
            fmt(ratio(trip, medians.get(f"roundTrip/{FOUR}{set_of(c)}")), 2),
            fmt(ratio(trip, medians.get(f"roundTrip/{INCUMBENT}{set_of(c)}")), 4),
            fmt(instr), fmt(None if instr is None or floor is None else instr - floor)])
    return head, rows


def markdown(head, rows):
    lines = ["| " + " | ".join(head) + " |", "|" + "|".join("---" if i == 0 else "--:" for i in range(len(head))) + "|"]
    lines += ["| " + " | ".join(r) + " |" for r in rows]
    return "\n".join(lines)


def targets(medians, counts):
    """(description, value, limit, met) for every target that the run has figures for."""
    out = []

    def check(what, value, limit, at_most=True):
        if value is not None:
            out.append((what, value, limit, value <= limit if at_most else value >= limit))

    trip = lambda c: medians.get(f"roundTrip/{c}")
    for t in ("Signed12", "Either", "Triple"):
        lib = f"library/{t}/"
        check(f"round trip {t} defined / four-state", ratio(trip(lib + "defined"), trip(FOUR + "defined")), 1.3)
        check(f"round trip {t} defined / two-state", ratio(trip(lib + "defined"), trip(TWO)), 3.0)
        check(f"round trip {t} one undefined / defined", ratio(trip(lib + "undefined"), trip(lib + "defined")), 1.3)
    for s in ("defined", "undefined"):
        check(f"sc_lv round trip / library, Signed12 {s}", ratio(trip(INCUMBENT + s), trip("library/Signed12/" + s)),
              50.0, at_most=False)
    lib, four, floor = (counts.get(n) for n in ("library/Signed12/defined", FOUR + "defined", FLOOR))
    check("instructions per round trip, library / four-state", ratio(lib, four), 1.3)
    if None not in (lib, four, floor):
        check("instructions per round trip net of the floor, library / four-state", ratio(lib - floor, four - floor), 1.3)
    check("second Deferred read, ns", medians.get("deferred/secondRead"), 2.0)
    return out


def main(argv):
    if len(argv) < 2:
        sys.exit(__doc__)
    medians, context = load(argv[1])
    counts = load_callgrind(argv[2] if len(argv) > 2 else None)
    print(f"{context.get('num_cpus', '?')} CPUs at {context.get('mhz_per_cpu', '?')} MHz, "
          f"{context.get('library_build_type', '?')} libbenchmark; medians of CPU time, ns per record\n")
    print(markdown(*table(medians, counts)))
    other = sorted(n for n in medians if n.split("/", 1)[0] in ("distribute", "antidistribute", "deferred"))
    if other:
        print("\n| functor products | ns per call |\n|---|--:|")
        for n in other:
            print(f"| {n} | {fmt(medians[n], 2)} |")
    print("\n| target | figure | limit | |\n|---|--:|--:|---|")
    for what, value, limit, met in targets(medians, counts):
        print(f"| {what} | {value:.2f} | {limit:g} | {'met' if met else 'MISSED'} |")


if __name__ == "__main__":
    main(sys.argv)
