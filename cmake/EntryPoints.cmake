# The plug-in's entry points, read from interface/entry_points.inc, the one list of them: the
# Windows export table (names and ordinals) and the Linux export list written into the build
# tree, and if97_entry_points(VAR) for the tests.
set(IF97_ENTRY_POINTS_FILE ${PROJECT_SOURCE_DIR}/interface/entry_points.inc)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${IF97_ENTRY_POINTS_FILE})

# name@ordinal of each entry point, in the order of the list.
function(if97_entry_points out)
  file(STRINGS ${IF97_ENTRY_POINTS_FILE} rows REGEX "^IF97_ENTRY_POINT\\(")
  set(result "")
  foreach(row IN LISTS rows)
    string(REGEX REPLACE "^IF97_ENTRY_POINT\\(([0-9]+), ([A-Za-z_0-9]+),.*" "\\2@\\1" entry "${row}")
    list(APPEND result "${entry}")
  endforeach()
  set(${out} "${result}" PARENT_SCOPE)
endfunction()

if97_entry_points(_entry_points)
set(_def "; Export table of the Windows plug-in, written by CMake from interface/entry_points.inc.\n")
string(APPEND _def "; The host resolves the entry points by name and by these ordinals.\nLIBRARY if97_ombrix.dll\nEXPORTS\n")
set(_map "/* Linux export list of the plug-in, written by CMake from interface/entry_points.inc: the entry\n")
string(APPEND _map "   points and nothing else, also not the vague-linkage template instances of the standard library. */\n{\n  global:\n")
foreach(entry IN LISTS _entry_points)
  string(REPLACE "@" ";" fields "${entry}")
  list(GET fields 0 name)
  list(GET fields 1 ordinal)
  string(APPEND _def "    ${name} @${ordinal}\n")
  string(APPEND _map "    ${name};\n")
endforeach()
string(APPEND _map "  local:\n    *;\n};\n")
set(IF97_EXPORT_DEF ${PROJECT_BINARY_DIR}/interface/if97_ombrix.def)
set(IF97_EXPORT_MAP ${PROJECT_BINARY_DIR}/interface/if97_ombrix.map)
file(CONFIGURE OUTPUT ${IF97_EXPORT_DEF} CONTENT "${_def}")
file(CONFIGURE OUTPUT ${IF97_EXPORT_MAP} CONTENT "${_map}")
# if97_ombrix_plus exports the same entry points under its own name.
string(REPLACE "LIBRARY if97_ombrix.dll" "LIBRARY if97_ombrix_plus.dll" _def_plus "${_def}")
set(IF97_EXPORT_DEF_PLUS ${PROJECT_BINARY_DIR}/interface/if97_ombrix_plus.def)
file(CONFIGURE OUTPUT ${IF97_EXPORT_DEF_PLUS} CONTENT "${_def_plus}")
