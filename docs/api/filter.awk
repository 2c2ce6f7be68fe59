# SPDX-License-Identifier: MIT
# Doxygen's input filter for the public headers: their comments are plain `//` lines written for
# readers of the code, and this turns them into documentation as Doxygen reads it.
#
#   - a `//` comment line becomes a `///` one, so that it documents what follows it;
#   - `#pragma once` becomes `/// @file`, so that the comment block after it documents the file;
#   - in a comment, outside `code spans`, `<` is text (`F<B>` is no bold tag), and so are `::`
#     and `#` before a word (`BitVector<49>::fromBits`, `for #if`), which are no link requests;
#   - the licence line and NOLINT markers stay plain comments;
#   - specialisations of other libraries' templates (`struct std::hash<...>`, formatters, the tuple
#     protocol) are left out, as Doxygen has no scope to put them in.
# Lines keep their numbers, so that a warning points into the header itself.
{
  line = $0
  if (line ~ /^#pragma once/) {
    line = "/// @file"
  } else if (line ~ /^[ \t]*\/\/ (SPDX-License-Identifier|NOLINT)/) {
    # as it is
  } else if (line ~ /^[ \t]*\/\/( |$)/) {
    sub(/\/\//, "///", line)
    line = escape_text(line)
  } else if (line ~ /^(struct|class) (std|fmt)::/) {
    if (held ~ /^template/) held = "/** @cond */ " held
    else line = "/** @cond */ " line
    hiding = 1
    depth = 0
    opened = 0
  }
  if (hiding) {
    depth += gsub(/\{/, "{", line) - gsub(/\}/, "}", line)
    if (line ~ /\{/) opened = 1
    if (opened && depth == 0) {
      line = line " /** @endcond */"
      hiding = 0
    }
  }
  if (NR > 1) print held
  held = line
}
END { if (NR > 0) print held }

# `<`, `::` and `#word` outside code spans get a backslash.
function escape_text(s,    out, i, c, code) {
  out = ""
  code = 0
  for (i = 1; i <= length(s); i++) {
    c = substr(s, i, 1)
    if (c == "`") code = !code
    else if (!code && c == "<") c = "\\<"
    else if (!code && c == "#" && substr(s, i + 1, 1) ~ /[A-Za-z]/) c = "\\#"
    else if (!code && substr(s, i, 2) == "::") { c = "\\::"; i++ }
    out = out c
  }
  return out
}
