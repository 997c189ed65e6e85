# `cmake --install` puts the toolkit where programs built on it find it:
#   include/mode13/   mouse.h, graph.h, lowlevel.h, and the headers they include
#   lib/              the toolkit, the machine it runs on, and the hosts it was built with
#   share/mode13/     SVGA256.BGI, the graphics driver file
#   lib/cmake/mode13/ the package: find_package(mode13), target mode13::toolkit
#   lib/pkgconfig/    mode13.pc, for pkg-config --cflags --libs mode13
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

# The libraries, in the order a static link takes them: each before those it uses.
set(MODE13_INSTALLED_LIBRARIES mode13_toolkit mode13_pc mode13_hosts mode13_host_sdl
  mode13_host_headless mode13_images mode13_host_support mode13_files mode13_text)
foreach(library ${MODE13_INSTALLED_LIBRARIES})
  string(REGEX REPLACE "^mode13_" "" short ${library})
  set_target_properties(${library} PROPERTIES EXPORT_NAME ${short})
endforeach()
# A program links mode13::toolkit: the toolkit with the machine and the hosts.
set_target_properties(mode13_toolkit PROPERTIES EXPORT_NAME toolkit_library)
set_target_properties(mode13_program PROPERTIES EXPORT_NAME toolkit)
install(TARGETS ${MODE13_INSTALLED_LIBRARIES} mode13_program EXPORT mode13Targets
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR})
install(FILES toolkit/mouse.h toolkit/graph.h toolkit/lowlevel.h
  DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/mode13)
install(FILES pc/runtime/graphics.h pc/runtime/dos.h
  DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/mode13/pc/runtime)
install(FILES pc/hardware/registers.h DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/mode13/pc/hardware)
# distanza is defined in its header, in the FPU's extended type.
install(FILES toolkit/distance.h DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/mode13/toolkit)
install(FILES pc/fpu/extended.h pc/fpu/fast_extended.h pc/fpu/exact_doubles.h
  pc/fpu/operation_counts.h pc/fpu/soft_extended.h
  DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/mode13/pc/fpu)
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

# pkg-config's file, its prefix found from where it stands.
file(RELATIVE_PATH MODE13_PC_TO_PREFIX /${CMAKE_INSTALL_LIBDIR}/pkgconfig /)
string(REGEX REPLACE "/$" "" MODE13_PC_TO_PREFIX "${MODE13_PC_TO_PREFIX}")
set(MODE13_PC_LIBS "")
foreach(library ${MODE13_INSTALLED_LIBRARIES})
  string(APPEND MODE13_PC_LIBS " -l${library}")
endforeach()
configure_file(cmake/mode13.pc.in ${CMAKE_CURRENT_BINARY_DIR}/mode13.pc @ONLY)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/mode13.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
