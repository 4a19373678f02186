# Runs the include checker on the fixture tree (fixture/src: one file per kind of fault next to
# includes that are allowed) and expects it to fail with exactly the lines of fixture/expected.txt.
cmake_minimum_required(VERSION 3.25)
execute_process(
  COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${FIXTURE}/src -P ${CHECKER}
  RESULT_VARIABLE result
  OUTPUT_VARIABLE output
  ERROR_VARIABLE output)
if(result EQUAL 0)
  message(FATAL_ERROR "the checker passed a tree with faults:\n${output}")
endif()
string(REGEX MATCHALL "src/[^\n]*" reported "${output}")
file(STRINGS ${FIXTURE}/expected.txt expected)
if(NOT reported STREQUAL expected)
  string(REPLACE ";" "\n" reported_lines "${reported}")
  string(REPLACE ";" "\n" expected_lines "${expected}")
  message(FATAL_ERROR "the checker reported\n${reported_lines}\n\nexpected\n${expected_lines}")
endif()
