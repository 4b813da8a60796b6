# Runs tools/check-layers.cmake over the made-up tree in wrong_way/ and expects it to fail with
# exactly the wrong-way includes planted there.
cmake_minimum_required(VERSION 3.25)

execute_process(
  COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${HERE}/wrong_way -DMANIFEST=${HERE}/wrong_way/layers.cmake
          -P ${CHECK}
  RESULT_VARIABLE status
  OUTPUT_VARIABLE output
  ERROR_VARIABLE output)
if(status EQUAL 0)
  message(FATAL_ERROR "the check passed a tree with wrong-way includes:\n${output}")
endif()

set(expected
  "platform/low/low.hpp:4: includes platform/high/high.hpp, but low does not publicly link high (platform/high)"
  "platform/high/uses_side.hpp:4: includes platform/side/side.hpp, but high does not publicly link side (platform/side)"
  "platform/stray/ holds C++ but is no layer"
  "host/tool/tool.cpp:2: includes extension/model/model.hpp: only host/binding/ may know the extension")
foreach(line IN LISTS expected)
  string(FIND "${output}" "${line}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the check did not report \"${line}\"; it said:\n${output}")
  endif()
endforeach()
foreach(allowed "platform/high/high.cpp:" "platform/high/high.hpp:" "host/binding/binding.hpp:" "host/tool/tool.cpp:3:")
  string(FIND "${output}" "${allowed}" at)
  if(NOT at EQUAL -1)
    message(FATAL_ERROR "the check refused an allowed include of ${allowed}:\n${output}")
  endif()
endforeach()
