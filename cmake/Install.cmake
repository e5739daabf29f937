# cmake --install: the plug-in (with its C header), ombrix-host, the function reference and the
# README in the usual places, a CMake package (find_package(if97_ombrix CONFIG) gives the imported
# target if97_ombrix::if97_ombrix) and a pkg-config file. The plug-in stays one self-contained file.
include(CMakePackageConfigHelpers)

set_target_properties(if97_ombrix PROPERTIES PUBLIC_HEADER ${PROJECT_SOURCE_DIR}/interface/if97_ombrix.h)
target_include_directories(if97_ombrix INTERFACE $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}>)
install(TARGETS if97_ombrix EXPORT if97_ombrixTargets
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
  RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR}
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
  PUBLIC_HEADER DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
# The second plug-in, with the host's catalogue and the functions of a dynamic volume after it.
install(TARGETS if97_ombrix_plus
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
  RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS ombrix-host RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${PROJECT_SOURCE_DIR}/README.md ${PROJECT_SOURCE_DIR}/LICENSE ${PROJECT_SOURCE_DIR}/docs/functions.md
  ${PROJECT_SOURCE_DIR}/docs/functions_plus.md ${PROJECT_SOURCE_DIR}/docs/program.md ${PROJECT_SOURCE_DIR}/docs/python.md
  ${PROJECT_SOURCE_DIR}/docs/c-api.md ${PROJECT_SOURCE_DIR}/docs/numerics.md ${PROJECT_SOURCE_DIR}/docs/plugin.md
  ${PROJECT_SOURCE_DIR}/docs/references.md DESTINATION ${CMAKE_INSTALL_DOCDIR})
# The machine-readable copyright file Debian's policy asks for, beside the documentation.
install(FILES ${PROJECT_SOURCE_DIR}/cmake/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(_config_dir ${CMAKE_INSTALL_LIBDIR}/cmake/if97_ombrix)
install(EXPORT if97_ombrixTargets NAMESPACE if97_ombrix:: DESTINATION ${_config_dir})
configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/if97_ombrixConfig.cmake.in
  ${PROJECT_BINARY_DIR}/if97_ombrixConfig.cmake INSTALL_DESTINATION ${_config_dir})
write_basic_package_version_file(${PROJECT_BINARY_DIR}/if97_ombrixConfigVersion.cmake
  COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/if97_ombrixConfig.cmake ${PROJECT_BINARY_DIR}/if97_ombrixConfigVersion.cmake
  DESTINATION ${_config_dir})

# pkg-config: the plug-in has no lib prefix, so it is linked by its file name; the paths are
# relative to the .pc file, so that an install tree can be moved.
file(RELATIVE_PATH IF97_PC_TO_PREFIX ${CMAKE_INSTALL_FULL_LIBDIR}/pkgconfig ${CMAKE_INSTALL_PREFIX})
configure_file(${PROJECT_SOURCE_DIR}/cmake/if97_ombrix.pc.in ${PROJECT_BINARY_DIR}/if97_ombrix.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/if97_ombrix.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)

# The Python module, where the interpreter CMake found looks for modules under the install prefix:
# sysconfig's purelib of its posix_prefix scheme (nt on Windows), worked out when installing, so
# that `cmake --install build --prefix P` puts it under P. Under /usr on Debian it goes to
# /usr/lib/python3/dist-packages, the place for pure modules that every Python 3 version of the
# system reads (the Debian package too). IF97_PYTHON_MODULE_DIR, a folder under the prefix, overrides.
# Beside it a note of the way from the module to the installed plug-in.
find_program(IF97_PYTHON NAMES python3 PATHS /usr/bin NO_DEFAULT_PATH)
if(NOT IF97_PYTHON)
  find_program(IF97_PYTHON NAMES python3)
endif()
set(IF97_PYTHON_MODULE_DIR "" CACHE STRING "Where the Python module is installed, under the prefix (default: the interpreter's own place)")
if(IF97_PYTHON)
  if(WIN32)
    set(_python_scheme nt)
    set(_plugin_dir ${CMAKE_INSTALL_BINDIR})
  else()
    set(_python_scheme posix_prefix)
    set(_plugin_dir ${CMAKE_INSTALL_LIBDIR})
  endif()
  install(CODE "
    set(IF97_PYTHON \"${IF97_PYTHON}\")
    set(IF97_PYTHON_SCHEME ${_python_scheme})
    set(IF97_PYTHON_MODULE_DIR \"${IF97_PYTHON_MODULE_DIR}\")
    set(IF97_PLUGIN_DIR \"${_plugin_dir}\")
    set(IF97_SOURCE_DIR \"${PROJECT_SOURCE_DIR}\")
    set(IF97_BINARY_DIR \"${PROJECT_BINARY_DIR}\")
    include(\"${PROJECT_SOURCE_DIR}/cmake/InstallPythonModule.cmake\")")
endif()

# make package (CPack): a Debian package on Linux, a zip for Windows (the DLL, ombrix-host.exe, the
# header, the reference, the README).
set(CPACK_PACKAGE_NAME if97-ombrix)
set(CPACK_PACKAGE_VENDOR "if97_ombrix")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_RESOURCE_FILE_README ${PROJECT_SOURCE_DIR}/README.md)
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGE_DIRECTORY ${PROJECT_BINARY_DIR}/packages)
if(WIN32)
  set(CPACK_GENERATOR ZIP)
  set(CPACK_SYSTEM_NAME windows-x64)
else()
  set(CPACK_GENERATOR DEB)
  set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
  set(CPACK_DEBIAN_PACKAGE_MAINTAINER "if97_ombrix developers <if97-ombrix@users.noreply.invalid>")
  set(CPACK_DEBIAN_PACKAGE_SECTION science)
  # The Python module in it needs a Python 3.
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "libc6, libstdc++6, libgcc-s1, python3")
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  set(CPACK_STRIP_FILES ON)
  set(CPACK_PACKAGE_DESCRIPTION "The industrial formulation IAPWS-IF97 with its backward equations,
viscosity, thermal conductivity and surface tension: the 65 functions of the
Ombrix host's catalogue, the exact state of water from any of 17 pairs with
its derivatives, arrays on every core, a C API, a Python module and the
steam-table program ombrix-host, the same bits on every platform.")
  # The dynamic loader's cache is brought up to date after the libraries are installed or removed.
  file(WRITE ${PROJECT_BINARY_DIR}/debian/triggers "activate-noawait ldconfig\n")
  set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA ${PROJECT_BINARY_DIR}/debian/triggers)
  # A native package's changelog, compressed as Debian's policy asks.
  string(TIMESTAMP _changelog_date "%a, %d %b %Y %H:%M:%S +0000" UTC)
  file(WRITE ${PROJECT_BINARY_DIR}/debian/changelog
       "if97-ombrix (${PROJECT_VERSION}) unstable; urgency=medium\n\n"
       "  * The IAPWS-IF97 plug-in, its exact states, ombrix-host, the Python module.\n\n"
       " -- ${CPACK_DEBIAN_PACKAGE_MAINTAINER}  ${_changelog_date}\n")
  find_program(IF97_GZIP gzip)
  if(IF97_GZIP)
    execute_process(COMMAND ${IF97_GZIP} -n -9 -f -k ${PROJECT_BINARY_DIR}/debian/changelog)
    install(FILES ${PROJECT_BINARY_DIR}/debian/changelog.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})
  endif()
endif()
include(CPack)
