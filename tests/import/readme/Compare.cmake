# SPDX-License-Identifier: MIT
# Checks that the header tolvane-import wrote (HEADER) holds, from its namespace on, exactly the
# region of EXPECTED between `// readme-begin` and `// readme-end`.
#   cmake -DHEADER=... -DEXPECTED=... -P Compare.cmake
file(READ ${HEADER} header)
file(READ ${EXPECTED} expected)
string(FIND "${header}" "namespace " at)
string(SUBSTRING "${header}" ${at} -1 written)
string(FIND "${expected}" "// readme-begin\n" from)
string(FIND "${expected}" "// readme-end\n" to)
math(EXPR from "${from} + 16")
math(EXPR length "${to} - ${from}")
string(SUBSTRING "${expected}" ${from} ${length} shown)
if(NOT written STREQUAL shown)
  message(FATAL_ERROR "tolvane-import wrote\n${written}\nwhere the README shows\n${shown}")
endif()
