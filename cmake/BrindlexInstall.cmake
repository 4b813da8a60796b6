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
