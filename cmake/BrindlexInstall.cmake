# Makes brindlex::platform and brindlex::extension, and each of their layers, usable through
# find_package(BrindlexWidgets).
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

# Every layer of platform/ and extension/ and the two names that gather them; the host and the
# build tools stay in the build tree.
get_property(layers GLOBAL PROPERTY BRINDLEX_LAYERS)
set(installed_layers)
foreach(layer IN LISTS layers)
  get_target_property(folder ${layer} BRINDLEX_FOLDER)
  if(folder MATCHES "^(platform|extension)/")
    list(APPEND installed_layers ${layer})
  endif()
endforeach()

install(TARGETS brindlex_platform brindlex_extension ${installed_layers} brindlex_asio
  EXPORT BrindlexWidgetsTargets
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
  INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/brindlex)

foreach(dir platform extension)
  install(DIRECTORY ${PROJECT_SOURCE_DIR}/${dir}
    DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/brindlex
    FILES_MATCHING PATTERN "*.hpp")
endforeach()
install(DIRECTORY ${PROJECT_BINARY_DIR}/generated/
  DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/brindlex
  FILES_MATCHING PATTERN "*.hpp")

install(EXPORT BrindlexWidgetsTargets
  NAMESPACE brindlex::
  DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/BrindlexWidgets)

configure_package_config_file(
  ${PROJECT_SOURCE_DIR}/cmake/BrindlexWidgetsConfig.cmake.in
  ${PROJECT_BINARY_DIR}/BrindlexWidgetsConfig.cmake
  INSTALL_DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/BrindlexWidgets)
write_basic_package_version_file(
  ${PROJECT_BINARY_DIR}/BrindlexWidgetsConfigVersion.cmake
  COMPATIBILITY SameMinorVersion)
install(FILES
  ${PROJECT_BINARY_DIR}/BrindlexWidgetsConfig.cmake
  ${PROJECT_BINARY_DIR}/BrindlexWidgetsConfigVersion.cmake
  DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/BrindlexWidgets)

# The tools: the host's command line and the extension process.
foreach(tool brindlex-host brindlex-widgets)
  if(TARGET ${tool})
    install(TARGETS ${tool} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  endif()
endforeach()

# A pkg-config file for builds without CMake: the installed layers' static libraries, each
# before the ones it uses, and the definitions every unit must see alike. Its prefix is found
# from where the file lies, so an installed tree can be moved (or unpacked anywhere).
set(ordered)
set(visiting)
function(brindlex_visit_layer layer)
  if(layer IN_LIST ordered OR NOT layer IN_LIST installed_layers)
    return()
  endif()
  get_target_property(type ${layer} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    get_target_property(links ${layer} INTERFACE_LINK_LIBRARIES)
  else()
    get_target_property(links ${layer} LINK_LIBRARIES)
  endif()
  foreach(link IN LISTS links)
    if(TARGET ${link})
      brindlex_visit_layer(${link})
    endif()
  endforeach()
  list(APPEND ordered ${layer})
  set(ordered ${ordered} PARENT_SCOPE)
endfunction()
foreach(layer IN LISTS installed_layers)
  brindlex_visit_layer(${layer})
endforeach()
list(REVERSE ordered)
set(pc_libs)
foreach(layer IN LISTS ordered)
  get_target_property(type ${layer} TYPE)
  if(type STREQUAL "STATIC_LIBRARY")
    string(APPEND pc_libs " -l${layer}")
  endif()
endforeach()
# Boost.Asio's compiled part, which the runtime's layers use, last.
string(APPEND pc_libs " -lbrindlex_asio")
file(RELATIVE_PATH pc_to_prefix ${CMAKE_INSTALL_FULL_LIBDIR}/pkgconfig ${CMAKE_INSTALL_PREFIX})
file(GENERATE OUTPUT ${PROJECT_BINARY_DIR}/brindlex-widgets.pc CONTENT "\
prefix=\${pcfiledir}/${pc_to_prefix}
libdir=\${prefix}/${CMAKE_INSTALL_LIBDIR}
includedir=\${prefix}/${CMAKE_INSTALL_INCLUDEDIR}/brindlex

Name: brindlex-widgets
Description: The Brindlex widget extension's platform stand-in and extension libraries
Version: ${PROJECT_VERSION}
Requires: simdjson icu-uc icu-i18n libxxhash
Libs: -L\${libdir}${pc_libs} -pthread
Cflags: -std=c++23 -I\${includedir} -D$<JOIN:$<REMOVE_DUPLICATES:$<TARGET_PROPERTY:brindlex_extension,INTERFACE_COMPILE_DEFINITIONS>;$<TARGET_PROPERTY:brindlex_platform_core,INTERFACE_COMPILE_DEFINITIONS>;$<TARGET_PROPERTY:brindlex_asio,INTERFACE_COMPILE_DEFINITIONS>>, -D>
")
install(FILES ${PROJECT_BINARY_DIR}/brindlex-widgets.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)

# `cpack` (in a build folder) makes a .deb of everything installed. What the tools load is found
# by dpkg-shlibdeps; the fonts they measure and draw text in are named here; building against the
# libraries takes the development packages their headers include.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME brindlex-widgets)
set(CPACK_PACKAGE_VENDOR Brindlex)
set(CPACK_PACKAGE_CONTACT "Brindlex widgets team <widgets@brindlex.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
  "Brindlex widget extension: the stand-in widget host (brindlex-host), the extension process and its libraries")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION devel)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
  "fonts-dejavu-core, fonts-droid-fallback, fonts-noto-color-emoji, fonts-noto-core, fonts-noto-cjk")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS
  "pkg-config, libsimdjson-dev, libicu-dev, libxxhash-dev, libboost1.81-dev")
include(CPack)
