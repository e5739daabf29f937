# Installs the Python module (run by cmake --install, with CMAKE_INSTALL_PREFIX the prefix given
# there): into IF97_PYTHON_MODULE_DIR under the prefix where that is set; under /usr on Debian into
# /usr/lib/python3/dist-packages, under /usr/local into the /usr/local/lib/python3.X/dist-packages its
# python3 reads; else where IF97_PYTHON's sysconfig puts pure modules under the
# prefix (its purelib path of the scheme IF97_PYTHON_SCHEME, posix_prefix or nt). Prints the folder.
set(_prefix "${CMAKE_INSTALL_PREFIX}")
if(NOT IF97_PYTHON_MODULE_DIR STREQUAL "")
  set(_module_dir "${_prefix}/${IF97_PYTHON_MODULE_DIR}")
elseif(_prefix STREQUAL "/usr" AND IF97_PYTHON_SCHEME STREQUAL "posix_prefix" AND EXISTS /etc/debian_version)
  set(_module_dir /usr/lib/python3/dist-packages)
elseif(_prefix STREQUAL "/usr/local" AND IF97_PYTHON_SCHEME STREQUAL "posix_prefix" AND EXISTS /etc/debian_version)
  # Debian's python3 reads /usr/local/lib/python3.X/dist-packages (not the site-packages of an
  # upstream scheme): the folder of the interpreter's own default path under /usr/local.
  execute_process(COMMAND "${IF97_PYTHON}" -c
    "import sys; print(next(p for p in sys.path if p.startswith('/usr/local/lib/') and p.endswith('dist-packages')))"
    OUTPUT_VARIABLE _module_dir OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE _status)
  if(NOT _status EQUAL 0 OR _module_dir STREQUAL "")
    message(FATAL_ERROR "${IF97_PYTHON} reads no dist-packages folder under /usr/local")
  endif()
else()
  execute_process(COMMAND "${IF97_PYTHON}" -c
    "import sys, sysconfig; print(sysconfig.get_path('purelib', sys.argv[1], {'base': sys.argv[2], 'platbase': sys.argv[2]}))"
    "${IF97_PYTHON_SCHEME}" "${_prefix}" OUTPUT_VARIABLE _module_dir OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE _status)
  if(NOT _status EQUAL 0 OR _module_dir STREQUAL "")
    message(FATAL_ERROR "${IF97_PYTHON} could not say where its modules go under ${_prefix}")
  endif()
endif()
file(RELATIVE_PATH _plugin_from_module "${_module_dir}/if97_ombrix" "${_prefix}/${IF97_PLUGIN_DIR}")
file(WRITE "${IF97_BINARY_DIR}/python/_installed.py"
     "# Written by cmake --install: the way from this module to the installed plug-in.\nPLUGIN_FROM_MODULE = \"${_plugin_from_module}\"\n")
file(INSTALL "${IF97_SOURCE_DIR}/python/if97_ombrix/__init__.py" "${IF97_SOURCE_DIR}/python/if97_ombrix/_reference.py"
     "${IF97_SOURCE_DIR}/python/if97_ombrix/_states.py" "${IF97_SOURCE_DIR}/python/if97_ombrix/py.typed"
     "${IF97_BINARY_DIR}/python/_installed.py" DESTINATION "${_module_dir}/if97_ombrix")
message(STATUS "Python module: ${_module_dir}/if97_ombrix (another interpreter finds it with PYTHONPATH=${_module_dir})")
