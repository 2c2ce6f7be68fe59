# SPDX-License-Identifier: MIT
# Runs a simulation whose calls the VPI module must refuse, and checks that it ended with status 1
# before any statement ran, with one message per call: the text of the `// expect: ` comment just
# above the call, reported at the call's line.
#
#   cmake -DVVP=... -DMODULE_DIR=... -DSIMULATION=... -DSOURCE=... -P ExpectRefusal.cmake
execute_process(COMMAND ${VVP} -n -M ${MODULE_DIR} -m tolvane ${SIMULATION}
                OUTPUT_VARIABLE output ERROR_VARIABLE output RESULT_VARIABLE status)
message("${output}")
set(faults "")
if(NOT status EQUAL 1)
  string(APPEND faults "the run ended with status ${status}, not 1\n")
endif()
if(output MATCHES "the bad calls ran")
  string(APPEND faults "the simulation ran past the bad calls\n")
endif()

get_filename_component(name ${SOURCE} NAME)
file(STRINGS ${SOURCE} lines)
set(line_number 0)
set(expected "")
set(count 0)
foreach(line IN LISTS lines)
  math(EXPR line_number "${line_number} + 1")
  if(expected)
    string(FIND "${output}" "${name}:${line_number}: ERROR: ${expected}" at)
    if(at EQUAL -1)
      string(APPEND faults "no message for line ${line_number}: ${expected}\n")
    endif()
    math(EXPR count "${count} + 1")
    set(expected "")
  endif()
  if(line MATCHES "^ *// expect: (.*)$")
    set(expected "${CMAKE_MATCH_1}")
  endif()
endforeach()
if(count EQUAL 0)
  string(APPEND faults "${SOURCE} has no `// expect:` comments\n")
endif()
string(REGEX MATCHALL "ERROR: " messages "${output}")
list(LENGTH messages message_count)
if(NOT message_count EQUAL count)
  string(APPEND faults "${message_count} messages for ${count} bad calls\n")
endif()

if(faults)
  message(FATAL_ERROR "${faults}")
endif()
message("refused all ${count} bad calls")
