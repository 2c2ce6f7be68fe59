# SPDX-License-Identifier: MIT
# decoder.sv against the C++ model, cycle by cycle: random instructions, some with unknown bits,
# driven through the binding, the registered output read back as a record.
import os
import random

import cocotb
from cocotb.clock import Clock
from cocotb.triggers import FallingEdge, ReadOnly, RisingEdge

from decoder_model import Arg, Decoded, Instr, Jump, Op, decode

CYCLES = int(os.environ.get("DECODER_CYCLES", "500"))


def random_instr(rng):
    """An instruction word with x in some fields: the valid bit, bits of either register, the
    argument (all of it, or bits of a branch's condition). Its argument is an immediate or a
    branch's, whatever the operation. One in eight carries an operation code that names no
    operation, which only the packed word keeps (the record holds the undefined operation, packed
    as x)."""
    instr = Instr(
        valid=rng.choice([True, True, False, None]),
        op=rng.choice(list(Op)),
        regs=[rng.randrange(32), rng.randrange(32)],
        arg=rng.choice([rng.randrange(-1024, 1024), Jump(disp=rng.randrange(-128, 128), cond=rng.randrange(8)), None]),
    )
    value, mask = instr.words()
    if rng.random() < 0.125:
        value = (value & ~(0b111 << 23)) | (rng.choice([3, 4, 6, 7]) << 23)
    if rng.random() < 0.25:
        mask |= rng.randrange(1, 32) << rng.choice([18, 13])  # some bits of regs[1] or regs[0]
    if rng.random() < 0.125:
        mask |= rng.randrange(1, 8)  # some bits of a branch's condition, which the offset ignores
    return Instr.Packed.from_words(value, mask)


@cocotb.test()
async def decodes_one_instruction(dut):
    Clock(dut.clk, 10, unit="ns").start(start_high=False)  # the first rising edge at 5 ns
    instr = Instr(valid=True, op=Op.load, regs=[None, 3], arg=-5)  # regs[0] undefined: x on its bits
    dut.instr.value = instr.to_logic_array()
    await RisingEdge(dut.clk); await ReadOnly()  # noqa: E702
    assert Decoded.from_logic_array(dut.decoded.value) == decode(instr)


@cocotb.test()
async def decodes_as_the_model_does(dut):
    Clock(dut.clk, 10, unit="ns").start()
    rng = random.Random(int(os.environ.get("DECODER_SEED", "20270104")))
    seen = {"x in": 0, "x out": 0, "illegal": 0, "jumps": 0}
    for cycle in range(CYCLES):
        await FallingEdge(dut.clk)
        word = random_instr(rng)
        dut.instr.value = word.to_logic_array()
        await RisingEdge(dut.clk)
        await ReadOnly()
        got = Decoded.from_logic_array(dut.decoded.value)
        instr = word.unpack()
        want = decode(instr)
        assert got == want, f"cycle {cycle}: {instr} decoded as {got}, the model says {want}"
        seen["x in"] += word.words()[1] != 0
        seen["x out"] += want.words()[1] != 0
        seen["illegal"] += want.illegal is True
        seen["jumps"] += want.jumps is True and want.offset is not None
    # The run exercised what it is for.
    assert all(count > CYCLES // 50 for count in seen.values()), seen


@cocotb.test()
async def ports_are_the_records_typedefs(dut):
    """The package's typedefs hold the records' bits: the design reads a branch's displacement
    through the union's as_Jump and the registers through the array, as the binding writes them."""
    Clock(dut.clk, 10, unit="ns").start(start_high=False)
    assert len(dut.instr) == Instr.width and len(dut.decoded) == Decoded.width
    instr = Instr(valid=True, op=Op.branch, regs=[7, 30], arg=Arg(as_Jump=Jump(disp=-100, cond=5)))
    dut.instr.value = instr.to_logic_array()
    await RisingEdge(dut.clk); await ReadOnly()  # noqa: E702
    got = Decoded.from_logic_array(dut.decoded.value)
    assert (got.jumps, got.dest, got.src, got.offset) == (True, 30, 7, -200)
