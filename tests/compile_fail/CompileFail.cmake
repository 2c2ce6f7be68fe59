# SPDX-License-Identifier: MIT
# Compiles one snippet twice. As written it must fail, with the message its first line names
# (`// error: <regular expression>`, or `// first error: ...` for a message that must come before
# any other error); with -DVALID, its correct counterpart must compile cleanly, so that the failure
# comes from the misuse and not from a typo in the snippet.
#   cmake -DCOMPILER=... -DINCLUDE=... -DSOURCE=... [-DSYSTEM_INCLUDES=dir,dir] -P CompileFail.cmake
file(STRINGS ${SOURCE} expected REGEX "^// (first )?error: " LIMIT_COUNT 1)
string(REGEX MATCH "^// first " first "${expected}")
string(REGEX REPLACE "^// (first )?error: " "" expected "${expected}")
if(expected STREQUAL "")
  message(FATAL_ERROR "${SOURCE} names no expected message")
endif()
set(flags -std=c++20 -fsyntax-only -Wall -Wextra -Wpedantic -Werror -I${INCLUDE})
if(SYSTEM_INCLUDES)
  string(REPLACE "," ";" system_includes "${SYSTEM_INCLUDES}")
  foreach(dir IN LISTS system_includes)
    list(APPEND flags -isystem ${dir})
  endforeach()
endif()

execute_process(COMMAND ${COMPILER} ${flags} -DVALID ${SOURCE} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the valid form does not compile:\n${out}")
endif()

execute_process(COMMAND ${COMPILER} ${flags} ${SOURCE} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(status EQUAL 0)
  message(FATAL_ERROR "the misuse compiles")
endif()
set(searched "${out}")
if(first)
  # The compiler's first line that reports an error.
  string(REGEX MATCH "[^\n]*error: [^\n]*" searched "${out}")
endif()
if(NOT searched MATCHES "${expected}")
  message(FATAL_ERROR "the misuse fails without the message \"${expected}\":\n${out}")
endif()
message(STATUS "fails as expected: ${expected}")
