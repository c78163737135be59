# Run by `cmake --install` (the "program" component, packaging/CMakeLists.txt):
# installs the menu entry with an Exec= that starts the executable just
# installed. Under /usr or /usr/local the plain name is on every session's
# PATH; under any other prefix (~/.local above all, whose bin/ many desktops
# leave off PATH) the entry names the executable by its absolute path, quoted
# and escaped the way desktop entry files require.
#
# In: TOVREL_DESKTOP_SOURCE, the entry as the .deb installs it (Exec=tovrel).

set(program "${CMAKE_INSTALL_PREFIX}/bin/tovrel")
if(CMAKE_INSTALL_PREFIX MATCHES "^/usr(/local)?/*$")
  set(exec "tovrel")
else()
  set(exec "${program}")
  # An argument with a reserved character is quoted, and within the quotes
  # ", `, $ and \ are escaped with a backslash.
  if(exec MATCHES "[ \t\n\"'\\\\><~|&;$*?#()`]")
    string(REGEX REPLACE "([\"`$\\\\])" "\\\\\\1" exec "${exec}")
    set(exec "\"${exec}\"")
  endif()
  # % starts a field code; then the value's own escapes (a string value).
  string(REPLACE "%" "%%" exec "${exec}")
  string(REPLACE "\\" "\\\\" exec "${exec}")
  string(REPLACE "\n" "\\n" exec "${exec}")
  string(REPLACE "\t" "\\t" exec "${exec}")
  string(REPLACE "\r" "\\r" exec "${exec}")
endif()

file(READ "${TOVREL_DESKTOP_SOURCE}" entry)
string(REGEX MATCH "\nExec=[^\n]*" old "${entry}")
if(NOT old)
  message(FATAL_ERROR "${TOVREL_DESKTOP_SOURCE} has no Exec= line")
endif()
string(REPLACE "${old}" "\nExec=${exec}" entry "${entry}")
# Written in place (nothing is written into the build folder, which a
# `sudo cmake --install` would leave files of root's in).
set(installed "${CMAKE_INSTALL_PREFIX}/share/applications/org.tovrel.Tovrel.desktop")
message(STATUS "Installing: $ENV{DESTDIR}${installed}")
file(WRITE "$ENV{DESTDIR}${installed}" "${entry}")
list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${installed}")
