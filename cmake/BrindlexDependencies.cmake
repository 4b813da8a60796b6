# Third-party libraries, all from Debian's packages (the Makefile installs them).
find_package(Threads REQUIRED)
include(BrindlexSystemLibraries)
include(BrindlexSystemSources)
find_package(simdjson REQUIRED)
find_package(ICU REQUIRED COMPONENTS uc i18n)
find_package(PkgConfig REQUIRED)
pkg_check_modules(XXHASH REQUIRED IMPORTED_TARGET libxxhash)

# Boost.Asio: the runtime's event loops, and the simulator's network code on the same loops. Its
# compiled part is built once, in brindlex_asio, not inline in every unit that includes it: that
# was a fifth of each such unit's compile time, in half the units of the host.
find_package(Boost 1.81 REQUIRED CONFIG COMPONENTS headers)
if(NOT TARGET brindlex_asio)
  add_library(brindlex_asio STATIC ${CMAKE_CURRENT_LIST_DIR}/asio/boost_asio.cpp)
  # Boost.Asio picks aligned_alloc or operator new for its frames by a library macro that only
  # some translation units have seen when its config is read, so two inline definitions would
  # meet and free one kind of block as the other. One choice for every unit: operator new.
  target_compile_definitions(brindlex_asio PUBLIC
    BOOST_ASIO_NO_DEPRECATED BOOST_ASIO_SEPARATE_COMPILATION BOOST_ASIO_DISABLE_STD_ALIGNED_ALLOC)
  target_link_libraries(brindlex_asio PUBLIC Boost::headers Threads::Threads)
  # Under ThreadSanitizer g++ warns at every atomic fence in Boost.Asio's headers (-Wtsan: the
  # sanitizer can't follow a fence); off for the units that use Boost.Asio, whose fences they
  # are. Our own code uses none, so anywhere else that warning fails the build.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_FLAGS MATCHES "-fsanitize=thread")
    target_compile_options(brindlex_asio PUBLIC -Wno-tsan)
  endif()
endif()

if(BRINDLEX_BUILD_HOST OR BRINDLEX_BUILD_FUZZ)
  # Provider tokens' signatures and the push door's TLS (the fuzz build checks the tokens too).
  find_package(OpenSSL 3 REQUIRED)
  # The push door's HTTP/2.
  pkg_check_modules(NGHTTP2 REQUIRED IMPORTED_TARGET libnghttp2)
  # Boost.Asio's TLS streams, compiled once like the rest of it.
  if(NOT TARGET brindlex_asio_ssl)
    add_library(brindlex_asio_ssl STATIC ${CMAKE_CURRENT_LIST_DIR}/asio/boost_asio_ssl.cpp)
    target_link_libraries(brindlex_asio_ssl PUBLIC brindlex_asio OpenSSL::SSL OpenSSL::Crypto)
  endif()
  # Boost.Beast stays inline: built once (BOOST_BEAST_SEPARATE_COMPILATION), its compiled part
  # cost 6-7 s of processor time, more than the four units that include Beast saved (about 4 s).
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
