# FindSystemC
# -----------
# Finds an installed SystemC library and defines the imported target SystemC::SystemC.
#
# SystemC's headers check at link time that a program was compiled for the same C++ standard as
# the library: they reference a symbol named after SC_CPLUSPLUS, which defaults to the compiler's
# __cplusplus. A C++20 program linking a library built as C++17 must therefore define SC_CPLUSPLUS
# to the library's value. This module finds that value and puts it on the target:
#
#   1. from the library's dynamic symbols (`nm -D`), where the check symbol spells it out
#      (sc_api_version_2_3_4_cxx201703L...);
#   2. failing that, by linking a small program against the library with each standard in turn.
#
# Either way the value is confirmed by linking before it is used.
#
# Result variables: SystemC_FOUND, SystemC_VERSION, SystemC_INCLUDE_DIR, SystemC_LIBRARY and
# SystemC_CPLUSPLUS (e.g. 201703L). Setting SystemC_CPLUSPLUS in the cache skips the detection.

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

# Returns in `out` TRUE when a program compiled with SC_CPLUSPLUS=`value` links against the library.
function(_systemc_links value out)
  set(_dir "${CMAKE_BINARY_DIR}/CMakeFiles/FindSystemC")
  file(WRITE "${_dir}/check.cpp"
       "#include <systemc>\nint sc_main(int, char*[]) { return sc_dt::sc_logic('1').to_bool() ? 0 : 1; }\n")
  try_compile(_links "${_dir}/build-${value}" SOURCES "${_dir}/check.cpp"
              CMAKE_FLAGS "-DINCLUDE_DIRECTORIES=${SystemC_INCLUDE_DIR}"
              COMPILE_DEFINITIONS "-DSC_CPLUSPLUS=${value}"
              LINK_LIBRARIES "${SystemC_LIBRARY}"
              CXX_STANDARD 20 CXX_STANDARD_REQUIRED ON)
  set(${out} ${_links} PARENT_SCOPE)
endfunction()

if(SystemC_INCLUDE_DIR AND SystemC_LIBRARY AND NOT SystemC_CPLUSPLUS)
  set(_systemc_candidates "")
  if(CMAKE_NM)
    execute_process(COMMAND "${CMAKE_NM}" -D "${SystemC_LIBRARY}"
                    OUTPUT_VARIABLE _systemc_symbols ERROR_QUIET RESULT_VARIABLE _systemc_nm_result)
    if(_systemc_nm_result EQUAL 0 AND _systemc_symbols MATCHES "sc_api_version_[0-9_]+_cxx([0-9]+L)")
      list(APPEND _systemc_candidates "${CMAKE_MATCH_1}")
    endif()
  endif()
  list(APPEND _systemc_candidates 201703L 201402L 201103L 202002L)
  list(REMOVE_DUPLICATES _systemc_candidates)
  foreach(_candidate IN LISTS _systemc_candidates)
    _systemc_links(${_candidate} _systemc_ok)
    if(_systemc_ok)
      set(SystemC_CPLUSPLUS ${_candidate} CACHE STRING "The C++ standard (__cplusplus) the SystemC library was built for")
      break()
    endif()
  endforeach()
  if(NOT SystemC_CPLUSPLUS AND NOT SystemC_FIND_QUIETLY)
    message(STATUS "SystemC: no C++ standard tried (${_systemc_candidates}) links against ${SystemC_LIBRARY}")
  endif()
endif()

include(FindPackageHandleStandardArgs)
find_package_handle_standard_args(SystemC
  REQUIRED_VARS SystemC_LIBRARY SystemC_INCLUDE_DIR SystemC_CPLUSPLUS
  VERSION_VAR SystemC_VERSION)

if(SystemC_FOUND AND NOT TARGET SystemC::SystemC)
  add_library(SystemC::SystemC UNKNOWN IMPORTED)
  set_target_properties(SystemC::SystemC PROPERTIES
    IMPORTED_LOCATION "${SystemC_LIBRARY}"
    INTERFACE_INCLUDE_DIRECTORIES "${SystemC_INCLUDE_DIR}"
    INTERFACE_COMPILE_DEFINITIONS "SC_CPLUSPLUS=${SystemC_CPLUSPLUS}")
endif()
