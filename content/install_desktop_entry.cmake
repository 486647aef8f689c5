# Run by `cmake --install`: writes the desktop entry with the installed program's full
# path in its Exec key. BWD_DESKTOP_ENTRY (the build tree's entry), BWD_BINDIR and
# BWD_DATADIR are set by the install step before this script.
set(program "${CMAKE_INSTALL_PREFIX}/${BWD_BINDIR}/bramblewick-deza")
if(NOT IS_ABSOLUTE "${program}")
  get_filename_component(program "${program}" ABSOLUTE)
endif()

# The Exec key's rules: a percent sign is doubled; a path holding one of the reserved
# characters is put in double quotes, inside which the double quote, the backquote, the
# dollar sign and the backslash take a backslash; and as the value is a string, each
# backslash is written twice again.
string(REPLACE "%" "%%" exec "${program}")
string(REGEX MATCH "[] \t\n\"'\\><~|&;$*?#()`[]" reserved "${exec}")
if(NOT reserved STREQUAL "")
  string(REPLACE "\\" "\\\\\\\\" exec "${exec}")
  string(REPLACE "\"" "\\\\\"" exec "${exec}")
  string(REPLACE "`" "\\\\`" exec "${exec}")
  string(REPLACE "$" "\\\\$" exec "${exec}")
  set(exec "\"${exec}\"")
endif()

file(READ "${BWD_DESKTOP_ENTRY}" entry)
# A literal replacement: a regular expression's would read the backslashes again.
string(REGEX MATCH "\nExec=[^\n]*" line "${entry}")
string(REPLACE "${line}" "\nExec=${exec}" entry "${entry}")
set(dest "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/${BWD_DATADIR}/applications")
message(STATUS "Installing: ${dest}/bramblewick-deza.desktop")
file(MAKE_DIRECTORY "${dest}")
file(WRITE "${dest}/bramblewick-deza.desktop" "${entry}")
