# SPDX-License-Identifier: MIT
# Builds and runs the consumer as a build without CMake would: the compiler, C++20 and the flags
# that pkg-config reads from the installed tolvane.pc.
#   cmake -DPKG_CONFIG=... -DCOMPILER=... -DPREFIX=... -DPCDIR=... -DINCLUDEDIR=... -DSOURCE=... -DBINARY=...
#         -P PkgConfig.cmake
set(ENV{PKG_CONFIG_PATH} "${PREFIX}/${PCDIR}")
execute_process(COMMAND ${PKG_CONFIG} --cflags tolvane OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE
                RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "pkg-config finds no tolvane in ${PREFIX}/${PCDIR}")
endif()
string(REGEX REPLACE "^-I" "" include "${flags}")
file(REAL_PATH "${include}" include)
file(REAL_PATH "${PREFIX}/${INCLUDEDIR}" installed)
if(NOT include STREQUAL installed)
  message(FATAL_ERROR "pkg-config --cflags tolvane gives \"${flags}\", not the installed include directory")
endif()
separate_arguments(flags UNIX_COMMAND "${flags}")
execute_process(COMMAND ${COMPILER} -std=c++20 ${flags} ${SOURCE} -o ${BINARY} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the consumer does not build with the pkg-config flags")
endif()
execute_process(COMMAND ${BINARY} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the consumer built with the pkg-config flags exits with ${status}")
endif()
