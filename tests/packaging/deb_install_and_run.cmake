# Makes the .deb with CPack, unpacks it into a scratch root as dpkg would install it, and runs
# from there what a user of the package runs: brindlex-host render, and a program built against
# the libraries with pkg-config alone.
foreach(var BUILD_DIR CONSUMER_SOURCE WORK_DIR CXX_COMPILER)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "${var} is not set")
  endif()
endforeach()

file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}")
function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "failed (${result}): ${ARGN}\n${out}${err}")
  endif()
  set(output "${out}" PARENT_SCOPE)
endfunction()

run(cpack --config "${BUILD_DIR}/CPackConfig.cmake" -B "${WORK_DIR}/package")
file(GLOB packages "${WORK_DIR}/package/*.deb")
list(LENGTH packages count)
if(NOT count EQUAL 1)
  message(FATAL_ERROR "expected one .deb in ${WORK_DIR}/package, found ${count}: ${packages}")
endif()

# What it declares: the shared libraries the tools load (found by dpkg-shlibdeps; ICU, OpenSSL and
# nghttp2 are linked into them) and the fonts.
run(dpkg-deb --field "${packages}" Depends)
foreach(needed fonts-dejavu-core fonts-droid-fallback fonts-noto-color-emoji libharfbuzz libfreetype libsimdjson)
  if(NOT output MATCHES "${needed}")
    message(FATAL_ERROR "the package's Depends lacks ${needed}: ${output}")
  endif()
endforeach()

set(root "${WORK_DIR}/root")
run(dpkg-deb --extract "${packages}" "${root}")
foreach(file usr/bin/brindlex-host usr/bin/brindlex-widgets usr/include/brindlex/extension/model/activity_json.hpp
        usr/lib/cmake/BrindlexWidgets/BrindlexWidgetsConfig.cmake usr/lib/pkgconfig/brindlex-widgets.pc)
  if(NOT EXISTS "${root}/${file}")
    message(FATAL_ERROR "the package holds no ${file}")
  endif()
endforeach()

run("${root}/usr/bin/brindlex-host" render lockScreen --state "{\"phase\":\"paused\",\"elapsed\":754}")
if(NOT output MATCHES "Text\\(verbatim: \"12:34\"\\)")
  message(FATAL_ERROR "the installed brindlex-host drew no \"12:34\":\n${output}")
endif()

set(ENV{PKG_CONFIG_PATH} "${root}/usr/lib/pkgconfig")
run(pkg-config --cflags --libs brindlex-widgets)
separate_arguments(flags UNIX_COMMAND "${output}")
run("${CXX_COMPILER}" "${CONSUMER_SOURCE}" -o "${WORK_DIR}/consumer" ${flags})
run("${WORK_DIR}/consumer")
if(NOT output STREQUAL "1:01:01\n")
  message(FATAL_ERROR "the consumer built with pkg-config printed \"${output}\", expected \"1:01:01\"")
endif()
