# SPDX-License-Identifier: MIT
# Checks that a committed package is, below its licence line, byte for byte what the program that
# writes it prints today: header_dpi.sv, which the Verilator test compiles, from sv_package_print
# (sized::svPackage for net::Header), net_types.sv and burst_dpi.sv from sv_package_print with an
# argument, and dpi/tolvane_dpi.sv from tolvane_dpi_package.
#
#   cmake -DPRINT=<program> [-DARGUMENT=<argument>] -DCOMMITTED=<package.sv> -P SamePackage.cmake
execute_process(COMMAND ${PRINT} ${ARGUMENT} OUTPUT_VARIABLE written RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${PRINT} failed with status ${status}")
endif()
file(READ ${COMMITTED} committed)
string(REGEX REPLACE "^// SPDX-License-Identifier: MIT\n" "" committed "${committed}")
if(NOT committed STREQUAL written)
  message(FATAL_ERROR "${COMMITTED} is not what ${PRINT} writes now; write it again with\n"
                      "  (echo '// SPDX-License-Identifier: MIT'; ${PRINT} ${ARGUMENT}) > ${COMMITTED}\n"
                      "It writes:\n${written}")
endif()
