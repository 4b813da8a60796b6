# The system libraries an executable may link from static archives rather than load as shared
# objects. Every shared object a process loads costs each start its symbol lookups and page
# faults: libcrypto and libssl were 3,900 lookups, a fifth of a `brindlex-host render`, though
# only the push commands use them; ICU was a sixth of the extension's start. simdjson and
# HarfBuzz, which Debian ships shared alone, come from archives compiled from Debian's sources
# (cmake/BrindlexSystemSources.cmake).
#
# An executable names the libraries it wants linked so through brindlex_link_for_quick_start (its
# BRINDLEX_STATIC_SYSTEM_LIBRARIES); every other target (the tests, the benchmarks, an installed
# package's consumer) links the shared ones, which are quicker to link and run the same code.
# Where an archive is missing, the shared library serves. BRINDLEX_STATIC_SYSTEM_LIBRARIES=OFF
# turns it off for every target.
#
# Include before the find_package() calls of simdjson, ICU and OpenSSL: their imported targets
# are made here, which those modules then leave as they are.

option(BRINDLEX_STATIC_SYSTEM_LIBRARIES
  "Link the system libraries an executable names in BRINDLEX_STATIC_SYSTEM_LIBRARIES from their static archives"
  ON)

# Links `executable` for a quick start: with the system libraries named (ICU, OpenSSL, NGHTTP2,
# XXHASH, SIMDJSON, FREETYPE, HARFBUZZ) from their archives, and, under lld, written out rather
# than through a memory map. The pages lld writes through a map cost every start more to map for
# as long as they stay cached (9% of a `brindlex-host render`, 1% of the extension's start,
# against the same bytes written).
#
# SELF_CONTAINED: the names are every library the executable links beyond the C and C++ runtimes;
# when each of them comes from its archive, the executable is linked whole, a static PIE (the C
# library and libstdc++ in it too, still loaded at a random address). The dynamic loader then
# has nothing to load or look up: the extension's start fell from 1.8 to 0.8 ms, a render
# process's from 4.9 to 2.4 ms (/bin/true: 0.6 ms).
# Otherwise it is linked as before, libstdc++ shared: never one copy linked in beside another
# that a shared library loads.
function(brindlex_link_for_quick_start executable)
  cmake_parse_arguments(ARG "SELF_CONTAINED" "" "" ${ARGN})
  set_target_properties(${executable} PROPERTIES BRINDLEX_STATIC_SYSTEM_LIBRARIES "${ARG_UNPARSED_ARGUMENTS}")
  if(BRINDLEX_LLD AND BRINDLEX_HAVE_LLD)
    target_link_options(${executable} PRIVATE "LINKER:--no-mmap-output-file")
  endif()
  if(ARG_SELF_CONTAINED AND BRINDLEX_CAN_LINK_STATIC_PIE)
    foreach(name IN LISTS ARG_UNPARSED_ARGUMENTS)
      get_property(static GLOBAL PROPERTY BRINDLEX_STATIC_${name})
      if(NOT static)
        return()
      endif()
    endforeach()
    target_link_options(${executable} PRIVATE -static-pie ${BRINDLEX_PACKED_RELOCATIONS})
  endif()
endfunction()

# A static PIE needs the C library's archives (libc6-dev has them) and no sanitizer runtime;
# checked with the linker the executables use, any warning counting as a failure.
if(BRINDLEX_STATIC_SYSTEM_LIBRARIES AND NOT CMAKE_CXX_FLAGS MATCHES "-fsanitize" AND NOT CMAKE_EXE_LINKER_FLAGS MATCHES "-fsanitize")
  include(CheckCXXSourceCompiles)
  set(linker)
  if(BRINDLEX_LLD AND BRINDLEX_HAVE_LLD)
    set(linker -fuse-ld=lld)
  endif()
  set(CMAKE_REQUIRED_LINK_OPTIONS ${linker} -static-pie)
  check_cxx_source_compiles("int main() { return 0; }" BRINDLEX_CAN_LINK_STATIC_PIE FAIL_REGEX "warning|unknown|unrecognized")
  # Its relocations packed (DT_RELR): brindlex-host's 32,000 read at start from a table of a few
  # hundred words instead of 780 KB, 8% of a render process's time.
  foreach(flag "-Wl,--pack-dyn-relocs=relr" "-Wl,-z,pack-relative-relocs")
    string(MAKE_C_IDENTIFIER "BRINDLEX_LINKER_${flag}" result)
    set(CMAKE_REQUIRED_LINK_OPTIONS ${linker} -static-pie ${flag})
    check_cxx_source_compiles("int main() { return 0; }" ${result} FAIL_REGEX "warning|unknown|unrecognized")
    if(${result})
      set(BRINDLEX_PACKED_RELOCATIONS "${flag}")
      break()
    endif()
  endforeach()
  unset(CMAKE_REQUIRED_LINK_OPTIONS)
endif()

# A project that includes this one and found them first keeps its own.
set(BRINDLEX_OWN_SYSTEM_TARGETS)
foreach(target simdjson::simdjson ICU::uc ICU::i18n OpenSSL::Crypto OpenSSL::SSL)
  if(NOT TARGET ${target})
    add_library(${target} INTERFACE IMPORTED)
    list(APPEND BRINDLEX_OWN_SYSTEM_TARGETS ${target})
  endif()
endforeach()

# Sets what `target` links: `shared`, or for an executable that names `name`, the `archives` (files
# or targets) and then `archive_links` (what the archives need of their own), when every archive
# exists.
function(brindlex_system_library target name shared)
  cmake_parse_arguments(ARG "" "" "ARCHIVES;ARCHIVE_LINKS;INCLUDE" ${ARGN})
  if(NOT target IN_LIST BRINDLEX_OWN_SYSTEM_TARGETS AND NOT target MATCHES "^PkgConfig::")
    return()
  endif()
  set(static OFF)
  if(BRINDLEX_STATIC_SYSTEM_LIBRARIES)
    set(static ON)
    foreach(archive IN LISTS ARG_ARCHIVES)
      if(NOT TARGET "${archive}" AND NOT EXISTS "${archive}")
        set(static OFF)
      endif()
    endforeach()
  endif()
  if(static)
    set(wanted "$<IN_LIST:${name},$<TARGET_PROPERTY:BRINDLEX_STATIC_SYSTEM_LIBRARIES>>")
    set(links "$<$<NOT:${wanted}>:${shared}>")
    foreach(link IN LISTS ARG_ARCHIVES ARG_ARCHIVE_LINKS)
      list(APPEND links "$<${wanted}:${link}>")
    endforeach()
    set_property(GLOBAL PROPERTY BRINDLEX_STATIC_${name} ON)
  else()
    set(links ${shared})
  endif()
  set_property(TARGET ${target} PROPERTY INTERFACE_LINK_LIBRARIES ${links})
  if(ARG_INCLUDE)
    set_property(TARGET ${target} PROPERTY INTERFACE_INCLUDE_DIRECTORIES ${ARG_INCLUDE})
  endif()
endfunction()

# The archive beside `shared` (libfoo.so -> libfoo.a).
function(brindlex_archive_of shared out)
  get_filename_component(directory "${shared}" DIRECTORY)
  get_filename_component(file "${shared}" NAME)
  string(REGEX REPLACE "\\.so(\\.[0-9.]+)?$" ".a" file "${file}")
  set(${out} "${directory}/${file}" PARENT_SCOPE)
endfunction()

# Called after the find_package() calls: points each imported target at what it links.
function(brindlex_define_system_libraries)
  # ICU's archives need its data (the shared data library would be copied into the process
  # whole, 30 MB, through a copy relocation), and dlopen.
  brindlex_archive_of("${ICU_UC_LIBRARY}" uc_archive)
  brindlex_archive_of("${ICU_I18N_LIBRARY}" i18n_archive)
  get_filename_component(icu_directory "${uc_archive}" DIRECTORY)
  set(data_archive "${icu_directory}/libicudata.a")
  brindlex_system_library(ICU::uc ICU "${ICU_UC_LIBRARY}"
    ARCHIVES "${uc_archive}" "${data_archive}" ARCHIVE_LINKS ${CMAKE_DL_LIBS} Threads::Threads
    INCLUDE "${ICU_INCLUDE_DIRS}")
  brindlex_system_library(ICU::i18n ICU "${ICU_I18N_LIBRARY}"
    ARCHIVES "${i18n_archive}" "${uc_archive}" "${data_archive}" ARCHIVE_LINKS ${CMAKE_DL_LIBS} Threads::Threads
    INCLUDE "${ICU_INCLUDE_DIRS}")
  if(TARGET OpenSSL::Crypto AND OPENSSL_CRYPTO_LIBRARY)
    brindlex_archive_of("${OPENSSL_CRYPTO_LIBRARY}" crypto_archive)
    brindlex_archive_of("${OPENSSL_SSL_LIBRARY}" ssl_archive)
    brindlex_system_library(OpenSSL::Crypto OpenSSL "${OPENSSL_CRYPTO_LIBRARY}"
      ARCHIVES "${crypto_archive}" ARCHIVE_LINKS ${CMAKE_DL_LIBS} Threads::Threads
      INCLUDE "${OPENSSL_INCLUDE_DIR}")
    brindlex_system_library(OpenSSL::SSL OpenSSL "${OPENSSL_SSL_LIBRARY}"
      ARCHIVES "${ssl_archive}" "${crypto_archive}" ARCHIVE_LINKS ${CMAKE_DL_LIBS} Threads::Threads
      INCLUDE "${OPENSSL_INCLUDE_DIR}")
    if("OpenSSL::SSL" IN_LIST BRINDLEX_OWN_SYSTEM_TARGETS)
      set_property(TARGET OpenSSL::SSL APPEND PROPERTY INTERFACE_LINK_LIBRARIES OpenSSL::Crypto)
    endif()
  endif()
  # simdjson's own package file made no target here: the shared library it names, or the archive
  # compiled from its sources.
  if("simdjson::simdjson" IN_LIST BRINDLEX_OWN_SYSTEM_TARGETS)
    find_library(BRINDLEX_SIMDJSON_LIBRARY simdjson HINTS "${simdjson_DIR}/../.." REQUIRED)
    find_path(BRINDLEX_SIMDJSON_INCLUDE_DIR simdjson.h HINTS "${simdjson_DIR}/../../../../include" REQUIRED)
    brindlex_simdjson_from_sources("${simdjson_VERSION}")
    brindlex_system_library(simdjson::simdjson SIMDJSON "${BRINDLEX_SIMDJSON_LIBRARY}"
      ARCHIVES brindlex_simdjson_archive ARCHIVE_LINKS Threads::Threads INCLUDE "${BRINDLEX_SIMDJSON_INCLUDE_DIR}")
    set_property(TARGET simdjson::simdjson PROPERTY INTERFACE_COMPILE_DEFINITIONS SIMDJSON_THREADS_ENABLED=1)
  endif()
  # pkg-config's imported targets name their shared libraries in what they link. FreeType's archive
  # needs those of PNG, zlib and Brotli.
  set(library_directory "${CMAKE_INSTALL_PREFIX}/lib")
  if(TARGET PkgConfig::FREETYPE)
    get_target_property(shared PkgConfig::FREETYPE INTERFACE_LINK_LIBRARIES)
    get_filename_component(library_directory "${shared}" DIRECTORY)
  endif()
  set(FREETYPE_ARCHIVE_LINKS "${library_directory}/libpng16.a" "${library_directory}/libz.a"
    "${library_directory}/libbrotlidec.a" "${library_directory}/libbrotlicommon.a")
  set(FREETYPE_LINKS m)
  if(TARGET PkgConfig::HARFBUZZ)
    brindlex_harfbuzz_from_sources("${HARFBUZZ_VERSION}")
  endif()
  # FreeType from its archive only beside HarfBuzz's: Debian's shared HarfBuzz loads the shared
  # FreeType, and a process never holds two of one library.
  set(names NGHTTP2 XXHASH HARFBUZZ)
  if(TARGET brindlex_harfbuzz_archive)
    list(APPEND names FREETYPE)
  endif()
  foreach(name IN LISTS names)
    if(TARGET PkgConfig::${name})
      get_target_property(shared PkgConfig::${name} INTERFACE_LINK_LIBRARIES)
      list(LENGTH shared count)
      if(count EQUAL 1 AND shared MATCHES "\\.so$")
        if(name STREQUAL "HARFBUZZ")
          set(archives brindlex_harfbuzz_archive)
        else()
          brindlex_archive_of("${shared}" archive)
          set(archives "${archive}" ${${name}_ARCHIVE_LINKS})
        endif()
        brindlex_system_library(PkgConfig::${name} ${name} "${shared}" ARCHIVES ${archives} ARCHIVE_LINKS ${${name}_LINKS})
      endif()
    endif()
  endforeach()
endfunction()
