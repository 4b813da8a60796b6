# The system libraries an executable may link from Debian's static archives rather than load as
# shared objects. Every shared object a process loads costs each start its symbol lookups and
# page faults: libcrypto and libssl were 3,900 lookups, a fifth of a `brindlex-host render`,
# though only the push commands use them; ICU was a sixth of the extension's start.
#
# An executable names the libraries it wants linked so through brindlex_link_for_quick_start (its
# BRINDLEX_STATIC_SYSTEM_LIBRARIES); every other target (the tests, the benchmarks, an installed
# package's consumer) links the shared ones, which are quicker to link and run the same code.
# Where an archive is missing, the shared library serves. BRINDLEX_STATIC_SYSTEM_LIBRARIES=OFF
# turns it off for every target.
#
# Include before the find_package() calls of ICU and OpenSSL: their imported targets are made
# here, which those modules then leave as they are.

option(BRINDLEX_STATIC_SYSTEM_LIBRARIES
  "Link the system libraries an executable names in BRINDLEX_STATIC_SYSTEM_LIBRARIES from their static archives"
  ON)

# Links `executable` for a quick start: with the system libraries named (ICU, OpenSSL, NGHTTP2,
# XXHASH) from their archives, and, under lld, written out rather than through a memory map. The
# pages lld writes through a map cost every start more to map for as long as they stay cached
# (9% of a `brindlex-host render`, 1% of the extension's start, against the same bytes written).
function(brindlex_link_for_quick_start executable)
  set_target_properties(${executable} PROPERTIES BRINDLEX_STATIC_SYSTEM_LIBRARIES "${ARGN}")
  if(BRINDLEX_LLD AND BRINDLEX_HAVE_LLD)
    target_link_options(${executable} PRIVATE "LINKER:--no-mmap-output-file")
  endif()
endfunction()

# A project that includes this one and found them first keeps its own.
set(BRINDLEX_OWN_SYSTEM_TARGETS)
foreach(target ICU::uc ICU::i18n OpenSSL::Crypto OpenSSL::SSL)
  if(NOT TARGET ${target})
    add_library(${target} INTERFACE IMPORTED)
    list(APPEND BRINDLEX_OWN_SYSTEM_TARGETS ${target})
  endif()
endforeach()

# Sets what `target` links: `shared`, or for an executable that names `name`, the `archives` and
# then `archive_links` (what the archives need of their own), when every archive exists.
function(brindlex_system_library target name shared)
  cmake_parse_arguments(ARG "" "" "ARCHIVES;ARCHIVE_LINKS;INCLUDE" ${ARGN})
  if(NOT target IN_LIST BRINDLEX_OWN_SYSTEM_TARGETS AND NOT target MATCHES "^PkgConfig::")
    return()
  endif()
  set(static OFF)
  if(BRINDLEX_STATIC_SYSTEM_LIBRARIES)
    set(static ON)
    foreach(archive IN LISTS ARG_ARCHIVES)
      if(NOT EXISTS "${archive}")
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
  # pkg-config's imported targets name their shared libraries in what they link.
  foreach(name NGHTTP2 XXHASH)
    if(TARGET PkgConfig::${name})
      get_target_property(shared PkgConfig::${name} INTERFACE_LINK_LIBRARIES)
      list(LENGTH shared count)
      if(count EQUAL 1 AND shared MATCHES "\\.so$")
        brindlex_archive_of("${shared}" archive)
        brindlex_system_library(PkgConfig::${name} ${name} "${shared}" ARCHIVES "${archive}")
      endif()
    endif()
  endforeach()
endfunction()
