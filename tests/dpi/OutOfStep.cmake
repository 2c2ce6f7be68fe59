# SPDX-License-Identifier: MIT
# Verilates out_of_step.sv and expects OutOfStep.cpp, which includes the model's declarations of
# its imports before TOLVANE_DPI_RECORD, to fail to compile, naming each function whose import is
# of another shape.
#
#   cmake -DVERILATOR=<verilator> -DCXX=<compiler> -DSOURCES=<tests/dpi> -DINCLUDES=<dir;dir> \
#         -DWORK=<scratch folder> -P OutOfStep.cmake
file(REMOVE_RECURSE ${WORK})
execute_process(COMMAND ${VERILATOR} --cc --Mdir ${WORK} --prefix Vout_of_step ${SOURCES}/out_of_step.sv
                RESULT_VARIABLE status OUTPUT_QUIET ERROR_VARIABLE errors)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "Verilator failed on out_of_step.sv:\n${errors}")
endif()
set(flags)
foreach(dir IN LISTS INCLUDES)
  list(APPEND flags -I${dir})
endforeach()
execute_process(COMMAND ${CXX} -std=c++20 -fsyntax-only ${flags} -I${WORK} ${SOURCES}/OutOfStep.cpp
                RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE errors)
if(status EQUAL 0)
  message(FATAL_ERROR "OutOfStep.cpp compiled: imports of another shape went unnoticed")
endif()
foreach(function header_pack header_unpack header_get)
  if(NOT errors MATCHES "${function}")
    message(FATAL_ERROR "The compiler's messages do not name ${function}:\n${errors}")
  endif()
endforeach()
