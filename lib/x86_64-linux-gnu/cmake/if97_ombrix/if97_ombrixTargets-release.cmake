#----------------------------------------------------------------
# Generated CMake target import file for configuration "Release".
#----------------------------------------------------------------

# Commands may need to know the format version.
set(CMAKE_IMPORT_FILE_VERSION 1)

# Import target "if97_ombrix::if97_ombrix" for configuration "Release"
set_property(TARGET if97_ombrix::if97_ombrix APPEND PROPERTY IMPORTED_CONFIGURATIONS RELEASE)
set_target_properties(if97_ombrix::if97_ombrix PROPERTIES
  IMPORTED_LOCATION_RELEASE "/work/main/lib/x86_64-linux-gnu/if97_ombrix.so"
  IMPORTED_SONAME_RELEASE "if97_ombrix.so"
  )

list(APPEND _cmake_import_check_targets if97_ombrix::if97_ombrix )
list(APPEND _cmake_import_check_files_for_if97_ombrix::if97_ombrix "/work/main/lib/x86_64-linux-gnu/if97_ombrix.so" )

# Commands beyond this point should not need to know the version.
set(CMAKE_IMPORT_FILE_VERSION)
