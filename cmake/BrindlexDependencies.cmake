# Third-party libraries, all from Debian's packages (the Makefile installs them).
find_package(Threads REQUIRED)
find_package(simdjson REQUIRED)
find_package(ICU REQUIRED COMPONENTS uc i18n)
find_package(PkgConfig REQUIRED)
pkg_check_modules(XXHASH REQUIRED IMPORTED_TARGET libxxhash)

# Standalone Asio is header-only.
find_path(ASIO_INCLUDE_DIR asio.hpp REQUIRED)
if(NOT TARGET brindlex_asio)
  add_library(brindlex_asio INTERFACE)
  target_include_directories(brindlex_asio SYSTEM INTERFACE "${ASIO_INCLUDE_DIR}")
  target_compile_definitions(brindlex_asio INTERFACE ASIO_STANDALONE ASIO_NO_DEPRECATED)
  target_link_libraries(brindlex_asio INTERFACE Threads::Threads)
endif()

if(BRINDLEX_BUILD_HOST)
  find_package(CLI11 CONFIG REQUIRED)
  pkg_check_modules(FREETYPE REQUIRED IMPORTED_TARGET freetype2)
  find_path(HTTPLIB_INCLUDE_DIR httplib.h REQUIRED)
endif()

if(BRINDLEX_BUILD_TESTS)
  find_package(GTest REQUIRED)
endif()

if(BRINDLEX_BUILD_BENCH)
  find_package(benchmark REQUIRED)
endif()
