# Checks every #include of a source tree against the layer table (cmake/Layers.cmake):
#   cmake -DSOURCE_DIR=<src folder> -P cmake/CheckIncludes.cmake
# Prints one line per include that breaks a rule, as "<file>:<line>: <rule broken>", and fails
# when there is any. The rules:
# - engine/ includes no game header;
# - a game file includes headers of its own layer, of engine/ and of the layers of its row;
# - third-party and OS headers only in engine/, but for the libraries BULWARK_GAME_THIRD_PARTY
#   names; standard C++ headers (<vector>, <cstdint>: no extension, no folder) everywhere;
# - every folder of the tree is engine/ or a layer of the table.
cmake_minimum_required(VERSION 3.25)

include(${CMAKE_CURRENT_LIST_DIR}/Layers.cmake)

if(NOT SOURCE_DIR OR NOT IS_DIRECTORY "${SOURCE_DIR}")
  message(FATAL_ERROR "CheckIncludes: SOURCE_DIR is not a folder: '${SOURCE_DIR}'")
endif()
get_filename_component(SOURCE_DIR "${SOURCE_DIR}" ABSOLUTE)
# Files are named from the tree's own folder ("src/core/Managers.cpp").
get_filename_component(shown_root "${SOURCE_DIR}" NAME)

set(violations 0)

# Reports `rule` for the include line `text` of `file` (relative to SOURCE_DIR). The line number
# is looked up only here, as the first line equal to `text` after the previous report's line in
# the same file, so an include written twice is reported at each of its lines.
function(report file text rule)
  if(NOT file STREQUAL _report_file)
    file(READ "${SOURCE_DIR}/${file}" content)
    # A newline in front, so that every line, the first too, is found as "\n<line>".
    set(content "\n${content}")
    set(_report_file "${file}" PARENT_SCOPE)
    set(_report_content "${content}" PARENT_SCOPE)
    set(_report_offset 0)
    set(_report_line 0)
  else()
    set(content "${_report_content}")
  endif()
  string(SUBSTRING "${content}" ${_report_offset} -1 rest)
  string(FIND "${rest}" "\n${text}" at)
  string(SUBSTRING "${rest}" 0 ${at} before)
  string(REGEX MATCHALL "\n" newlines "${before}")
  list(LENGTH newlines count)
  math(EXPR line "${_report_line} + ${count} + 1")
  math(EXPR offset "${_report_offset} + ${at} + 1")
  set(_report_offset ${offset} PARENT_SCOPE)
  set(_report_line ${line} PARENT_SCOPE)
  message("${shown_root}/${file}:${line}: ${rule}")
  math(EXPR total "${violations} + 1")
  set(violations ${total} PARENT_SCOPE)
endfunction()

file(GLOB_RECURSE files RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/*.h" "${SOURCE_DIR}/*.hpp" "${SOURCE_DIR}/*.cpp"
     "${SOURCE_DIR}/*.inl")
list(SORT files)

set(unknown_folders "")
foreach(file IN LISTS files)
  if(NOT file MATCHES "/")
    message("${shown_root}/${file}:1: a source file directly in ${shown_root}/ belongs to no layer of the table")
    math(EXPR violations "${violations} + 1")
    continue()
  endif()
  string(REGEX MATCH "^[^/]+" layer "${file}")
  if(NOT layer STREQUAL "engine" AND NOT layer IN_LIST BULWARK_LAYERS)
    if(NOT layer IN_LIST unknown_folders)
      list(APPEND unknown_folders "${layer}")
      message("${shown_root}/${file}:1: folder ${layer}/ is not a layer of the table (cmake/Layers.cmake)")
      math(EXPR violations "${violations} + 1")
    endif()
    continue()
  endif()
  set(uses ${BULWARK_LAYER_USES_${layer}})

  file(STRINGS "${SOURCE_DIR}/${file}" includes ENCODING UTF-8 REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
  set(_report_file "")
  foreach(text IN LISTS includes)
    string(REGEX MATCH "include[ \t]*([<\"])([^>\"]+)[>\"]" _ "${text}")
    set(quote "${CMAKE_MATCH_1}")
    set(header "${CMAKE_MATCH_2}")
    string(REGEX MATCH "^[^/]+" top "${header}")
    if(quote STREQUAL "<")
      set(written "<${header}>")
    else()
      set(written "\"${header}\"")
    endif()
    set(top_is_ours FALSE)
    if(top STREQUAL "engine" OR top IN_LIST BULWARK_LAYERS)
      set(top_is_ours TRUE)
    endif()

    if(layer STREQUAL "engine")
      if(top_is_ours AND NOT top STREQUAL "engine")
        report("${file}" "${text}" "engine/ includes the game header ${written}: the engine knows no game code")
      endif()
      continue()
    endif()

    if(top_is_ours)
      if(top STREQUAL "engine" OR top STREQUAL layer OR top IN_LIST uses)
        continue()
      endif()
      if(uses)
        string(REPLACE ";" " " allowed "${uses}")
      else()
        set(allowed "none")
      endif()
      report("${file}" "${text}"
             "${layer}/ includes ${written}: ${layer}/ may not use ${top}/ (its row allows: ${allowed})")
      continue()
    endif()

    # Not one of our folders: the standard library and the allowed libraries pass, all else is foreign.
    if(quote STREQUAL "<" AND NOT header MATCHES "[./]")
      continue()
    endif()
    string(REGEX MATCH "^[^/.]+" library "${header}")
    if(quote STREQUAL "<" AND library IN_LIST BULWARK_GAME_THIRD_PARTY)
      continue()
    endif()
    report("${file}" "${text}"
           "${layer}/ includes the third-party or OS header ${written}: only engine/ may (game code uses an engine header)")
  endforeach()
endforeach()

if(violations GREATER 0)
  message(FATAL_ERROR "${violations} include(s) break the layer table (cmake/Layers.cmake)")
endif()
message(STATUS "Every include of ${SOURCE_DIR} keeps to the layer table")
