# SPDX-License-Identifier: MIT
# decoder.sv against the C++ model, cycle by cycle: random instructions, some with unknown bits,
# driven through the binding, the registered output read back as a record.
import os
import random

import cocotb
from cocotb.clock import Clock
from cocotb.triggers import FallingEdge, ReadOnly, RisingEdge

from decoder_model import Decoded, Instr, Op, decode

CYCLES = int(os.environ.get("DECODER_CYCLES", "500"))


def random_instr(rng):
    """An instruction word with x in some fields: the valid bit, bits of either register, the
    immediate. One in eight carries an operation code that names no operation, which only the
    packed word keeps (the record holds the undefined operation, packed as x)."""
    instr = Instr(
        valid=rng.choice([True, True, False, None]),
        op=rng.choice(list(Op)),
        rd=rng.randrange(32),
        rs=rng.randrange(32),
        imm=rng.choice([rng.randrange(-1024, 1024), None]),
    )
    value, mask = instr.words()
    if rng.random() < 0.125:
        value = (value & ~(0b111 << 23)) | (rng.choice([3, 4, 6, 7]) << 23)
    if rng.random() < 0.25:
        mask |= rng.randrange(1, 32) << rng.choice([18, 13])  # some bits of rd or rs
    return Instr.Packed.from_words(value, mask)


@cocotb.test()
async def decodes_one_instruction(dut):
    Clock(dut.clk, 10, unit="ns").start(start_high=False)  # the first rising edge at 5 ns
    instr = Instr(valid=True, op=Op.load, rd=3, rs=None, imm=-5)  # rs undefined: x on its bits
    dut.instr.value = instr.to_logic_array()
    await RisingEdge(dut.clk); await ReadOnly()  # noqa: E702
    assert Decoded.from_logic_array(dut.decoded.value) == decode(instr)


@cocotb.test()
async def decodes_as_the_model_does(dut):
    Clock(dut.clk, 10, unit="ns").start()
    rng = random.Random(int(os.environ.get("DECODER_SEED", "20270104")))
    seen = {"x in": 0, "x out": 0, "illegal": 0}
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
    # The run exercised what it is for.
    assert all(count > CYCLES // 50 for count in seen.values()), seen
