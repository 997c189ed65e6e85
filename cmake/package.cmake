# The programs as commands, and the Debian package: `cpack -G DEB` in the build folder makes
# mode13_VERSION_amd64.deb with the libraries, headers, driver file, pkg-config and CMake
# packages, the demo and the tour as commands with their manual pages, and the licence.
#
#   bin/repelled-line, bin/toolkit-tour   commands that offer the package's driver file
#   lib/mode13/                           the programs themselves
#   share/man/man1/                       repelled-line(1), toolkit-tour(1)
#   share/doc/mode13/copyright            the licence
include(GNUInstallDirs)

set(MODE13_PROGRAM_DIR ${CMAKE_INSTALL_LIBDIR}/mode13)
file(RELATIVE_PATH MODE13_BIN_TO_DRIVER_DIR /${CMAKE_INSTALL_BINDIR} /${CMAKE_INSTALL_DATADIR}/mode13)
foreach(program repelled-line toolkit-tour)
  install(TARGETS ${program} RUNTIME DESTINATION ${MODE13_PROGRAM_DIR})
  set(PROGRAM ${program})
  set(BIN_TO_DRIVER_DIR ${MODE13_BIN_TO_DRIVER_DIR})
  file(RELATIVE_PATH BIN_TO_PROGRAM /${CMAKE_INSTALL_BINDIR} /${MODE13_PROGRAM_DIR}/${program})
  configure_file(packaging/command.sh.in ${CMAKE_CURRENT_BINARY_DIR}/commands/${program} @ONLY)
  install(PROGRAMS ${CMAKE_CURRENT_BINARY_DIR}/commands/${program}
    DESTINATION ${CMAKE_INSTALL_BINDIR})

  # The manual page, compressed as Debian keeps them.
  set(page ${CMAKE_CURRENT_BINARY_DIR}/man/${program}.1.gz)
  add_custom_command(OUTPUT ${page}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/man
    COMMAND gzip -9 -n -c ${CMAKE_CURRENT_SOURCE_DIR}/packaging/${program}.1 > ${page}
    DEPENDS packaging/${program}.1 VERBATIM)
  add_custom_target(${program}-manual ALL DEPENDS ${page})
  install(FILES ${page} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endforeach()
install(FILES LICENSE DESTINATION ${CMAKE_INSTALL_DOCDIR} RENAME copyright)

set(CPACK_PACKAGE_NAME mode13)
set(CPACK_PACKAGE_VENDOR "the mode13 developers")
set(CPACK_PACKAGE_CONTACT "the mode13 developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
  "DOS-era 320x200 256-colour graphics toolkit, its demo, and the stand-in PC they run on")
set(CPACK_PACKAGE_DESCRIPTION
  "A toolkit of the DOS era (mouse, graphics, palette, files, geometry, direct memory,
keyboard, clock, speaker), the repelled-line demo and the toolkit tour built on it, and the
stand-in PC they run on, shown in a window through SDL2 or run headless.")
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_CURRENT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION devel)
# The runtime libraries the programs link, as dpkg-shlibdeps finds them; building a program
# of one's own against the static libraries needs the -dev packages too.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "pkg-config, g++, libsdl2-dev, libpng-dev, libgif-dev")
include(CPack)
