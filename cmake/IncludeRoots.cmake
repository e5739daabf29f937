# Each target gets an include root of its own: a folder in the build tree that holds a link to
# the target's source folder and nothing else, so that `#include "if97/industrial/regions/gibbs.hpp"` works where a
# target links the library, and a header of another folder is found only through a target that
# provides it (the property library sees no header of the host, the tools, or the tests).
function(if97_include_root target scope folder)
  set(root ${PROJECT_BINARY_DIR}/include/${folder})
  if(NOT EXISTS ${root}/${folder})
    file(MAKE_DIRECTORY ${root})
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${folder} ${root}/${folder} SYMBOLIC)
  endif()
  target_include_directories(${target} ${scope} $<BUILD_INTERFACE:${root}>)
endfunction()
