# Settings every target of this project shares.
set(CMAKE_CXX_STANDARD 23)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)

# Compiles go through ccache when it is installed, unless a launcher was chosen already.
option(BRINDLEX_CCACHE "Compile through ccache when it is installed" ON)
if(BRINDLEX_CCACHE AND NOT CMAKE_CXX_COMPILER_LAUNCHER)
  find_program(BRINDLEX_CCACHE_PROGRAM ccache)
  if(BRINDLEX_CCACHE_PROGRAM)
    set(CMAKE_CXX_COMPILER_LAUNCHER ${BRINDLEX_CCACHE_PROGRAM})
  endif()
endif()

# lld links the debug binaries in a fraction of the time ld.bfd takes (0.4 s against 2 s for
# brindlex-host), which is most of a rebuild after touching one file.
option(BRINDLEX_LLD "Link with lld when the compiler can" ON)
if(BRINDLEX_LLD)
  include(CheckLinkerFlag)
  check_linker_flag(CXX -fuse-ld=lld BRINDLEX_HAVE_LLD)
  if(BRINDLEX_HAVE_LLD)
    add_link_options(-fuse-ld=lld)
  endif()
endif()

# Without ccache, the standard headers every unit reads are parsed once, into one precompiled
# header per kind of target (libraries and executables differ in -fPIC/-fPIE), for a fifth less
# compile time. Never through ccache: a precompiled header differs byte for byte each time it
# is built, so ccache could never reuse the objects built on it. g++ only: the fuzz build's
# clang keeps its own flags per target. Unoptimised builds only (the dev build, which a first
# preview waits for): on precompiled headers, g++ 12's optimisers report libstdc++'s false
# warnings where its diagnostic pragmas can't silence them.
if(CMAKE_CXX_COMPILER_LAUNCHER OR NOT CMAKE_CXX_COMPILER_ID STREQUAL "GNU" OR NOT CMAKE_BUILD_TYPE STREQUAL "Debug"
   OR CMAKE_CXX_FLAGS MATCHES "-O[1-3sfg]")
  set(precompile_default OFF)
else()
  set(precompile_default ON)
endif()
option(BRINDLEX_PRECOMPILE_HEADERS "Precompile the standard headers (off when compiling through ccache)"
  ${precompile_default})
set(BRINDLEX_PRECOMPILED_HEADERS
  <algorithm> <array> <atomic> <chrono> <cmath> <compare> <cstdint> <expected> <functional> <map>
  <memory> <optional> <span> <string> <string_view> <unordered_map> <utility> <variant> <vector>)
# g++ 12's known false warnings inside libstdc++'s own headers, off for their lines alone (see the
# header), come first in every unit: through the precompiled header when there is one.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  set(BRINDLEX_LIBSTDCXX_FALSE_WARNINGS ${CMAKE_CURRENT_LIST_DIR}/gcc12/libstdcxx_false_warnings.hpp)
  if(BRINDLEX_PRECOMPILE_HEADERS)
    list(PREPEND BRINDLEX_PRECOMPILED_HEADERS ${BRINDLEX_LIBSTDCXX_FALSE_WARNINGS})
  endif()
endif()
if(BRINDLEX_PRECOMPILE_HEADERS)
  file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/precompiled/library.cpp CONTENT "")
  file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/precompiled/executable.cpp CONTENT "int main() { return 0; }\n")
  add_library(brindlex_precompiled_library OBJECT ${CMAKE_BINARY_DIR}/precompiled/library.cpp)
  add_executable(brindlex_precompiled_executable ${CMAKE_BINARY_DIR}/precompiled/executable.cpp)
  foreach(target brindlex_precompiled_library brindlex_precompiled_executable)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic)
    target_precompile_headers(${target} PRIVATE ${BRINDLEX_PRECOMPILED_HEADERS})
    set_target_properties(${target} PROPERTIES EXCLUDE_FROM_ALL ON)
  endforeach()
endif()

# Applies the project's warning set to one of our own targets (never to third-party code).
function(brindlex_target_defaults target)
  if(BRINDLEX_PRECOMPILE_HEADERS)
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "EXECUTABLE")
      target_precompile_headers(${target} REUSE_FROM brindlex_precompiled_executable)
    else()
      target_precompile_headers(${target} REUSE_FROM brindlex_precompiled_library)
    endif()
  endif()
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor)
  if(BRINDLEX_WARNINGS_AS_ERRORS)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
  if(BRINDLEX_LIBSTDCXX_FALSE_WARNINGS AND NOT BRINDLEX_PRECOMPILE_HEADERS)
    target_compile_options(${target} PRIVATE -include ${BRINDLEX_LIBSTDCXX_FALSE_WARNINGS})
  endif()
  # The warnings g++ 12 is known to get wrong in our own units, off for the units where it does
  # (the list below); anywhere else they fail the build like any other.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    get_target_property(sources ${target} SOURCES)
    foreach(source IN LISTS sources)
      get_filename_component(path ${source} ABSOLUTE)
      file(RELATIVE_PATH relative ${PROJECT_SOURCE_DIR} ${path})
      list(FIND BRINDLEX_FALSE_WARNINGS ${relative} at)
      if(at GREATER_EQUAL 0)
        math(EXPR at "${at} + 1")
        list(GET BRINDLEX_FALSE_WARNINGS ${at} warnings)
        string(REPLACE "," ";" warnings ${warnings})
        foreach(warning IN LISTS warnings)
          set_property(SOURCE ${source} APPEND PROPERTY COMPILE_OPTIONS -Wno-${warning})
        endforeach()
      endif()
    endforeach()
  endif()
endfunction()

# clang before 16 can't see libstdc++'s std::expected; give it the project's small fallback.
if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 16)
  include_directories(BEFORE SYSTEM ${CMAKE_CURRENT_LIST_DIR}/compat)
endif()

# g++ 12's optimisers (-O1 and up: the asan, tsan and release builds) report accesses inside
# libstdc++'s own strings, optionals and character arrays (an optional<string> moved out of an
# expected or a struct, std::to_chars into a buffer it fits) as uninitialised, overlapping or out
# of bounds where they are not: a known fault of that compiler. Each unit where it does is named
# here with the warnings it gets wrong there, off for that unit alone, so that a new one stands
# out. (Path from the top of the tree, then warnings joined by commas.)
set(BRINDLEX_FALSE_WARNINGS
  extension/live_activity/recording_dynamic_island.cpp maybe-uninitialized
  extension/live_activity/format_elapsed.cpp stringop-overflow
  host/audit/drawn_scene.cpp maybe-uninitialized
  host/layout/layout_tree.cpp maybe-uninitialized
  host/simulator/recorder_model.cpp maybe-uninitialized
  host/simulator/simulate_command.cpp maybe-uninitialized
  tests/platform/widget/widget_host_request_handler_test.cpp array-bounds
  tests/host/simulator/simulator_stand_in_app_test.cpp maybe-uninitialized
  tests/extension/live_activity/presentation_golden_test.cpp maybe-uninitialized
  tests/extension/live_activity/palette_test.cpp maybe-uninitialized
  tests/host/render/render_test.cpp maybe-uninitialized
  tests/host/layout/layout_test.cpp maybe-uninitialized)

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
