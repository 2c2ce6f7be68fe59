# SPDX-License-Identifier: MIT
# The cost of crossing between cocotb's LogicArray and a 27-bit record (dec::Instr of the cocotb
# test: valid 26, op 25..23, regs[1] 22..18, regs[0] 17..13, reserved 12..11, arg 10..0, a union
# read here as its immediate), through the binding and by hand in Python, in one run:
#
#   read    every member of the record from a fresh LogicArray (as a simulator's value arrives)
#   build   a record from its members' values and turn it into a LogicArray
#
#   PYTHONPATH=<build>/tests/cocotb python3 python/bench/logic_array_bench.py
#
# Prints the best of 5 rounds per way, in microseconds per record, and the ratio. Every bit is
# known, the case the hand-written code handles (with x it would need a test per member).
import random
import sys
import timeit

from cocotb.types import LogicArray

from decoder_model import Instr, Op

COUNT = 2000
ROUNDS = 5


def read_by_binding(arrays):
    for la in arrays:
        r = Instr.from_logic_array(la)
        regs = r.regs
        r.valid, r.op, regs[1], regs[0], r.arg.as_signed


def read_by_hand(arrays):
    for la in arrays:
        bool(la[26]), Op(la[25:23].to_unsigned()), la[22:18].to_unsigned(), la[17:13].to_unsigned()
        la[10:0].to_signed()


def build_by_binding(values):
    for valid, op, rd, rs, imm in values:
        Instr(valid=valid, op=op, regs=(rs, rd), arg=imm).to_logic_array()


def build_by_hand(values):
    for valid, op, rd, rs, imm in values:
        word = (valid << 26) | (op << 23) | (rd << 18) | (rs << 13) | (imm & 0x7FF)
        LogicArray(word, 27)


def best(f, make):
    """Microseconds per record, best of the rounds, each over fresh inputs."""
    times = []
    for _ in range(ROUNDS):
        inputs = make()
        times.append(timeit.timeit(lambda: f(inputs), number=1) / COUNT * 1e6)
    return min(times)


def main():
    rng = random.Random(1)
    values = [
        (rng.random() < 0.5, rng.choice(list(Op)), rng.randrange(32), rng.randrange(32), rng.randrange(-1024, 1024))
        for _ in range(COUNT)
    ]
    texts = [str(Instr(valid=v, op=o, regs=(s, d), arg=i).to_logic_array()) for v, o, d, s, i in values]

    # Both ways agree before they are timed.
    for text, (valid, op, rd, rs, imm) in zip(texts, values):
        la = LogicArray(text)
        r = Instr.from_logic_array(la)
        assert (r.valid, r.op, r.regs[1], r.regs[0], r.arg.as_signed) == (valid, op, rd, rs, imm)
        assert (bool(la[26]), Op(la[25:23].to_unsigned()), la[22:18].to_unsigned(), la[17:13].to_unsigned(),
                la[10:0].to_signed()) == (valid, op, rd, rs, imm)
        word = (valid << 26) | (op << 23) | (rd << 18) | (rs << 13) | (imm & 0x7FF)
        assert LogicArray(word, 27) == Instr(valid=valid, op=op, regs=(rs, rd), arg=imm).to_logic_array() == la

    def fresh():
        return [LogicArray(t) for t in texts]

    print(f"Python {sys.version.split()[0]}, {COUNT} records a round, best of {ROUNDS} rounds, us per record")
    for what, binding, hand, make in [
        ("read every member from a LogicArray", read_by_binding, read_by_hand, fresh),
        ("build a record, turn it into a LogicArray", build_by_binding, build_by_hand, lambda: values),
    ]:
        b, h = best(binding, make), best(hand, make)
        print(f"{what:44s} binding {b:6.2f}  by hand {h:6.2f}  hand/binding {h / b:5.2f}")


if __name__ == "__main__":
    main()
