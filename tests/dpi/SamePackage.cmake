# SPDX-License-Identifier: MIT
# Checks that the committed package header_dpi.sv, which the Verilator test compiles, is what
# sized::svPackage writes for net::Header today, below its licence line.
#
#   cmake -DPRINT=<sv_package_print> -DCOMMITTED=<header_dpi.sv> -P SamePackage.cmake
execute_process(COMMAND ${PRINT} OUTPUT_VARIABLE written RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${PRINT} failed with status ${status}")
endif()
file(READ ${COMMITTED} committed)
string(REGEX REPLACE "^// SPDX-License-Identifier: MIT\n" "" committed "${committed}")
if(NOT committed STREQUAL written)
  message(FATAL_ERROR "${COMMITTED} is not what sized::svPackage writes now; write it again with\n"
                      "  (echo '// SPDX-License-Identifier: MIT'; ${PRINT}) > ${COMMITTED}\n"
                      "It writes:\n${written}")
endif()
