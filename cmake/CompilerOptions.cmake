# Compiler settings every target of the project uses. The formulation fixes the order of every
# operation, so floating-point contraction into fused multiply-adds is off and fast-math is never on.
add_library(if97_compile_options INTERFACE)
target_compile_options(if97_compile_options INTERFACE -Wall -Wextra -Wpedantic -ffp-contract=off)
if(IF97_WERROR)
  target_compile_options(if97_compile_options INTERFACE -Werror)
endif()

if(IF97_SANITIZE_THREAD)
  set(_thread_sanitizer -fsanitize=thread -fno-omit-frame-pointer)
  add_compile_options(${_thread_sanitizer})
  add_link_options(-fsanitize=thread)
endif()

if(IF97_SANITIZE)
  set(_sanitizers -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  add_compile_options(${_sanitizers})
  add_link_options(-fsanitize=address,undefined)
endif()
