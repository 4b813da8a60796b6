# Third-party libraries, all from Debian's packages (the Makefile installs them).
find_package(Threads REQUIRED)
find_package(simdjson REQUIRED)
include(BrindlexSystemLibraries)
find_package(ICU REQUIRED COMPONENTS uc i18n)
find_package(PkgConfig REQUIRED)
pkg_check_modules(XXHASH REQUIRED IMPORTED_TARGET libxxhash)

# Boost.Asio, header-only: the runtime's event loops, and the simulator's network code on the
# same loops.
find_package(Boost 1.81 REQUIRED CONFIG COMPONENTS headers)
if(NOT TARGET brindlex_asio)
  add_library(brindlex_asio INTERFACE)
  target_compile_definitions(brindlex_asio INTERFACE BOOST_ASIO_NO_DEPRECATED)
  target_link_libraries(brindlex_asio INTERFACE Boost::headers Threads::Threads)
  # Under ThreadSanitizer g++ warns at every atomic fence in Boost.Asio's headers (-Wtsan: the
  # sanitizer can't follow a fence); off for the units that use Boost.Asio, whose fences they
  # are. Our own code uses none, so anywhere else that warning fails the build.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_FLAGS MATCHES "-fsanitize=thread")
    target_compile_options(brindlex_asio INTERFACE -Wno-tsan)
  endif()
endif()

if(BRINDLEX_BUILD_HOST OR BRINDLEX_BUILD_FUZZ)
  # Provider tokens' signatures and the push door's TLS (the fuzz build checks the tokens too).
  find_package(OpenSSL 3 REQUIRED)
  # The push door's HTTP/2.
  pkg_check_modules(NGHTTP2 REQUIRED IMPORTED_TARGET libnghttp2)
endif()

if(BRINDLEX_BUILD_HOST)
  find_package(CLI11 CONFIG REQUIRED)
  pkg_check_modules(FREETYPE REQUIRED IMPORTED_TARGET freetype2)
  pkg_check_modules(HARFBUZZ REQUIRED IMPORTED_TARGET harfbuzz)
endif()

brindlex_define_system_libraries()

if(BRINDLEX_BUILD_TESTS)
  find_package(GTest REQUIRED)
endif()

if(BRINDLEX_BUILD_BENCH)
  find_package(benchmark REQUIRED)
endif()
