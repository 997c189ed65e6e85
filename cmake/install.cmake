# `cmake --install` puts the toolkit where programs built on it find it:
#   include/mode13/   mouse.h, graph.h, lowlevel.h, and pc/runtime/graphics.h and dos.h beside them
#   lib/              the toolkit and the stand-in PC it runs on
#   share/mode13/     SVGA256.BGI, the graphics driver file
#   lib/cmake/mode13/ the package: find_package(mode13), target mode13::toolkit
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set_target_properties(mode13_toolkit PROPERTIES EXPORT_NAME toolkit)
set_target_properties(mode13_pc PROPERTIES EXPORT_NAME pc)
install(TARGETS mode13_toolkit mode13_pc EXPORT mode13Targets
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR})
install(FILES toolkit/mouse.h toolkit/graph.h toolkit/lowlevel.h
  DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/mode13)
install(FILES pc/runtime/graphics.h pc/runtime/dos.h DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/mode13/pc/runtime)
install(FILES ${MODE13_DRIVER_FILE} DESTINATION ${CMAKE_INSTALL_DATADIR}/mode13)

set(MODE13_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/mode13)
install(EXPORT mode13Targets NAMESPACE mode13:: DESTINATION ${MODE13_CMAKE_DIR})
configure_package_config_file(cmake/mode13Config.cmake.in
  ${CMAKE_CURRENT_BINARY_DIR}/mode13Config.cmake INSTALL_DESTINATION ${MODE13_CMAKE_DIR}
  PATH_VARS CMAKE_INSTALL_DATADIR)
write_basic_package_version_file(${CMAKE_CURRENT_BINARY_DIR}/mode13ConfigVersion.cmake
  COMPATIBILITY SameMinorVersion)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/mode13Config.cmake
  ${CMAKE_CURRENT_BINARY_DIR}/mode13ConfigVersion.cmake DESTINATION ${MODE13_CMAKE_DIR})
