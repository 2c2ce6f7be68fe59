# SPDX-License-Identifier: MIT
# Builds consumer/ against the installed package at PREFIX with COMPILER and PYTHON, in BINARY,
# with the module's type stub, and calls its model from Python.
execute_process(COMMAND ${CMAKE_COMMAND} -S ${SOURCE} -B ${BINARY} -G Ninja -DCMAKE_PREFIX_PATH=${PREFIX}
                        -DCMAKE_CXX_COMPILER=${COMPILER} -DPython_EXECUTABLE=${PYTHON} COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND ${CMAKE_COMMAND} --build ${BINARY} COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND ${CMAKE_COMMAND} -E env PYTHONPATH=${BINARY} ${PYTHON} -c
                        "import counter_model as c; r = c.step(c.Reg(enable=True, count=127)); print(r); assert r.count == 0"
                COMMAND_ERROR_IS_FATAL ANY)
if(NOT EXISTS ${BINARY}/counter_model.pyi)
  message(FATAL_ERROR "the build wrote no type stub counter_model.pyi")
endif()
