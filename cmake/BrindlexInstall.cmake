# Makes brindlex::platform and brindlex::extension usable through find_package(BrindlexWidgets).
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

install(TARGETS brindlex_platform brindlex_extension brindlex_asio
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
