# SPDX-License-Identifier: MIT
# Python extension modules over the library's records, built with nanobind.
#
#   tolvane_add_python_module(<name> SOURCES <file>... [STUB] [ENVIRONMENT <VAR=value>...])
#
# builds the extension module <name> (the file `<name>.<abi tag>.so`, imported as `import <name>`)
# from the user's sources, which define it with NB_MODULE(<name>, m) and bind records with
# tolvane::python::bindRecord (<Tolvane/Python.hpp>). It links Tolvane::Tolvane and
# Tolvane::Python. Python (3.10 or newer, with its headers) is found as FindPython finds it
# (Python_EXECUTABLE chooses one), and nanobind through that interpreter (pip install nanobind).
#
# With STUB, each build of the module also writes its type stub `<name>.pyi` beside it, with
# nanobind.stubgen, which imports the module: ENVIRONMENT gives what the interpreter needs for that
# (a sanitizer's runtime in LD_PRELOAD, say).
#
# tolvane_find_python_binding(<variable>) sets <variable> to TRUE when both are there, and leaves
# the reason in TOLVANE_PYTHON_MISSING otherwise.
include_guard(GLOBAL)

# What stubgen cannot see in the generated classes, read by it for every stub.
set(_TOLVANE_PYTHON_STUB_PATTERNS ${CMAKE_CURRENT_LIST_DIR}/TolvanePythonStubs.txt)

macro(tolvane_find_python_binding found)
  set(${found} FALSE)
  set(TOLVANE_PYTHON_MISSING "")
  find_package(Python 3.10 QUIET COMPONENTS Interpreter Development.Module)
  if(NOT Python_FOUND)
    set(TOLVANE_PYTHON_MISSING "no Python 3.10 or newer with its headers")
  else()
    if(NOT nanobind_DIR)
      execute_process(COMMAND "${Python_EXECUTABLE}" -m nanobind --cmake_dir OUTPUT_VARIABLE _tolvane_nb_dir
                      OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET RESULT_VARIABLE _tolvane_nb_status)
      if(_tolvane_nb_status EQUAL 0)
        set(nanobind_DIR "${_tolvane_nb_dir}" CACHE PATH "The folder of nanobind's CMake package")
      endif()
      unset(_tolvane_nb_dir)
      unset(_tolvane_nb_status)
    endif()
    find_package(nanobind CONFIG QUIET)
    if(nanobind_FOUND)
      set(${found} TRUE)
    else()
      set(TOLVANE_PYTHON_MISSING "${Python_EXECUTABLE} has no nanobind (pip install nanobind)")
    endif()
  endif()
endmacro()

function(tolvane_add_python_module name)
  cmake_parse_arguments(PARSE_ARGV 1 _tolvane_py "STUB" "" "SOURCES;ENVIRONMENT")
  if(NOT _tolvane_py_SOURCES)
    message(FATAL_ERROR "tolvane_add_python_module(${name}): give the module's sources after SOURCES")
  endif()
  if(_tolvane_py_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "tolvane_add_python_module(${name}): unknown arguments ${_tolvane_py_UNPARSED_ARGUMENTS}")
  endif()
  tolvane_find_python_binding(_tolvane_py_found)
  if(NOT _tolvane_py_found)
    message(FATAL_ERROR "tolvane_add_python_module(${name}): ${TOLVANE_PYTHON_MISSING}")
  endif()
  # Optimised for speed rather than size; nanobind's headers as system headers, so that the
  # user's warnings are about the user's code.
  nanobind_add_module(${name} NOMINSIZE NB_SUPPRESS_WARNINGS ${_tolvane_py_SOURCES})
  target_link_libraries(${name} PRIVATE Tolvane::Tolvane Tolvane::Python)
  if(_tolvane_py_STUB)
    add_custom_command(TARGET ${name} POST_BUILD
      COMMAND ${CMAKE_COMMAND} -E env PYTHONPATH=$<TARGET_FILE_DIR:${name}> ${_tolvane_py_ENVIRONMENT}
              ${Python_EXECUTABLE} -m nanobind.stubgen -q -m ${name} -p ${_TOLVANE_PYTHON_STUB_PATTERNS}
              -o $<TARGET_FILE_DIR:${name}>/${name}.pyi
      COMMENT "The type stub ${name}.pyi" VERBATIM)
  elseif(_tolvane_py_ENVIRONMENT)
    message(FATAL_ERROR "tolvane_add_python_module(${name}): ENVIRONMENT is for STUB")
  endif()
endfunction()
