# Settings every target of this project shares.
set(CMAKE_CXX_STANDARD 23)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)

# Applies the project's warning set to one of our own targets (never to third-party code).
function(brindlex_target_defaults target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor)
  if(BRINDLEX_WARNINGS_AS_ERRORS)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
  # g++ 12's optimisers report accesses inside libstdc++'s own strings, optionals and variants
  # (`"a" + std::string`, an optional inside an expected, moving a variant that holds a string) as
  # overlapping, out of bounds or uninitialised where they are not: a known fault of that
  # compiler, seen at -O1 and -O3. Those three stay warnings; every other one fails the build.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    target_compile_options(${target} PRIVATE
      -Wno-error=restrict -Wno-error=array-bounds -Wno-error=maybe-uninitialized)
  endif()
  # Under ThreadSanitizer g++ warns at every atomic fence in Boost.Asio's headers, which the
  # sanitizer can't follow; our own code uses none, so those stay warnings too.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_FLAGS MATCHES "-fsanitize=thread")
    target_compile_options(${target} PRIVATE -Wno-error=tsan)
  endif()
endfunction()

# clang before 16 can't see libstdc++'s std::expected; give it the project's small fallback.
if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 16)
  include_directories(BEFORE SYSTEM ${CMAKE_CURRENT_LIST_DIR}/compat)
endif()

# One folder of the tree as a library of its own, `brindlex::<name without brindlex_>` too.
# LINKS are the layers (and libraries) below it whose headers its own headers include; PRIVATE
# those only its sources use. A folder of headers alone becomes an interface library. Every
# layer is recorded with its folder, so that the layer check (cmake/BrindlexLayers.cmake) can
# hold each #include to the layers its target links.
function(brindlex_add_layer name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LINKS;PRIVATE" ${ARGN})
  if(ARG_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "brindlex_add_layer(${name}): unknown arguments ${ARG_UNPARSED_ARGUMENTS}")
  endif()
  file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  if(ARG_SOURCES)
    add_library(${name} STATIC ${ARG_SOURCES})
    brindlex_target_defaults(${name})
    target_include_directories(${name} PUBLIC
      $<BUILD_INTERFACE:${PROJECT_SOURCE_DIR}>
      $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}/brindlex>)
    target_link_libraries(${name} PUBLIC ${ARG_LINKS} PRIVATE ${ARG_PRIVATE})
  else()
    if(ARG_PRIVATE)
      message(FATAL_ERROR "brindlex_add_layer(${name}): a folder of headers alone has no private links")
    endif()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE
      $<BUILD_INTERFACE:${PROJECT_SOURCE_DIR}>
      $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}/brindlex>)
    target_link_libraries(${name} INTERFACE ${ARG_LINKS})
  endif()
  # brindlex_platform_view is brindlex::platform_view, here and once installed.
  string(REGEX REPLACE "^brindlex_" "" export_name ${name})
  add_library(brindlex::${export_name} ALIAS ${name})
  set_target_properties(${name} PROPERTIES EXPORT_NAME ${export_name} BRINDLEX_FOLDER ${folder})
  set_property(GLOBAL APPEND PROPERTY BRINDLEX_LAYERS ${name})
endfunction()
