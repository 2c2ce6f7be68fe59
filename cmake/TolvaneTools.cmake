# SPDX-License-Identifier: MIT
# The optional tools: each one a cache switch TOLVANE_WITH_<TOOL> that is AUTO, ON or OFF.
#
#   AUTO  look the tool up when this build has something that uses it (see `WHEN`), and use it
#         when it is found
#   ON    look it up whatever is built, and stop at configure when it is missing
#   OFF   never look; whatever needs it is left out, its tests reported as skipped
#
# A vendored copy (add_subdirectory, FetchContent) builds no tests, benchmarks or install rules,
# so AUTO looks for nothing there: a consumer that wants a bridge asks for it with
# TOLVANE_WITH_<TOOL>=ON.
#
# tolvane_optional_tool(<TOOL> NAME <shown name> DEBIAN <package> GIVES <what it enables>
#                       FIND <CMake code> FOUND <variable> [HINT <where else to point>]
#                       [DETAIL <text>] [WHEN <condition>...])
#
# runs FIND (in the caller's scope, so its targets and variables stay) and reads FOUND, then sets
# TOLVANE_HAVE_<TOOL> to TRUE or FALSE and, when FALSE, TOLVANE_WITHOUT_<TOOL> to a sentence that
# says why, for the skipped tests to print. DETAIL is shown after "found", with @VAR@ replaced by
# the variables FIND set (a macro's arguments would expand ${VAR} before FIND ran). WHEN defaults
# to "the build uses optional tools".
# Adding a tool is one call here; its users test TOLVANE_HAVE_<TOOL>. After the last call,
# tolvane_optional_tools_done() names in one line the tools that were not looked for.
set(_tolvane_not_looked_for "")
set(_tolvane_uses_tools OFF)
if(TOLVANE_BUILD_TESTS OR TOLVANE_BUILD_BENCHMARKS OR TOLVANE_INSTALL)
  set(_tolvane_uses_tools ON)
endif()

macro(tolvane_optional_tool tool)
  cmake_parse_arguments(_tolvane_tool "" "NAME;DEBIAN;GIVES;FIND;FOUND;HINT;DETAIL" "WHEN" ${ARGN})
  set(TOLVANE_WITH_${tool} AUTO CACHE STRING "Use ${_tolvane_tool_NAME} for ${_tolvane_tool_GIVES}: AUTO, ON or OFF")
  set_property(CACHE TOLVANE_WITH_${tool} PROPERTY STRINGS AUTO ON OFF)
  string(TOUPPER "${TOLVANE_WITH_${tool}}" _tolvane_switch)
  if(NOT _tolvane_switch MATCHES "^(AUTO|ON|OFF)$")
    message(FATAL_ERROR "Tolvane: TOLVANE_WITH_${tool} is \"${TOLVANE_WITH_${tool}}\"; it takes AUTO, ON or OFF")
  endif()
  if(NOT _tolvane_tool_WHEN)
    set(_tolvane_tool_WHEN _tolvane_uses_tools)
  endif()
  set(TOLVANE_HAVE_${tool} FALSE)
  set(_tolvane_install " (Debian: ${_tolvane_tool_DEBIAN}")
  if(_tolvane_tool_HINT)
    # A comma: a semicolon would split the sentence into list items where it is handed on, and a
    # skipped test's line would end at it.
    string(APPEND _tolvane_install ", or ${_tolvane_tool_HINT}")
  endif()
  string(APPEND _tolvane_install ")")
  if(_tolvane_switch STREQUAL "OFF")
    set(TOLVANE_WITHOUT_${tool} "${_tolvane_tool_NAME} was left out (TOLVANE_WITH_${tool}=OFF)")
  elseif(_tolvane_switch STREQUAL "AUTO" AND NOT (${_tolvane_tool_WHEN}))
    set(TOLVANE_WITHOUT_${tool} "${_tolvane_tool_NAME} was not looked for: nothing built here uses it")
    list(APPEND _tolvane_not_looked_for "${_tolvane_tool_NAME}")
  else()
    # The tools' own checks (compiler flag tests and the like) print nothing of their own.
    set(_tolvane_required_quiet "${CMAKE_REQUIRED_QUIET}")
    set(CMAKE_REQUIRED_QUIET ON)
    cmake_language(EVAL CODE "${_tolvane_tool_FIND}")
    set(CMAKE_REQUIRED_QUIET "${_tolvane_required_quiet}")
    if(${_tolvane_tool_FOUND})
      set(TOLVANE_HAVE_${tool} TRUE)
    elseif(_tolvane_switch STREQUAL "ON")
      message(FATAL_ERROR "Tolvane: ${_tolvane_tool_NAME} not found${_tolvane_install}, and TOLVANE_WITH_${tool}=ON "
                          "asks for it; install it, or configure with TOLVANE_WITH_${tool}=AUTO or OFF")
    else()
      set(TOLVANE_WITHOUT_${tool} "${_tolvane_tool_NAME} was not found${_tolvane_install}")
    endif()
  endif()
  if(_tolvane_tool_NAME IN_LIST _tolvane_not_looked_for)
    # Said once for all of them, by tolvane_optional_tools_done().
  elseif(TOLVANE_HAVE_${tool})
    string(CONFIGURE "${_tolvane_tool_DETAIL}" _tolvane_detail @ONLY)
    message(STATUS "Tolvane: ${_tolvane_tool_NAME} found${_tolvane_detail}: with ${_tolvane_tool_GIVES}")
    unset(TOLVANE_WITHOUT_${tool})
  else()
    message(STATUS "Tolvane: ${TOLVANE_WITHOUT_${tool}}: without ${_tolvane_tool_GIVES}")
  endif()
  foreach(_tolvane_var switch install required_quiet detail)
    unset(_tolvane_${_tolvane_var})
  endforeach()
  foreach(_tolvane_var NAME DEBIAN GIVES FIND FOUND HINT DETAIL WHEN UNPARSED_ARGUMENTS KEYWORDS_MISSING_VALUES)
    unset(_tolvane_tool_${_tolvane_var})
  endforeach()
  unset(_tolvane_var)
endmacro()

# Says in one line which tools were not looked for, after the last tolvane_optional_tool().
function(tolvane_optional_tools_done)
  if(_tolvane_not_looked_for)
    list(JOIN _tolvane_not_looked_for ", " names)
    message(STATUS "Tolvane: ${names} not looked for, as nothing built here uses them "
                   "(TOLVANE_WITH_<TOOL>=ON asks for one)")
  endif()
endfunction()
