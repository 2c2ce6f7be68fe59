# SPDX-License-Identifier: MIT
# The loop: WRITE writes the package of the records that tolvane-import made of loop_pkg.sv (the
# header FIRST), tolvane-import (IMPORT) imports that package again, and the two headers must be
# the same but for their first line, which names the sources.
#   cmake -DWRITE=... -DIMPORT=... -DVERILATOR=... -DFIRST=... -DWORK=... -P Loop.cmake
file(MAKE_DIRECTORY ${WORK})
execute_process(COMMAND ${WRITE} ${WORK}/loop_pkg.sv RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${WRITE} failed: ${status}")
endif()
execute_process(COMMAND ${IMPORT} --verilator ${VERILATOR} --strict --strip-suffix _t -o ${WORK}/loop.hpp
                        ${WORK}/loop_pkg.sv RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  file(READ ${WORK}/loop_pkg.sv written)
  message(FATAL_ERROR "tolvane-import refused what svTypes wrote:\n${written}")
endif()
foreach(which first second)
  if(which STREQUAL "first")
    file(READ ${FIRST} text)
  else()
    file(READ ${WORK}/loop.hpp text)
  endif()
  string(FIND "${text}" "\n" end)
  string(SUBSTRING "${text}" ${end} -1 ${which})
endforeach()
if(NOT first STREQUAL second)
  file(READ ${WORK}/loop_pkg.sv written)
  message(FATAL_ERROR "The first import gave\n${first}\nand the import of what svTypes wrote\n${written}\ngave\n${second}")
endif()
