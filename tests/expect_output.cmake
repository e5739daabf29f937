# Runs COMMAND (a list) and compares its standard output with the file GOLDEN, line endings aside.
# Used as: cmake -DCOMMAND=... -DGOLDEN=file -P expect_output.cmake
list(FILTER COMMAND EXCLUDE REGEX "^$")
execute_process(COMMAND ${COMMAND} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
string(REPLACE "\r\n" "\n" out "${out}")
file(READ "${GOLDEN}" expected)
string(REPLACE "\r\n" "\n" expected "${expected}")
if(NOT status EQUAL 0)
  message(FATAL_ERROR "exit status ${status}\n${err}")
endif()
if(NOT out STREQUAL expected)
  file(WRITE "${CMAKE_CURRENT_BINARY_DIR}/actual_output.txt" "${out}")
  message(FATAL_ERROR "output differs from ${GOLDEN}; the output is in ${CMAKE_CURRENT_BINARY_DIR}/actual_output.txt\n--- output\n${out}--- expected\n${expected}---")
endif()
