# SPDX-License-Identifier: MIT
# tolvane_import_sv(<target> SOURCES <file.sv>... HEADER <name.hpp> [PACKAGES <name>...]
#                   [NAMESPACE <ns>] [STRIP_SUFFIX <suffix>] [INCLUDE_DIRS <dir>...]
#                   [DEFINES <name[=value]>...] [STRICT])
#
# Imports the types of the SystemVerilog packages in SOURCES into the C++ header HEADER, written at
# build time by tolvane-import (Tolvane::import) into a folder of the build tree that is added to
# <target>'s include path; <target> is built after it, and the header is written again whenever a
# source changes. PACKAGES limits the header to those packages' types and the ones they need,
# NAMESPACE puts every package in that C++ namespace (each package's own name otherwise),
# STRIP_SUFFIX leaves that suffix off the C++ names of typedefs (`_t`: head_t is the C++ head),
# INCLUDE_DIRS and DEFINES go to Verilator's preprocessor, and STRICT makes what cannot be imported
# an error instead of a warning. Files that SOURCES `include are not tracked: list them in SOURCES
# too, or touch a source.
#
# Verilator runs the elaboration. In Tolvane's own build it is the one TOLVANE_WITH_VERILATOR found;
# in a project that found the installed package it is looked up here (VERILATOR_ROOT says where),
# unless TOLVANE_WITH_VERILATOR is OFF.
function(tolvane_import_sv target)
  cmake_parse_arguments(PARSE_ARGV 1 IMPORT "STRICT" "HEADER;NAMESPACE;STRIP_SUFFIX" "SOURCES;PACKAGES;INCLUDE_DIRS;DEFINES")
  if(IMPORT_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "tolvane_import_sv(${target}): unexpected arguments ${IMPORT_UNPARSED_ARGUMENTS}")
  endif()
  if(NOT TARGET ${target})
    message(FATAL_ERROR "tolvane_import_sv(${target}): there is no target ${target}")
  endif()
  if(NOT IMPORT_SOURCES OR NOT IMPORT_HEADER)
    message(FATAL_ERROR "tolvane_import_sv(${target}) needs SOURCES and HEADER")
  endif()
  if(NOT TARGET Tolvane::import)
    if(DEFINED TOLVANE_WITHOUT_PUGIXML)
      set(why "this build has not: ${TOLVANE_WITHOUT_PUGIXML} (TOLVANE_WITH_PUGIXML=ON asks for it)")
    else()
      set(why "this Tolvane was installed without (it is built where pugixml is found; Debian: libpugixml-dev)")
    endif()
    message(FATAL_ERROR "tolvane_import_sv(${target}) needs tolvane-import, which ${why}.")
  endif()
  if(NOT DEFINED TOLVANE_HAVE_VERILATOR)
    string(TOUPPER "${TOLVANE_WITH_VERILATOR}" switch)
    if(NOT switch STREQUAL "OFF")
      find_package(verilator CONFIG QUIET HINTS $ENV{VERILATOR_ROOT})
    endif()
    if(verilator_FOUND AND VERILATOR_BIN)
      set(TOLVANE_HAVE_VERILATOR TRUE)
    elseif(switch STREQUAL "OFF")
      set(TOLVANE_WITHOUT_VERILATOR "Verilator was left out (TOLVANE_WITH_VERILATOR=OFF)")
    else()
      set(TOLVANE_WITHOUT_VERILATOR "Verilator was not found (Debian: verilator; or set VERILATOR_ROOT)")
    endif()
  endif()
  if(NOT TOLVANE_HAVE_VERILATOR)
    set(ask "")
    string(TOUPPER "${TOLVANE_WITH_VERILATOR}" switch)
    if(NOT switch STREQUAL "OFF")
      set(ask " (TOLVANE_WITH_VERILATOR=ON asks for it)")
    endif()
    message(FATAL_ERROR "tolvane_import_sv(${target}) runs Verilator to elaborate the packages, and "
                        "${TOLVANE_WITHOUT_VERILATOR}${ask}.")
  endif()

  set(sources "")
  foreach(source IN LISTS IMPORT_SOURCES)
    get_filename_component(source "${source}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
    list(APPEND sources "${source}")
  endforeach()
  set(args "")
  foreach(package IN LISTS IMPORT_PACKAGES)
    list(APPEND args --package ${package})
  endforeach()
  if(IMPORT_NAMESPACE)
    list(APPEND args --namespace ${IMPORT_NAMESPACE})
  endif()
  if(IMPORT_STRIP_SUFFIX)
    list(APPEND args --strip-suffix ${IMPORT_STRIP_SUFFIX})
  endif()
  foreach(dir IN LISTS IMPORT_INCLUDE_DIRS)
    get_filename_component(dir "${dir}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
    list(APPEND args "-I${dir}")
  endforeach()
  foreach(define IN LISTS IMPORT_DEFINES)
    list(APPEND args "-D${define}")
  endforeach()
  if(IMPORT_STRICT)
    list(APPEND args --strict)
  endif()

  set(dir "${CMAKE_CURRENT_BINARY_DIR}/tolvane_import/${target}")
  set(header "${dir}/${IMPORT_HEADER}")
  get_filename_component(header_dir "${header}" DIRECTORY)
  add_custom_command(OUTPUT "${header}"
                     COMMAND ${CMAKE_COMMAND} -E make_directory "${header_dir}"
                     COMMAND Tolvane::import --verilator "${VERILATOR_BIN}" ${args} -o "${header}" ${sources}
                     DEPENDS ${sources} Tolvane::import
                     COMMENT "tolvane-import: ${IMPORT_HEADER} from ${IMPORT_SOURCES}"
                     VERBATIM)
  string(MAKE_C_IDENTIFIER "${IMPORT_HEADER}" stem)
  add_custom_target(${target}_import_${stem} DEPENDS "${header}")
  add_dependencies(${target} ${target}_import_${stem})
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    target_include_directories(${target} INTERFACE "${dir}")
  else()
    target_include_directories(${target} PUBLIC "${dir}")
  endif()
endfunction()
