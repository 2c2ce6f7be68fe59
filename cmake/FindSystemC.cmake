# SPDX-License-Identifier: MIT
# FindSystemC
# -----------
# Finds an installed SystemC library and defines the imported target SystemC::SystemC, which
# carries the include directory (as a system directory, so that SystemC's own warnings stay out of
# -Werror builds), the library, and the compile definition SC_CPLUSPLUS.
#
# SystemC's headers check at link time that a program was compiled for the same C++ standard as
# the library: they reference a symbol named after SC_CPLUSPLUS, which defaults to the compiler's
# __cplusplus. A C++20 program linking a library built as C++17 must therefore define SC_CPLUSPLUS
# to the library's value. The library spells that value out in the name of the check symbol
# (sc_api_version_2_3_4_cxx201703L...), so this module reads it from the library's symbols with
# CMAKE_NM, then confirms it by linking a small program before it puts it on the target.
#
# Result variables: SystemC_FOUND, SystemC_VERSION, SystemC_INCLUDE_DIR, SystemC_LIBRARY and
# SystemC_CPLUSPLUS (e.g. 201703L). Setting SystemC_CPLUSPLUS in the cache skips reading the
# symbols (for a library whose symbols nm cannot read); the link check still runs.

find_package(PkgConfig QUIET)
if(PkgConfig_FOUND)
  pkg_check_modules(PC_SystemC QUIET systemc)
endif()

find_path(SystemC_INCLUDE_DIR NAMES systemc sysc/kernel/sc_ver.h
          HINTS ${PC_SystemC_INCLUDEDIR} ${PC_SystemC_INCLUDE_DIRS} ENV SYSTEMC_HOME
          PATH_SUFFIXES include)
find_library(SystemC_LIBRARY NAMES systemc
             HINTS ${PC_SystemC_LIBDIR} ${PC_SystemC_LIBRARY_DIRS} ENV SYSTEMC_HOME
             PATH_SUFFIXES lib lib64 lib-linux64)
mark_as_advanced(SystemC_INCLUDE_DIR SystemC_LIBRARY)

if(SystemC_INCLUDE_DIR AND EXISTS "${SystemC_INCLUDE_DIR}/sysc/kernel/sc_ver.h")
  file(STRINGS "${SystemC_INCLUDE_DIR}/sysc/kernel/sc_ver.h" _systemc_version_lines
       REGEX "^#define SC_VERSION_(MAJOR|MINOR|PATCH)[ \t]+[0-9]+")
  foreach(_part MAJOR MINOR PATCH)
    string(REGEX REPLACE ".*#define SC_VERSION_${_part}[ \t]+([0-9]+).*" "\\1" _systemc_${_part}
           "${_systemc_version_lines}")
  endforeach()
  set(SystemC_VERSION "${_systemc_MAJOR}.${_systemc_MINOR}.${_systemc_PATCH}")
endif()

set(_systemc_reason "")

# The standard the library was built for, from the check symbol: the dynamic symbol table of a
# shared library, the ordinary one of a static archive.
if(SystemC_INCLUDE_DIR AND SystemC_LIBRARY AND NOT SystemC_CPLUSPLUS)
  if(NOT CMAKE_NM)
    set(_systemc_reason "no nm (CMAKE_NM) to read the library's C++ standard with; set SystemC_CPLUSPLUS")
  else()
    foreach(_nm_args "-D" "")
      execute_process(COMMAND "${CMAKE_NM}" ${_nm_args} "${SystemC_LIBRARY}"
                      OUTPUT_VARIABLE _systemc_symbols ERROR_QUIET RESULT_VARIABLE _systemc_nm_result)
      if(_systemc_nm_result EQUAL 0 AND _systemc_symbols MATCHES "sc_api_version_[0-9_]+_cxx([0-9]+L)")
        set(SystemC_CPLUSPLUS "${CMAKE_MATCH_1}" CACHE STRING
            "The C++ standard (__cplusplus) the SystemC library was built for")
        break()
      endif()
    endforeach()
    unset(_systemc_symbols)
    if(NOT SystemC_CPLUSPLUS)
      set(_systemc_reason "no sc_api_version symbol in ${SystemC_LIBRARY}; set SystemC_CPLUSPLUS")
    endif()
  endif()
endif()

# Confirm by linking, with the flags of this build (a sanitizer runtime, say), once per value.
if(SystemC_CPLUSPLUS AND NOT SystemC_LINKS_${SystemC_CPLUSPLUS})
  set(_dir "${CMAKE_BINARY_DIR}/CMakeFiles/FindSystemC")
  file(WRITE "${_dir}/check.cpp"
       "#include <systemc>\nint sc_main(int, char*[]) { return sc_dt::sc_logic('1').to_bool() ? 0 : 1; }\n")
  try_compile(SystemC_LINKS_${SystemC_CPLUSPLUS} "${_dir}/build" SOURCES "${_dir}/check.cpp"
              CMAKE_FLAGS "-DINCLUDE_DIRECTORIES=${SystemC_INCLUDE_DIR}"
              COMPILE_DEFINITIONS "-DSC_CPLUSPLUS=${SystemC_CPLUSPLUS}"
              LINK_LIBRARIES "${SystemC_LIBRARY}"
              CXX_STANDARD 20 CXX_STANDARD_REQUIRED ON
              OUTPUT_VARIABLE _systemc_link_output)
  if(NOT SystemC_LINKS_${SystemC_CPLUSPLUS})
    set(_systemc_reason "a program built with SC_CPLUSPLUS=${SystemC_CPLUSPLUS} does not link against ${SystemC_LIBRARY}")
    file(WRITE "${_dir}/link-check.log" "${_systemc_link_output}")
  endif()
  unset(_systemc_link_output)
endif()

if(SystemC_CPLUSPLUS AND SystemC_LINKS_${SystemC_CPLUSPLUS})
  set(SystemC_LINK_CHECK "links with SC_CPLUSPLUS=${SystemC_CPLUSPLUS}")
else()
  set(SystemC_LINK_CHECK "")
endif()

include(FindPackageHandleStandardArgs)
find_package_handle_standard_args(SystemC
  REQUIRED_VARS SystemC_LIBRARY SystemC_INCLUDE_DIR SystemC_LINK_CHECK
  VERSION_VAR SystemC_VERSION
  REASON_FAILURE_MESSAGE "${_systemc_reason}")

# GLOBAL, so that a project that adds Tolvane with add_subdirectory() sees the target behind
# Tolvane::SystemC too.
if(SystemC_FOUND AND NOT TARGET SystemC::SystemC)
  add_library(SystemC::SystemC UNKNOWN IMPORTED GLOBAL)
  set_target_properties(SystemC::SystemC PROPERTIES
    IMPORTED_LOCATION "${SystemC_LIBRARY}"
    INTERFACE_INCLUDE_DIRECTORIES "${SystemC_INCLUDE_DIR}"
    INTERFACE_SYSTEM_INCLUDE_DIRECTORIES "${SystemC_INCLUDE_DIR}"
    INTERFACE_COMPILE_DEFINITIONS "SC_CPLUSPLUS=${SystemC_CPLUSPLUS}")
endif()
unset(_systemc_reason)
unset(_dir)
unset(SystemC_LINK_CHECK)
