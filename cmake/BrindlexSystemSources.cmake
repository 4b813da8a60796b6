# simdjson and HarfBuzz compiled from Debian's sources of the very versions installed, as static
# archives for the quick-start executables alone: Debian ships both as shared libraries only,
# and a process that loads them (and libstdc++ through them) pays for it at every start.
# tools/install-deps.sh sources unpacks them into BRINDLEX_SYSTEM_SOURCES; where a folder is
# missing, or is of another version than the library installed, the shared library serves.
#
# Optimised builds only, by default: HarfBuzz is one unit of about a minute's compile (simdjson
# ten seconds), which the dev build, and so a first `make preview`, doesn't wait for.

if(CMAKE_BUILD_TYPE STREQUAL "Debug" OR CMAKE_CXX_FLAGS MATCHES "-fsanitize")
  set(system_sources_default OFF)
else()
  set(system_sources_default ON)
endif()
option(BRINDLEX_BUILD_SYSTEM_SOURCES
  "Compile simdjson and HarfBuzz from Debian's sources in BRINDLEX_SYSTEM_SOURCES for the quick-start executables"
  ${system_sources_default})
set(BRINDLEX_SYSTEM_SOURCES "/usr/local/src/brindlex" CACHE PATH
  "Where tools/install-deps.sh sources unpacks Debian's sources of simdjson and HarfBuzz")

# Defines the archive `target` of one unit of third-party code, when it is there and wanted:
# compiled as its own build does, with none of our warnings, and with the DEFINITIONS, LINKS and
# SYSTEM_INCLUDES given.
function(brindlex_system_source_archive target unit)
  cmake_parse_arguments(ARG "" "" "DEFINITIONS;LINKS;SYSTEM_INCLUDES" ${ARGN})
  if(NOT BRINDLEX_BUILD_SYSTEM_SOURCES OR NOT EXISTS "${unit}")
    return()
  endif()
  add_library(${target} STATIC "${unit}")
  set_target_properties(${target} PROPERTIES POSITION_INDEPENDENT_CODE ON EXCLUDE_FROM_ALL ON)
  target_compile_options(${target} PRIVATE -w)
  target_compile_definitions(${target} PRIVATE ${ARG_DEFINITIONS})
  target_link_libraries(${target} PRIVATE ${ARG_LINKS})
  target_include_directories(${target} SYSTEM PRIVATE ${ARG_SYSTEM_INCLUDES})
endfunction()

# Defines brindlex_simdjson_archive, when the sources of `version` are there, built as Debian
# builds it (its package's CMake file says so to its users).
function(brindlex_simdjson_from_sources version)
  set(folder "${BRINDLEX_SYSTEM_SOURCES}/simdjson-${version}/singleheader")
  brindlex_system_source_archive(brindlex_simdjson_archive "${folder}/simdjson.cpp"
    SYSTEM_INCLUDES "${folder}"
    DEFINITIONS SIMDJSON_THREADS_ENABLED=1
    LINKS Threads::Threads)
endfunction()

# Defines brindlex_harfbuzz_archive, when the sources of `version` are there: with FreeType,
# which measuring opens its faces through, and no GLib, Graphite or ICU (their Unicode functions
# are never the default while HarfBuzz's own are built in, and no font drawn has Graphite tables).
# Its definitions are what HarfBuzz's own build finds on this system.
function(brindlex_harfbuzz_from_sources version)
  brindlex_system_source_archive(brindlex_harfbuzz_archive
    "${BRINDLEX_SYSTEM_SOURCES}/harfbuzz-${version}/src/harfbuzz.cc"
    DEFINITIONS
      HAVE_FREETYPE HAVE_FT_GET_TRANSFORM HAVE_FT_GET_VAR_BLEND_COORDINATES HAVE_FT_SET_VAR_BLEND_COORDINATES
      HAVE_FT_DONE_MM_VAR HAVE_PTHREAD HAVE_MMAP HAVE_SYS_MMAN_H HAVE_MPROTECT HAVE_UNISTD_H HAVE_ATEXIT
      HAVE_SYSCONF HAVE_GETPAGESIZE HAVE_ISATTY HAVE_NEWLOCALE HAVE_USELOCALE HAVE_STDBOOL_H
    LINKS PkgConfig::FREETYPE Threads::Threads m)
endfunction()
