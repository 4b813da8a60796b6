# Holds every #include "…" of the layer folders to the layer order the build files give:
#
#   cmake -DSOURCE_DIR=<tree> -DMANIFEST=<build>/layers.cmake -P tools/check-layers.cmake
#
# A header may include its own folder's headers and those of the layers its target links
# publicly; a source also those of its private links. Every folder of platform/, extension/,
# host/ and tools/ holding C++ must be a layer. Any other include fails, naming file, line and
# the target that would have to link it.
#
# Of host/, only the binding room (host/binding/) knows the extension: any other host folder that
# includes from extension/ fails, whatever it links, so the tools stay generic and take a
# HostedExtension.
cmake_minimum_required(VERSION 3.25)

foreach(required SOURCE_DIR MANIFEST)
  if(NOT DEFINED ${required})
    message(FATAL_ERROR "check-layers: pass -D${required}=…")
  endif()
endforeach()
include(${MANIFEST})

set(problems)
set(binding_room host/binding)

# No folder of C++ outside the order.
set(globs)
foreach(root platform extension host tools)
  list(APPEND globs ${SOURCE_DIR}/${root}/*.hpp ${SOURCE_DIR}/${root}/*.cpp)
endforeach()
file(GLOB_RECURSE code RELATIVE ${SOURCE_DIR} ${globs})
set(code_folders)
foreach(file IN LISTS code)
  get_filename_component(folder ${file} DIRECTORY)
  list(APPEND code_folders ${folder})
endforeach()
list(REMOVE_DUPLICATES code_folders)
foreach(folder IN LISTS code_folders)
  if(NOT folder IN_LIST layer_folders)
    list(APPEND problems "${folder}/ holds C++ but is no layer: give it a brindlex_add_layer target")
  endif()
endforeach()

foreach(folder IN LISTS layer_folders)
  file(GLOB files RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/${folder}/*.hpp ${SOURCE_DIR}/${folder}/*.cpp)
  list(SORT files)
  foreach(file IN LISTS files)
    if(file MATCHES "\\.hpp$")
      set(allowed ${headers_of_${folder}})
      set(how "publicly link")
    else()
      set(allowed ${sources_of_${folder}})
      set(how "link")
    endif()
    file(STRINGS ${SOURCE_DIR}/${file} lines)
    set(number 0)
    foreach(line IN LISTS lines)
      math(EXPR number "${number} + 1")
      if(NOT line MATCHES "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\"")
        continue()
      endif()
      set(included ${CMAKE_MATCH_1})
      get_filename_component(included_folder ${included} DIRECTORY)
      if(folder MATCHES "^host/" AND NOT folder STREQUAL binding_room AND included MATCHES "^extension/")
        list(APPEND problems "${file}:${number}: includes ${included}: only ${binding_room}/ may know the extension")
        continue()
      endif()
      if(included_folder STREQUAL folder OR included_folder IN_LIST allowed)
        continue()
      endif()
      if(included_folder IN_LIST layer_folders)
        string(CONCAT problem "${file}:${number}: includes ${included}, but ${target_of_${folder}} does not "
          "${how} ${target_of_${included_folder}} (${included_folder})")
        list(APPEND problems "${problem}")
      else()
        list(APPEND problems "${file}:${number}: includes ${included}, which is in no layer ${folder} may use")
      endif()
    endforeach()
  endforeach()
endforeach()

if(problems)
  # One line each, unwrapped, so that editors can jump to the place.
  foreach(problem IN LISTS problems)
    message("${problem}")
  endforeach()
  list(LENGTH problems count)
  message(FATAL_ERROR "check-layers: includes that cross the layer order: ${count}")
endif()
list(LENGTH layer_folders count)
message(STATUS "check-layers: every include of ${count} layers follows the order")
