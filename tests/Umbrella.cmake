# SPDX-License-Identifier: MIT
# Checks that <Tolvane/Tolvane.hpp> includes, directly or not, each of HEADERS (paths below
# INCLUDE), from the compiler's own list of what a file including it depends on.
#   cmake -DCOMPILER=... -DINCLUDE=... "-DHEADERS=a.hpp;b.hpp" -P Umbrella.cmake
cmake_minimum_required(VERSION 3.25)
execute_process(COMMAND ${COMPILER} -std=c++20 -I${INCLUDE} -x c++ -M -
                INPUT_FILE ${INCLUDE}/Tolvane/Tolvane.hpp
                OUTPUT_VARIABLE dependencies ERROR_VARIABLE errors RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "<Tolvane/Tolvane.hpp> does not compile:\n${errors}")
endif()
string(REGEX REPLACE "[ \\\\\n]+" ";" dependencies "${dependencies}")
set(reached "")
foreach(path IN LISTS dependencies)
  if(path MATCHES "^${INCLUDE}/(.+)$")
    list(APPEND reached ${CMAKE_MATCH_1})
  endif()
endforeach()
set(missing "")
foreach(header IN LISTS HEADERS)
  if(NOT header IN_LIST reached AND NOT header STREQUAL "Tolvane/Tolvane.hpp")
    list(APPEND missing ${header})
  endif()
endforeach()
if(missing)
  list(JOIN missing ", " missing)
  message(FATAL_ERROR "<Tolvane/Tolvane.hpp> does not reach ${missing}: include it there (or, for a header "
                      "that needs an optional tool, list it among the bridges' headers in tests/CMakeLists.txt)")
endif()
list(LENGTH HEADERS count)
message(STATUS "<Tolvane/Tolvane.hpp> reaches all ${count} headers")
