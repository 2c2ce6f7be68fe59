# SPDX-License-Identifier: MIT
# Builds decoder.sv with the package of its port types under Icarus Verilog and runs
# test_decoder.py against it through cocotb's runner. The model module (decoder_model) and this
# folder must be on PYTHONPATH.
#
#   python3 run_decoder.py <decoder_types.sv> <build folder>
import sys
from pathlib import Path

from cocotb_tools.check_results import get_results
from cocotb_tools.runner import get_runner

here = Path(__file__).resolve().parent
package, build = Path(sys.argv[1]).resolve(), Path(sys.argv[2]).resolve()

runner = get_runner("icarus")
runner.build(sources=[package, here / "decoder.sv"], hdl_toplevel="decoder", build_dir=build, always=True,
             timescale=("1ns", "1ps"))
results = runner.test(hdl_toplevel="decoder", test_module="test_decoder", build_dir=build, test_dir=build)
tests, failed = get_results(results)
print(f"cocotb: {tests - failed} passed, {failed} failed")
sys.exit(1 if failed or tests == 0 else 0)
